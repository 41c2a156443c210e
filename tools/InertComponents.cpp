/*
 * Returns the components' static members to their initial values on a static reset.
 */
#include "tools/InertComponents.h"

#include "platform/core/StaticReset.h"

TL_STATIC_RESET(PowerUpGate) {
  PowerUpGate::canGivePowerUps = false;
  PowerUpGate::lasTime = 0;
}

TL_STATIC_RESET(SameButtonTextures) { SameButtonTextures::Static.reset(); }
