#pragma once
// The rendering step of the frame (loop step 6), a runtime module: for each enabled
// camera in depth order, OnPreCull on its object's components, the frustum test of every
// renderer (OnBecameVisible as a renderer first comes into a view), OnPreRender, then
// sort, batch and draw through the backend. After the last camera, renderers no camera
// held get OnBecameInvisible. Then the overlay drawers, the screenshot if one is asked
// for, and the end of the frame.
//
// Get it with tl::Runtime::Current().Module<tl::Renderer>(). It starts with the null
// backend; the app swaps in the GL one when it opens a window.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Runtime.h"
#include "platform/render/Render.h"
#include "platform/render/RenderBackend.h"

namespace tl {

struct RenderEnvironment {
  bool fog = false;
  Color fogColor = Color::Rgb(128, 128, 140);
  FogMode fogMode = FogMode::ExponentialSquared;
  float fogDensity = 0.01f;
  float fogStart = 0.0f;
  float fogEnd = 300.0f;
  Color ambient = Color::Rgb(110, 110, 120);
  Vec3 sunDirection = Vec3(-0.3f, -1.0f, 0.45f);
  Color sunColor = Color::Rgb(235, 235, 225);
};

// What the last render step did (for benchmarks and the frame counters of tests).
struct RenderStats {
  int cameras = 0;
  int drawCalls = 0;
  int instances = 0;
  int culled = 0;
  long long frames = 0;
};

// True when a box of local bounds [-0.5, 0.5]^3 under model lies at least partly inside
// the clip volume of viewProjection (the culling test, the same everywhere).
bool InFrustum(const Mat4& viewProjection, const Mat4& model);

class Renderer final : public RuntimeModule {
public:
  explicit Renderer(Runtime& runtime);
  ~Renderer() override;
  Renderer(const Renderer&) = delete;
  Renderer& operator=(const Renderer&) = delete;

  void render() override;

  // The backend draws from the next frame on; null puts the null backend back.
  void setBackend(std::unique_ptr<RenderBackend> backend);
  RenderBackend& backend() { return *backend_; }
  // The null backend when it is the one in use, else null.
  NullRenderBackend* nullBackend() { return dynamic_cast<NullRenderBackend*>(backend_.get()); }
  Render2D& overlay() { return backend_->overlay(); }

  // Global shader values.
  void setGlobal(std::string_view name, const Vec4& value);
  Vec4 global(std::string_view name) const;
  RenderEnvironment& environment() { return environment_; }

  // The frame rendered next is written to path as a PNG, scale times the window's size
  // (the null backend writes nothing and logs that it did not). Several requests in one
  // frame all get that frame.
  void RequestScreenshot(std::string path, int scale = 1);
  // Screenshots written so far.
  int screenshotsWritten() const { return screenshotsWritten_; }

  // Overlay drawers run in the order they were added, once per frame.
  void AddOverlayDrawer(OverlayDrawer& drawer);
  void RemoveOverlayDrawer(OverlayDrawer& drawer);

  const RenderStats& stats() const { return stats_; }

  // Registration of renderers and cameras (their constructors and destructors call these).
  void add(MeshRenderer& r) { r.renderSeq = ++renderSeq_; }
  void remove(MeshRenderer& r);
  // A renderer turned on or off: only those on are tested against the views.
  void switched(MeshRenderer& r, bool on);
  void add(Camera& c) { cameras_.push_back(&c); }
  void remove(Camera& c);
  const std::vector<Camera*>& cameras() const { return cameras_; }

private:
  struct Global {
    std::string name;
    Vec4 value;
  };
  // Renderers in the order they joined; walked by a cursor that insertions and removals
  // keep in place, since hooks run while the lists are walked.
  struct RendererList {
    std::vector<MeshRenderer*> items;
    std::size_t next = 0;
    bool running = false;
    void insert(MeshRenderer& r);
    void erase(MeshRenderer& r);
  };
  // The draw order of one renderer in view (index into inView_), packed so that one
  // comparison of three words decides it: see Renderer::renderCamera for the order.
  struct SortKey {
    std::uint64_t group = 0; // see-through last; among them sorting order, then far first
    std::uint64_t batch = 0; // mesh, texture, lit first, fogged first
    std::uint64_t serial = 0;
    MeshRenderer* renderer = nullptr;
    bool operator<(const SortKey& o) const {
      if (group != o.group) return group < o.group;
      if (batch != o.batch) return batch < o.batch;
      return serial < o.serial;
    }
  };
  void renderCamera(Camera& camera, int viewIndex);
  void addKey(MeshRenderer& r, std::size_t& count, const Vec3& cameraPosition);
  void dispatch(GameObject& object, bool visible);
  void compact();

  Runtime& runtime_;
  std::unique_ptr<RenderBackend> backend_;
  RendererList on_;    // active and enabled
  RendererList shown_; // held by a view at the last render step
  std::uint64_t renderSeq_ = 0;
  std::vector<Camera*> cameras_;
  std::vector<Camera*> order_;
  std::vector<MeshRenderer*> inView_;
  std::vector<SortKey> keys_;
  // Each view's draw order at its last frame: read in that order, this frame's keys are
  // nearly sorted already and an insertion sort puts them right in a pass or two.
  std::vector<std::vector<MeshRenderer*>> lastOrder_;
  std::uint64_t viewMark_ = 0;
  std::vector<DrawItem> items_;
  std::vector<DrawBatch> batches_;
  std::vector<Global> globals_;
  std::vector<OverlayDrawer*> drawers_;
  std::vector<ScreenshotRequest> screenshots_;
  RenderEnvironment environment_;
  RenderStats stats_;
  int screenshotsWritten_ = 0;
  bool holes_ = false;
};

} // namespace tl
