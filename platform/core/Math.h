#pragma once
// Vector types of the runtime. glm's default constructors leave values uninitialised,
// so every default here is written out.
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace tl {

using Vec2 = glm::vec2;
using Vec3 = glm::vec3;
using Vec4 = glm::vec4;
using Quat = glm::quat;
using Mat4 = glm::mat4;

inline Quat IdentityQuat() { return Quat(1.0f, 0.0f, 0.0f, 0.0f); }
// Degrees about x, then y, then z as a game designer writes them (applied z, x, y).
Quat Euler(const Vec3& degrees);
Vec3 EulerAngles(const Quat& q);

struct Color {
  float r = 1, g = 1, b = 1, a = 1;
  static Color Rgb(int r, int g, int b, float a = 1.0f) {
    return {static_cast<float>(r) / 255.0f, static_cast<float>(g) / 255.0f, static_cast<float>(b) / 255.0f,
            a};
  }
  bool operator==(const Color&) const = default;
};

} // namespace tl
