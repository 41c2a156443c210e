// Measuring the courses when the play scene's course component is enabled, and raising
// the trigger-action event at a diamond pot: both happen inside a running stage, so both
// must not touch the heap.
#include <benchmark/benchmark.h>

#include "bench/AllocationCounter.h"
#include "platform/core/Runtime.h"
#include "play/GameEventHub.h"
#include "play/ObstacleOrderByIndex.h"
#include "screens/PlayerSelection.h"

namespace {

// The caller takes the before count after its setup and just ahead of its timed loop, so only
// allocations from the loop onwards are counted. kAvgIterations divides the difference by the
// iteration count: 6 allocations over 3 iterations show as 2.
void ReportAllocations(benchmark::State& state, std::int64_t before) {
  state.counters["allocs/iter"] =
      benchmark::Counter(static_cast<double>(HeapAllocations() - before), benchmark::Counter::kAvgIterations);
}

void BM_EnableCourseTable(benchmark::State& state) {
  tl::Runtime runtime;
  runtime.RegisterScene(2, "gameplay", [](tl::Scene&) {});
  runtime.LoadScene(2);
  PlayerSelection::PlayerIndex = 8;
  auto& course = runtime.activeScene()->CreateObject("ObstacleOrder").AddComponent<ObstacleOrderByIndex>();
  const std::int64_t before = HeapAllocations();
  for (auto _ : state) {
    // Switching off first gives the next line a real off-to-on change in each pass; the figure
    // therefore covers both switches.
    course.setEnabled(false);
    course.setEnabled(true);
    benchmark::DoNotOptimize(ObstacleOrderByIndex::inGameAllDiamondLength);
  }
  ReportAllocations(state, before);
}
BENCHMARK(BM_EnableCourseTable);

class Listener : public tl::Component {
public:
  int heard = 0;
  // Adds the sender's length, so the string view is really read: "DiamondTween" adds 12 per call.
  void OnCall(std::string_view sender) { heard += static_cast<int>(sender.size()); }
};

void BM_RaiseCubeActionCall(benchmark::State& state) {
  tl::Runtime runtime;
  runtime.RegisterScene(2, "gameplay", [](tl::Scene&) {});
  runtime.LoadScene(2);
  for (int i = 0; i < 8; ++i) {
    // Eight separate objects each get one listener, so a raise that reaches them all adds 8 * 12 =
    // 96 across their counts.
    auto& l = runtime.activeScene()->CreateObject("CubeAction").AddComponent<Listener>();
    GameEventHub::CubeActionCall.Add<&Listener::OnCall>(l);
  }
  const std::int64_t before = HeapAllocations();
  for (auto _ : state)
    GameEventHub::CubeActionCall.Raise("DiamondTween");
  ReportAllocations(state, before);
}
BENCHMARK(BM_RaiseCubeActionCall);

} // namespace
