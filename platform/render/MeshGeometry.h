#pragma once
// The vertices of each mesh kind, made in code. Every mesh fits [-0.5, 0.5] on each axis,
// which is what culling assumes. Backend-free so the shapes can be checked headless.
#include <cstdint>
#include <vector>

#include "platform/render/Render.h"

namespace tl {

struct MeshVertex {
  float position[3];
  float normal[3];
  float uv[2];
};

struct MeshData {
  std::vector<MeshVertex> vertices;
  std::vector<std::uint16_t> indices; // triangles
};

MeshData BuildMesh(MeshKind kind);

} // namespace tl
