/*
 * Runs a callback after a routine's wait and draws random points inside a box collider.
 */
#include "play/GameUtility.h"

#include "platform/core/Object.h"
#include "platform/physics/Physics.h"

tl::Routine GameUtility::waitThenCallback(float time, std::function<void()> callback) {
  co_await tl::WaitForSeconds{time};
  if (callback) callback();
}

tl::Vec3 GameUtility::GetRandomPointInBoxCollider(const tl::BoxCollider& box) {
  const tl::Transform& t = box.transform();
  const tl::Vec3 scale = t.localScale();
  // Rotation is not applied. On one axis, position 4, scale 2, center 1 and size 3 give a middle
  // of 6 and a half extent of 3, so the draw runs from 3 to 9.
  const tl::Vec3 centre = t.localPosition() + scale * box.center;
  const tl::Vec3 half = scale * box.size * 0.5f;
  const float x = tl::Random::Range(centre.x - half.x, centre.x + half.x);
  const float y = tl::Random::Range(centre.y - half.y, centre.y + half.y);
  const float z = tl::Random::Range(centre.z - half.z, centre.z + half.z);
  return {x, y, z};
}
