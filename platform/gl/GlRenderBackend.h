#pragma once
// The OpenGL 3.3 core backend (libepoxy). Every call needs the window's context current:
// only a window makes one of these, never a headless run or a unit test.
//
// Shaders are written once for GL 3.3 core and GLSL ES 3.0; only the #version line (and
// the precision lines of ES) differ. Boxes and every other mesh draw instanced: one call
// per batch the renderer hands over. Bloom renders the scene into a texture, keeps what
// is brighter than the threshold at a quarter of the size, blurs it and adds it back on
// top. Edges are smoothed as EdgeSmoothing says (4 samples on a GPU, a post pass on a
// software rasteriser).
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/render/EdgeSmoothing.h"
#include "platform/render/RenderBackend.h"

namespace tl {

class GlRenderBackend final : public RenderBackend {
public:
  // With the context current. present shows the finished frame (swaps the buffers).
  // Null with a reason when the shaders or buffers cannot be made.
  static std::unique_ptr<GlRenderBackend> Create(std::function<void()> present, EdgeSmoothing edges,
                                                 std::string& error);
  ~GlRenderBackend() override;

  void BeginFrame(int width, int height, const BloomDesc& bloom) override;
  void DrawView(const ViewDesc& view, std::span<const DrawItem> items,
                std::span<const DrawBatch> batches) override;
  Render2D& overlay() override;
  int EndFrame(std::span<const ScreenshotRequest> shots) override;
  bool drawsPixels() const override { return true; }

  // The picture drawn so far this frame (before it is shown), RGBA rows top to bottom.
  bool ReadPixels(std::vector<std::uint8_t>& out, int& width, int& height);
  // "OpenGL 4.5 (Core Profile) Mesa ..." for the log.
  std::string description() const;
  // How edges are smoothed in fact: Auto decided, and a context's refusals taken in.
  EdgeSmoothing edgeSmoothing() const;

  struct Impl;

private:
  explicit GlRenderBackend(std::unique_ptr<Impl> impl);
  std::unique_ptr<Impl> impl_;
};

// Whether a GL_RENDERER string names a rasteriser that runs on the CPU (Mesa's llvmpipe,
// softpipe and swrast, SwiftShader, Windows' basic render driver), where Auto picks the
// post pass.
bool IsSoftwareRenderer(std::string_view renderer);

} // namespace tl
