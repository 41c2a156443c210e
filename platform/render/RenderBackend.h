#pragma once
// The line between the renderer module and whatever draws: the null backend headless,
// the GL one in a window. The module culls, sorts and batches; a backend only draws what
// it is handed, so both see exactly the same frame.
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "platform/core/Math.h"
#include "platform/render/Render.h"
#include "platform/render/Render2D.h"

namespace tl {

class GameObject;

// One renderer's instance in a batch.
struct DrawItem {
  Mat4 model = Mat4(1.0f);
  Color color;
  Color emission{0.0f, 0.0f, 0.0f, 1.0f};
  Vec2 uvOffset{0.0f, 0.0f};
  Vec2 uvScale{1.0f, 1.0f};
  const GameObject* object = nullptr;
  const Texture* texture = nullptr;
  MeshKind mesh = MeshKind::Box;
  bool lit = true;
  bool fogged = true;
  bool curved = true;
  bool transparent = false;
  float sortKey = 0; // see-through items: distance to the camera, far first
  int sortingOrder = 0;
};

// Items [first, first + count) share mesh, texture and shading: one instanced call.
struct DrawBatch {
  int first = 0;
  int count = 0;
};

// What every shader of one camera's view reads.
struct ViewDesc {
  Mat4 view = Mat4(1.0f);
  Mat4 projection = Mat4(1.0f);
  Vec3 cameraPosition{0.0f, 0.0f, 0.0f};
  Camera::Clear clear = Camera::Clear::SolidColor;
  Color clearColor;
  float curvatureX = 0, curvatureY = 0;    // "_CurvatureX", "_CurvatureY"
  Vec4 bendOffset{0.0f, 0.0f, 0.0f, 0.0f}; // "_Offset"
  bool fog = false;
  FogMode fogMode = FogMode::ExponentialSquared;
  Color fogColor;
  float fogDensity = 0.01f, fogStart = 0.0f, fogEnd = 300.0f;
  Color ambient;
  Vec3 sunDirection{0.0f, -1.0f, 0.0f};
  Color sunColor;
};

struct ScreenshotRequest {
  std::string path;
  int scale = 1; // the picture at scale times the window's size
};

struct BloomDesc {
  bool on = false;
  float threshold = 0.75f;
  float intensity = 1.0f;
  int blurPasses = 3;
};

class RenderBackend {
public:
  virtual ~RenderBackend() = default;
  virtual void BeginFrame(int width, int height, const BloomDesc& bloom) = 0;
  virtual void DrawView(const ViewDesc& view, std::span<const DrawItem> items,
                        std::span<const DrawBatch> batches) = 0;
  // Where the overlay drawers draw, after the views and bloom.
  virtual Render2D& overlay() = 0;
  // Finishes the frame; first writes it as a PNG to every path asked for. Returns how
  // many pictures were written (the null backend writes none, and logs that).
  virtual int EndFrame(std::span<const ScreenshotRequest> shots) = 0;
  // Draws real pixels (a window); false for the null backend.
  virtual bool drawsPixels() const = 0;
};

// Headless: records what would have been drawn this frame, so tests and benchmarks can
// check it. Nothing allocates once the records have grown to the scene's size.
class NullRenderBackend final : public RenderBackend {
public:
  struct Draw {
    const GameObject* object;
    MeshKind mesh;
    Color color;
    Color emission;
    Vec3 position;
    int view; // index of the camera's view this frame
  };
  struct Frame {
    int width = 0, height = 0;
    int views = 0;
    int drawCalls = 0;
    int instances = 0;
    bool bloom = false;
    std::vector<Draw> draws;
    std::vector<ViewDesc> viewDescs;
  };

  NullRenderBackend();
  void BeginFrame(int width, int height, const BloomDesc& bloom) override;
  void DrawView(const ViewDesc& view, std::span<const DrawItem> items,
                std::span<const DrawBatch> batches) override;
  Render2D& overlay() override { return overlay_; }
  int EndFrame(std::span<const ScreenshotRequest> shots) override;
  bool drawsPixels() const override { return false; }

  const Frame& frame() const { return frame_; }
  // The first draw of that object this frame, or null.
  const Draw* find(const GameObject& object) const;
  NullRender2D& nullOverlay() { return overlay_; }
  long long frames() const { return frames_; }

private:
  Frame frame_;
  NullRender2D overlay_;
  long long frames_ = 0;
};

} // namespace tl
