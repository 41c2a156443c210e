/*
 * Adds a second red ray along world z from the same origin in each frame where the cast hits
 * something within 500 units.
 */
#include "screens/DebugRayGizmo.h"

#include "platform/core/Debug.h"

using namespace tl;

void DebugRayGizmo::Update() {
  const Vec3 origin = transform().position();
  const Vec3 right = transform().right();
  const Color red{1, 0, 0, 1};
  Debug::DrawRay(origin, right * 500.0f, red);
  RaycastOptions options;
  // Keeps the cast from reporting this object itself.
  options.ignore = &gameObject();
  if (Physics::Raycast(origin, right, hit, 500.0f, options))
    Debug::DrawRay(origin, Vec3(0, 0, 1) * 500.0f, red);
}
