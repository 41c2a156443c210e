/*
 * Publishes the register that woke last through a class-wide handle.
 */
#include "play/ObstacleRegistry.h"

#include "platform/core/StaticReset.h"

using namespace tl;

TL_STATIC_RESET(ObstacleRegistry) { ObstacleRegistry::Static.reset(); }

void ObstacleRegistry::Awake() { Static = Handle<ObstacleRegistry>(this); }
