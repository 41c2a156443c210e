/*
 * Each frame moves target part of the way to five times the sideways acceleration, then derives
 * both rotation angles from target.
 */
#include "play/AccelerometerTilt.h"

#include "platform/core/Input.h"
#include "platform/core/Time.h"

void AccelerometerTilt::Update() {
  const float goal = 5.0f * tl::Input::acceleration().x;
  float t = 0.1f * tl::Time::deltaTime();
  t = t < 0 ? 0 : (t > 1 ? 1 : t);
  target += (goal - target) * t;
  transform().setRotation(tl::Euler(tl::Vec3(-target, 5.0f * target, 0)));
}
