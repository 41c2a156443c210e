// Frames of a dressed, running stage (the real "gameplay" scene played by the stage bot):
// CPU time per whole frame, the draw calls (on average and in the busiest frame) and
// instances the renderer recorded, and heap allocations per frame (which must be 0). Headless with the null
// backend, and in a window with the GL one when a display is there (run under xvfb-run). frame_cpu_us is the
// frame's own CPU time on the game's thread (update and draw submission, without the swap
// and without the driver's own threads, which rasterise in software under Xvfb); wall_ms
// and fps are the whole frame as a player waits for it, swap included. The windowed runs
// take the stage and the graphics switch (1 glow on, 0 off) in the app's own window size.
// BM_DressedStageFrameNullTenfoldPool carries ten times the pooled course groups, nine in
// ten never switched on: it should cost within a tenth of the plain one.
#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <ctime>
#include <memory>
#include <string>

#include <benchmark/benchmark.h>

#include "bench/AllocationCounter.h"
#include "data/StoredKeys.h"
#include "platform/core/Runtime.h"
#include "platform/core/Time.h"
#include "platform/render/Renderer.h"
#include "platform/services/Settings.h"
#include "scenes/gameplay/Course.h"
#include "support/StageBot.h"
#ifdef TRILANE_HAS_WINDOW
#include "platform/sdl/SdlWindow.h"
#endif

namespace {

using testing_support::StageBot;

// The pools, the backdrop's clips and every renderer's records have grown by then.
constexpr double kWarmUpGameSeconds = 30.0;
// Thirty seconds of play: inside the shortest stage after the warm-up.
constexpr int kFrames = 1800;

double ThreadCpuSeconds() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

template <typename AfterFrame>
void MeasureStage(benchmark::State& state, tl::Runtime& runtime, AfterFrame after) {
  StageBot bot(runtime);
  while (!bot.finished() && tl::Time::timeSinceLevelLoad() < kWarmUpGameSeconds) {
    bot.step();
    after();
  }
  tl::Renderer& renderer = runtime.Module<tl::Renderer>();
  std::int64_t allocations = 0;
  long long drawCalls = 0, instances = 0, frames = 0, mostDrawCalls = 0;
  double stepSeconds = 0;
  const auto wallStart = std::chrono::steady_clock::now();
  for (auto _ : state) {
    const std::int64_t before = HeapAllocations();
    const double start = ThreadCpuSeconds();
    bot.step();
    stepSeconds += ThreadCpuSeconds() - start;
    after();
    allocations += HeapAllocations() - before;
    drawCalls += renderer.stats().drawCalls;
    mostDrawCalls = std::max<long long>(mostDrawCalls, renderer.stats().drawCalls);
    instances += renderer.stats().instances;
    ++frames;
  }
  const double wallSeconds =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count();
  const double n = static_cast<double>(frames ? frames : 1);
  state.counters["draw_calls"] = static_cast<double>(drawCalls) / n;
  // The budget is a frame's, so the busiest frame (a pickup's burst, a split) counts.
  state.counters["draw_calls_max"] = static_cast<double>(mostDrawCalls);
  state.counters["instances"] = static_cast<double>(instances) / n;
  state.counters["allocs_per_frame"] = static_cast<double>(allocations) / n;
  state.counters["frame_cpu_us"] = stepSeconds * 1e6 / n;
  state.counters["wall_ms"] = wallSeconds * 1e3 / n;
  state.counters["fps"] = wallSeconds > 0 ? n / wallSeconds : 0.0;
  if (bot.finished()) state.SkipWithError("the run ended inside the measured frames");
  if (allocations != 0) state.SkipWithError("a running stage allocated on the heap");
}

void BM_DressedStageFrameNull(benchmark::State& state) {
  tl::Runtime runtime;
  if (!StageBot::LoadStage(runtime, static_cast<int>(state.range(0)))) {
    state.SkipWithError("the gameplay scene will not load");
    return;
  }
  MeasureStage(state, runtime, [] {});
}
BENCHMARK(BM_DressedStageFrameNull)
    ->Arg(0)
    ->Arg(5)
    ->Arg(9)
    ->Iterations(kFrames)
    ->Unit(benchmark::kMicrosecond);

void BM_DressedStageFrameNullTenfoldPool(benchmark::State& state) {
  tl::Runtime runtime;
  if (!StageBot::LoadStage(runtime, static_cast<int>(state.range(0)))) {
    state.SkipWithError("the gameplay scene will not load");
    return;
  }
  scenes::BuildIdleCourseGroups(*runtime.activeScene(), 9 * scenes::kCourseGroupCount);
  MeasureStage(state, runtime, [] {});
}
BENCHMARK(BM_DressedStageFrameNullTenfoldPool)->Arg(0)->Iterations(kFrames)->Unit(benchmark::kMicrosecond);

#ifdef TRILANE_HAS_WINDOW
void BM_DressedStageFrameGl(benchmark::State& state) {
  if (!std::getenv("DISPLAY")) {
    state.SkipWithError("no display (run under xvfb-run)");
    return;
  }
  std::string error;
  tl::WindowConfig wc; // the app's window: 540x960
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
    runtime.settings().SetInt(stored::graphicOnOff.name, state.range(1) != 0 ? 0 : 1); // 0 is glow on
    if (!StageBot::LoadStage(runtime, static_cast<int>(state.range(0)))) {
      state.SkipWithError("the gameplay scene will not load");
      return;
    }
    state.counters["width"] = window->drawableWidth();
    state.counters["height"] = window->drawableHeight();
    // What the app does between frames; the frame itself shows the picture (the backend
    // swaps at its end), so a second swap here would time one frame twice.
    tl::SdlWindow& w = *window;
    MeasureStage(state, runtime, [&w, &runtime] { w.PumpEvents(runtime); });
  }
}
BENCHMARK(BM_DressedStageFrameGl)
    ->ArgsProduct({{0, 5, 9}, {0, 1}})
    ->ArgNames({"stage", "glow"})
    ->Iterations(600)
    ->Unit(benchmark::kMillisecond);
#endif

} // namespace
