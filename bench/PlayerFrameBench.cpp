// Frames of a running stage through the real "gameplay" scene, the player's side busy:
// swipes every few frames (lane moves, jumps, splits), pots and course contacts, the
// camera following and the sound manager playing. A running stage must not touch the heap.
#include <cstdint>

#include <benchmark/benchmark.h>

#include "bench/AllocationCounter.h"
#include "platform/core/Input.h"
#include "platform/core/Runtime.h"
#include "platform/services/Settings.h"
#include "play/PlayerController.h"
#include "scenes/Scenes.h"
#include "screens/IngameUIControl.h"
#include "screens/PlayerSelection.h"

namespace {

void BM_PlayerSideFrame(benchmark::State& state) {
  tl::Runtime runtime;
  scenes::RegisterAll(runtime);
  runtime.settings().SetInt("tutorials", 1);
  PlayerSelection::PlayerIndex = 0;
  runtime.LoadScene("gameplay");
  runtime.RunFrames(1);
  // The cube runs through whatever the course holds, so the stage keeps going.
  IngameUIControl* ui = runtime.FindObjectOfType<IngameUIControl>();
  auto* player = runtime.FindObjectOfType<PlayerController>();
  if (!ui || !player) {
    state.SkipWithError("no gameplay scene");
    return;
  }
  ui->isGameEnd = true;

  // A drag right, left, up (jump) and down (split or join), one every 20 frames.
  const tl::Vec2 moves[] = {{120, 0}, {-120, 0}, {10, 80}, {0, -80}};
  long long frame = 0;
  auto step = [&] {
    const long long phase = frame % 20;
    const tl::Vec2 from{540, 1200};
    const tl::Vec2 d = moves[(frame / 20) % 4];
    if (phase == 0) runtime.input().queue({tl::InputEvent::Kind::PointerDown, from, {}});
    if (phase == 3)
      runtime.input().queue({tl::InputEvent::Kind::PointerUp, {from.x + d.x, from.y - d.y}, {}});
    ++frame;
    runtime.Step(1.0 / 60.0);
  };
  for (int i = 0; i < 900; ++i) // pools, records and the course cycle filled once
    step();
  const std::int64_t before = HeapAllocations();
  for (auto _ : state) {
    step();
    if (player->CurrentState != PlayerState::PlayerAlive) {
      state.SkipWithError("the run ended");
      break;
    }
  }
  state.counters["allocs/frame"] =
      benchmark::Counter(static_cast<double>(HeapAllocations() - before), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_PlayerSideFrame)->Iterations(3000);

} // namespace
