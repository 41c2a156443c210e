/*
 * Casts two sideways rays from points on either side of the object's position and reports whether
 * either meets an obstacle. The left and right checks share the two result fields, so these hold
 * the last check only.
 */
#include "play/ObstacleSideSensor.h"

#include "platform/core/Debug.h"
#include "platform/physics/Physics.h"

using namespace tl;

TL_OPS_BEGIN(ObstacleSideSensor, Component)
TL_OP(CheckRightSide)
TL_OP(CheckLeftSide)
TL_OPS_END()

namespace {
// The course's obstacles are triggers, so the rays must see triggers; the sensor's own
// colliders are not obstacles beside it.
bool RayHitsObstacle(const Vec3& origin, const Vec3& direction, const GameObject& self) {
  Debug::DrawRay(origin, direction * 8.0f, Color{1, 0, 0, 1}, 2.0f);
  RaycastOptions options;
  options.hitTriggers = true;
  options.ignore = &self;
  RaycastHit hit;
  // The tag only has to contain "Obstacle", so longer tags count too. Just the one hit reported by
  // the cast is tested.
  return Physics::Raycast(origin, direction, hit, 8.0f, options) && hit.collider &&
         hit.collider->tag().find("Obstacle") != std::string::npos;
}
} // namespace

bool ObstacleSideSensor::check(const Vec3& direction) {
  const Vec3 p = transform().position();
  // Both rays are cast before the results are joined, so both fields are fresh even when the first
  // ray hits.
  firstHit = RayHitsObstacle(p + charPositionOffset, direction, gameObject());
  SecondHIt = RayHitsObstacle(p - charPositionOffset, direction, gameObject());
  return firstHit || SecondHIt;
}

bool ObstacleSideSensor::CheckRightSide() { return check(Vec3(1, 0, 0)); }
bool ObstacleSideSensor::CheckLeftSide() { return check(Vec3(-1, 0, 0)); }
