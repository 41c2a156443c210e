// One rendered frame of a few hundred boxes, the size of a running stage's view: camera
// hooks, the frustum test, sorting, batching and the draw. Reports draw calls, instances
// and heap allocations per frame (which must be 0), with the null backend and, when a
// display is there, with the GL one in a window.
#include <cstdlib>
#include <memory>
#include <string>

#include <benchmark/benchmark.h>

#include "bench/AllocationCounter.h"
#include "platform/core/Runtime.h"
#include "platform/render/Render.h"
#include "platform/render/Renderer.h"
#ifdef TRILANE_HAS_WINDOW
#include "platform/sdl/SdlWindow.h"
#endif

namespace {

// A road of pieces, obstacles in three lanes, pots and decoration, some out of view.
void BuildStage(tl::Scene& scene, int boxes) {
  tl::GameObject& cam = scene.CreateObject("Camera");
  cam.transform().setPosition({0, 12, -25});
  cam.transform().setEulerAngles({20, 0, 0});
  cam.AddComponent<tl::Camera>();
  tl::Shader::SetGlobalFloat("_CurvatureY", -0.001f);
  tl::RenderSettings::fog(true);
  auto road = tl::Material::Create(tl::Color::Rgb(90, 90, 110));
  road->mainTexture =
      tl::Texture::Checker(64, 4, tl::Color::Rgb(200, 200, 200), tl::Color::Rgb(150, 150, 160));
  auto obstacle = tl::Material::Create(tl::Color::Rgb(220, 40, 40));
  auto pot = tl::Material::Create(tl::Color::Rgb(40, 200, 255));
  pot->emissionColor = tl::Color::Rgb(30, 90, 120);
  for (int i = 0; i < boxes; ++i) {
    tl::GameObject& o = scene.CreateObject("Piece");
    const int kind = i % 4;
    const int row = i / 4;                                  // four pieces a row
    const float z = static_cast<float>(row) * 3.0f - 30.0f; // some behind the camera
    o.transform().setPosition({static_cast<float>(i % 3 - 1) * 2.5f, kind == 0 ? -0.5f : 0.5f, z});
    if (kind == 0) {
      o.transform().setLocalScale({8, 1, 3});
      o.AddComponent<tl::MeshRenderer>(tl::MeshKind::Box, road);
    } else if (kind == 3) {
      o.AddComponent<tl::MeshRenderer>(tl::MeshKind::Diamond, pot);
    } else {
      o.AddComponent<tl::MeshRenderer>(tl::MeshKind::Box, obstacle);
    }
  }
}

void Measure(benchmark::State& state, tl::Runtime& runtime) {
  tl::Renderer& renderer = runtime.Module<tl::Renderer>();
  for (int i = 0; i < 3; ++i)
    renderer.render(); // records and buffers grow to the scene's size
  const std::int64_t before = HeapAllocations();
  std::int64_t frames = 0;
  for (auto _ : state) {
    renderer.render();
    ++frames;
  }
  const std::int64_t allocations = HeapAllocations() - before;
  state.counters["draw_calls"] = renderer.stats().drawCalls;
  state.counters["instances"] = renderer.stats().instances;
  state.counters["allocs_per_frame"] =
      static_cast<double>(allocations) / static_cast<double>(frames ? frames : 1);
  if (allocations != 0) state.SkipWithError("a rendered frame allocated");
}

void BM_RenderFrameNull(benchmark::State& state) {
  tl::Runtime runtime;
  runtime.RegisterScene(2, "gameplay", [](tl::Scene&) {});
  runtime.LoadScene(2);
  BuildStage(*runtime.activeScene(), static_cast<int>(state.range(0)));
  Measure(state, runtime);
}
BENCHMARK(BM_RenderFrameNull)->Arg(300)->Arg(800);

#ifdef TRILANE_HAS_WINDOW
void BM_RenderFrameGl(benchmark::State& state) {
  if (!std::getenv("DISPLAY")) {
    state.SkipWithError("no display (run under xvfb-run)");
    return;
  }
  std::string error;
  tl::WindowConfig wc;
  wc.vsync = false;
  auto window = tl::SdlWindow::Open(wc, error);
  if (!window) {
    state.SkipWithError(("no window: " + error).c_str());
    return;
  }
  {
    tl::Runtime runtime;
    window->Attach(runtime);
    auto backend = window->CreateRenderBackend(error);
    if (!backend) {
      state.SkipWithError(("no GL: " + error).c_str());
      return;
    }
    runtime.Module<tl::Renderer>().setBackend(std::move(backend));
    runtime.RegisterScene(2, "gameplay", [](tl::Scene&) {});
    runtime.LoadScene(2);
    BuildStage(*runtime.activeScene(), static_cast<int>(state.range(0)));
    Measure(state, runtime);
  }
}
BENCHMARK(BM_RenderFrameGl)->Arg(300)->Unit(benchmark::kMillisecond);
#endif

} // namespace
