/*
 * Turns its object by degreesPerSecond, scaled by the frame's time.
 */
#include "platform/Rotator.h"

#include "platform/Time.h"

namespace tl {

void Rotator::Update() { transform().Rotate(degreesPerSecond * Time::deltaTime()); }

} // namespace tl
