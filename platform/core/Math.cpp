/*
 * Converts between degree angles and quaternions, turning about z first, then x, then y.
 */
#include "platform/core/Math.h"

#include <glm/gtc/matrix_transform.hpp>

namespace tl {

Quat Euler(const Vec3& degrees) {
  const Vec3 r = glm::radians(degrees);
  const Quat qx = glm::angleAxis(r.x, Vec3(1, 0, 0));
  const Quat qy = glm::angleAxis(r.y, Vec3(0, 1, 0));
  const Quat qz = glm::angleAxis(r.z, Vec3(0, 0, 1));
  return qy * qx * qz;
}

Vec3 EulerAngles(const Quat& q) {
  // Inverse of Euler() for the y-x-z order; angles wrapped to [0, 360).
  const glm::mat3 m = glm::mat3_cast(q);
  float x = std::asin(glm::clamp(-m[2][1], -1.0f, 1.0f));
  float y = 0, z = 0;
  if (std::abs(m[2][1]) < 0.9999f) {
    y = std::atan2(m[2][0], m[2][2]);
    z = std::atan2(m[0][1], m[1][1]);
  } else {
    // With x within about a degree of 90 up or down, y and z turn about the same axis, so z stays
    // 0 and y takes the whole turn.
    y = std::atan2(-m[0][2], m[0][0]);
  }
  Vec3 deg = glm::degrees(Vec3(x, y, z));
  for (int i = 0; i < 3; ++i) {
    while (deg[i] < 0)
      deg[i] += 360.0f;
    // A tiny negative angle can round to exactly 360 above; this brings it to 0.
    while (deg[i] >= 360.0f)
      deg[i] -= 360.0f;
  }
  return deg;
}

} // namespace tl
