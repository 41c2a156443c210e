/*
 * Turns the object by its rates times the frame's delta time.
 */
#include "platform/animation/Rotator.h"

#include "platform/core/Time.h"

namespace tl {

void Rotator::Update() { transform().Rotate(degreesPerSecond * Time::deltaTime()); }

} // namespace tl
