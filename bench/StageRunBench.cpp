// One full stage (stage 0, about two minutes of game time) played headless by the stage
// bot through the real "gameplay" scene: how fast the game simulates, and what a running
// stage costs the heap per frame once it is under way.
#include <chrono>

#include <benchmark/benchmark.h>

#include "bench/AllocationCounter.h"
#include "platform/core/Runtime.h"
#include "platform/core/Time.h"
#include "support/StageBot.h"

namespace {

using testing_support::StageBot;
using testing_support::StageRun;

// Every pool group, ground piece and routine slot has been used at least once by then.
constexpr double kWarmUpGameSeconds = 30.0;

void BM_FullStage(benchmark::State& state) {
  double gameSeconds = 0;
  double wallSeconds = 0;
  long long steadyFrames = 0;
  std::int64_t steadyAllocations = 0;
  int perfect = 0;
  for (auto _ : state) {
    tl::Runtime runtime;
    if (!StageBot::LoadStage(runtime, 0)) {
      state.SkipWithError("the gameplay scene will not load");
      return;
    }
    StageBot bot(runtime);
    const auto start = std::chrono::steady_clock::now();
    while (!bot.finished() && tl::Time::timeSinceLevelLoad() < kWarmUpGameSeconds)
      bot.step();
    // The frame that ends the stage starts the stage-clear sequence, the one allocation a
    // run is allowed; it is not a steady frame.
    for (long long frames = 0; !bot.finished() && frames < 60LL * 400; ++frames) {
      const std::int64_t before = HeapAllocations();
      bot.step();
      if (bot.finished()) break;
      steadyAllocations += HeapAllocations() - before;
      ++steadyFrames;
    }
    wallSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    const StageRun run = bot.result();
    gameSeconds += run.gameTime;
    perfect += run.perfect() ? 1 : 0;
  }
  if (steadyAllocations != 0) state.SkipWithError("a running stage allocated on the heap");
  state.counters["game_s_per_wall_s"] = benchmark::Counter(wallSeconds > 0 ? gameSeconds / wallSeconds : 0);
  state.counters["allocs_per_frame"] = benchmark::Counter(
      steadyFrames > 0 ? static_cast<double>(steadyAllocations) / static_cast<double>(steadyFrames) : 0);
  state.counters["steady_frames"] = benchmark::Counter(static_cast<double>(steadyFrames));
  state.counters["perfect_runs"] = benchmark::Counter(static_cast<double>(perfect));
}
BENCHMARK(BM_FullStage)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace
