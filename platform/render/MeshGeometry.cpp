/*
 * Builds the vertex and index lists of the fixed meshes on the CPU, one function per shape, picked
 * by BuildMesh. A shape function fills a local Builder and returns its mesh, so nothing is shared
 * between calls and the same kind gives the same mesh each time. The shapes are centred on the
 * origin and reach at most 0.5 along each axis, so a scale applied to one is its size in the
 * world. Corners are shared only where shading should run smoothly across an edge.
 */
#include "platform/render/MeshGeometry.h"

#include <cmath>
#include <numbers>

namespace tl {
namespace {

// Indices are 16 bits wide, so one mesh may hold at most 65536 vertices; past that the cast in
// vertex() wraps and triangles would point at early vertices.
struct Builder {
  MeshData m;
  std::uint16_t vertex(Vec3 p, Vec3 n, Vec2 uv) {
    m.vertices.push_back({{p.x, p.y, p.z}, {n.x, n.y, n.z}, {uv.x, uv.y}});
    return static_cast<std::uint16_t>(m.vertices.size() - 1);
  }
  void tri(std::uint16_t a, std::uint16_t b, std::uint16_t c) {
    m.indices.insert(m.indices.end(), {a, b, c});
  }
  // A flat-shaded triangle with its own vertices.
  void flatTri(Vec3 a, Vec3 b, Vec3 c, Vec2 ua, Vec2 ub, Vec2 uc) {
    // The normal follows the corner order: swapping two corners turns both the facing and the
    // lighting. A triangle without area has no direction, so it gets straight up instead of a
    // division by zero.
    Vec3 n = glm::cross(b - a, c - a);
    const float len = glm::length(n);
    n = len > 0 ? n / len : Vec3(0, 1, 0);
    // C++ leaves open which argument is evaluated first, so the three vertices may be stored in
    // any order. The triangle is still right, as each call returns the index of its own corner.
    tri(vertex(a, n, ua), vertex(b, n, ub), vertex(c, n, uc));
  }
  // Corners in order around the face, uv (0,0) (1,0) (1,1) (0,1).
  void quad(Vec3 a, Vec3 b, Vec3 c, Vec3 d, Vec3 n) {
    // The normal is stored as given, not derived from the corners, so a change to the corner order
    // must be matched by hand.
    const auto i0 = vertex(a, n, {0, 0}), i1 = vertex(b, n, {1, 0}), i2 = vertex(c, n, {1, 1}),
               i3 = vertex(d, n, {0, 1});
    tri(i0, i1, i2);
    tri(i0, i2, i3);
  }
};

MeshData Box() {
  Builder b;
  const float h = 0.5f;
  b.quad({-h, -h, -h}, {h, -h, -h}, {h, h, -h}, {-h, h, -h}, {0, 0, -1}); // back (faces the camera)
  b.quad({h, -h, h}, {-h, -h, h}, {-h, h, h}, {h, h, h}, {0, 0, 1});
  b.quad({-h, -h, h}, {-h, -h, -h}, {-h, h, -h}, {-h, h, h}, {-1, 0, 0});
  b.quad({h, -h, -h}, {h, -h, h}, {h, h, h}, {h, h, -h}, {1, 0, 0});
  b.quad({-h, h, -h}, {h, h, -h}, {h, h, h}, {-h, h, h}, {0, 1, 0});
  b.quad({-h, -h, h}, {h, -h, h}, {h, -h, -h}, {-h, -h, -h}, {0, -1, 0});
  return b.m;
}

MeshData Plane() {
  Builder b;
  b.quad({-0.5f, 0, -0.5f}, {0.5f, 0, -0.5f}, {0.5f, 0, 0.5f}, {-0.5f, 0, 0.5f}, {0, 1, 0});
  return b.m;
}

MeshData Quad() {
  Builder b;
  b.quad({-0.5f, -0.5f, 0}, {0.5f, -0.5f, 0}, {0.5f, 0.5f, 0}, {-0.5f, 0.5f, 0}, {0, 0, -1});
  return b.m;
}

MeshData Diamond() {
  Builder b;
  const Vec3 top(0, 0.5f, 0), bottom(0, -0.5f, 0);
  const Vec3 ring[4] = {{0.5f, 0, 0}, {0, 0, 0.5f}, {-0.5f, 0, 0}, {0, 0, -0.5f}};
  for (int i = 0; i < 4; ++i) {
    const Vec3 a = ring[i], c = ring[(i + 1) % 4];
    // The lower half swaps a and c so that both normals point outwards. For i = 0 the cross
    // products are (0.25, 0.25, 0.25) above and (0.25, -0.25, 0.25) below.
    b.flatTri(top, c, a, {0.5f, 1}, {1, 0.5f}, {0, 0.5f});
    b.flatTri(bottom, a, c, {0.5f, 0}, {0, 0.5f}, {1, 0.5f});
  }
  return b.m;
}

MeshData Pyramid() {
  Builder b;
  const float h = 0.5f;
  const Vec3 apex(0, h, 0);
  const Vec3 base[4] = {{-h, -h, -h}, {h, -h, -h}, {h, -h, h}, {-h, -h, h}};
  for (int i = 0; i < 4; ++i)
    b.flatTri(base[i], apex, base[(i + 1) % 4], {0, 0}, {0.5f, 1}, {1, 0});
  // Wound as the sides are (seen from outside), so a solid pyramid can drop its back faces.
  b.quad(base[0], base[1], base[2], base[3], {0, -1, 0});
  return b.m;
}

MeshData Cylinder() {
  Builder b;
  constexpr int n = 12;
  const float h = 0.5f;
  for (int i = 0; i < n; ++i) {
    // a1 is computed just as the next side's a0, so neighbouring sides meet without a gap.
    const float a0 = 2 * std::numbers::pi_v<float> * static_cast<float>(i) / n,
                a1 = 2 * std::numbers::pi_v<float> * static_cast<float>(i + 1) / n;
    const Vec3 d0(std::cos(a0), 0, std::sin(a0)), d1(std::cos(a1), 0, std::sin(a1));
    const float u0 = static_cast<float>(i) / n, u1 = static_cast<float>(i + 1) / n;
    // Normals are radial, so the 12 flat sides shade as a round wall. Each side has its own four
    // vertices, which lets the last one end at u = 1 instead of running back to 0.
    const auto p0 = b.vertex(d0 * h + Vec3(0, -h, 0), d0, {u0, 0}),
               p1 = b.vertex(d1 * h + Vec3(0, -h, 0), d1, {u1, 0}),
               p2 = b.vertex(d1 * h + Vec3(0, h, 0), d1, {u1, 1}),
               p3 = b.vertex(d0 * h + Vec3(0, h, 0), d0, {u0, 1});
    b.tri(p0, p2, p1);
    b.tri(p0, p3, p2);
    // The caps turn the way the sides do, so their faces and normals point out of the
    // cylinder: the top is lit as a top, and a solid cylinder can drop its back faces.
    b.flatTri(Vec3(0, h, 0), d1 * h + Vec3(0, h, 0), d0 * h + Vec3(0, h, 0), {0.5f, 0.5f}, {u1, 1}, {u0, 1});
    b.flatTri(Vec3(0, -h, 0), d0 * h + Vec3(0, -h, 0), d1 * h + Vec3(0, -h, 0), {0.5f, 0.5f}, {u0, 0},
              {u1, 0});
  }
  return b.m;
}

MeshData Sphere() {
  Builder b;
  // Fine enough that a big orb in the sky keeps a round outline.
  constexpr int lon = 32, lat = 16;
  for (int j = 0; j <= lat; ++j) {
    const float t = std::numbers::pi_v<float> * static_cast<float>(j) / lat;
    // The column at i = lon repeats the place of i = 0 with u = 1; without it the last strip would
    // squeeze the whole texture in backwards.
    for (int i = 0; i <= lon; ++i) {
      const float p = 2 * std::numbers::pi_v<float> * static_cast<float>(i) / lon;
      const Vec3 n(std::sin(t) * std::cos(p), std::cos(t), std::sin(t) * std::sin(p));
      b.vertex(n * 0.5f, n, {static_cast<float>(i) / lon, 1.0f - static_cast<float>(j) / lat});
    }
  }
  for (int j = 0; j < lat; ++j)
    for (int i = 0; i < lon; ++i) {
      // A ring holds lon + 1 = 33 vertices, so c lies straight below a. The first cell uses 0, 1,
      // 33 and 1, 34, 33. At each pole one triangle of the cell shrinks to nothing.
      const auto a = static_cast<std::uint16_t>(j * (lon + 1) + i);
      const auto c = static_cast<std::uint16_t>(a + lon + 1);
      b.tri(a, static_cast<std::uint16_t>(a + 1), c);
      b.tri(static_cast<std::uint16_t>(a + 1), static_cast<std::uint16_t>(c + 1), c);
    }
  return b.m;
}

// A face from a to a + along + across cut into rows along `along`; uv runs 0..1 across
// (u) and along (v).
void Rows(Builder& b, Vec3 a, Vec3 along, Vec3 across, Vec3 n) {
  // Indices count from here because the builder may already hold other faces.
  const auto first = static_cast<std::uint16_t>(b.m.vertices.size());
  for (int r = 0; r <= kLongMeshRows; ++r) {
    const float t = static_cast<float>(r) / kLongMeshRows;
    b.vertex(a + along * t, n, {0, t});
    b.vertex(a + along * t + across, n, {1, t});
  }
  for (int r = 0; r < kLongMeshRows; ++r) {
    // Each row adds two vertices, so row r = 1 joins first + 2 and first + 3 to first + 4 and
    // first + 5.
    const auto i = static_cast<std::uint16_t>(first + r * 2);
    b.tri(i, static_cast<std::uint16_t>(i + 1), static_cast<std::uint16_t>(i + 3));
    b.tri(i, static_cast<std::uint16_t>(i + 3), static_cast<std::uint16_t>(i + 2));
  }
}

MeshData LongBox() {
  Builder b;
  const float h = 0.5f;
  // In these four calls cross(across, along) is the opposite of the normal, the same turn as Box's
  // faces. Reversing one across vector without moving its start corner would shift the face and
  // flip its winding.
  const Vec3 along(0, 0, 1);
  Rows(b, {-h, h, -h}, along, {1, 0, 0}, {0, 1, 0});   // top
  Rows(b, {h, -h, -h}, along, {-1, 0, 0}, {0, -1, 0}); // bottom
  Rows(b, {-h, -h, -h}, along, {0, 1, 0}, {-1, 0, 0}); // left
  Rows(b, {h, h, -h}, along, {0, -1, 0}, {1, 0, 0});   // right
  b.quad({-h, -h, -h}, {h, -h, -h}, {h, h, -h}, {-h, h, -h}, {0, 0, -1});
  b.quad({h, -h, h}, {-h, -h, h}, {-h, h, h}, {h, h, h}, {0, 0, 1});
  return b.m;
}

MeshData LongPlane() {
  Builder b;
  Rows(b, {-0.5f, 0, -0.5f}, {0, 0, 1}, {1, 0, 0}, {0, 1, 0});
  return b.m;
}

} // namespace

MeshData BuildMesh(MeshKind kind) {
  switch (kind) {
  case MeshKind::Box: return Box();
  case MeshKind::Plane: return Plane();
  case MeshKind::Quad: return Quad();
  case MeshKind::Diamond: return Diamond();
  case MeshKind::Pyramid: return Pyramid();
  case MeshKind::Cylinder: return Cylinder();
  case MeshKind::Sphere: return Sphere();
  case MeshKind::LongBox: return LongBox();
  case MeshKind::LongPlane: return LongPlane();
  }
  // Reached only by a value without a case above, which gets a plain box.
  return Box();
}

} // namespace tl
