/*
 * Casts a ray down from the target cube each LateUpdate to find solid ground, then a second,
 * shorter ray for a hurdle above it. The nearer accepted surface gives the shadow's height, and
 * the gap below the cube sets its size and opacity.
 */
#include "play/BlobShadow.h"

#include <algorithm>
#include <string>

#include "platform/physics/Physics.h"
#include "platform/render/Render.h"

using namespace tl;

void BlobShadow::LateUpdate() {
  auto* look = GetComponent<MeshRenderer>();
  if (!look) return;
  GameObject* cube = target.get();
  RaycastHit hit;
  RaycastOptions options;
  options.ignore = cube;
  const Vec3 down(0.0f, -1.0f, 0.0f);
  const bool ground = cube && cube->activeInHierarchy() &&
                      Physics::Raycast(cube->transform().position(), down, hit, 60.0f, options);
  look->setEnabled(ground);
  if (!ground) return;
  // A hurdle under a jumping cube takes the shadow on its top (course pieces are triggers,
  // and so are pots, which must not catch it).
  RaycastHit piece;
  options.hitTriggers = true;
  // The ground distance limits this ray, so only pieces between cube and ground count. If the
  // nearest hit has no "Obstacle" in its tag, the ground hit stays.
  if (Physics::Raycast(cube->transform().position(), down, piece, hit.distance, options) &&
      piece.tag().find("Obstacle") != std::string::npos)
    hit = piece;
  const Vec3 at = cube->transform().position();
  const float half = 0.5f * cube->transform().lossyScale().y;
  // The ray starts at the cube's position, so half its height is taken off to get the gap beneath
  // it.
  const float height = std::max(0.0f, hit.distance - half);
  const float k = std::min(height / fadeHeight, 1.5f);
  transform().setPosition(Vec3(at.x, hit.point.y + lift, at.z));
  // With the default values a gap of 4 gives k = 0.5, so 2.2 shrinks to 1.76 and alpha 0.6 drops
  // to 0.45.
  const float across = size * (1.0f - 0.4f * std::min(k, 1.0f));
  transform().setLocalScale(Vec3(across, 1.0f, across));
  Color c = look->sharedMaterial() ? look->sharedMaterial()->color : Color{0, 0, 0, 1};
  c.a = alpha * (1.0f - 0.5f * std::min(k, 1.0f));
  look->colorOverride(c);
}
