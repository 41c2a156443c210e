// One frame of the runtime's own work in a busy scene: per-frame hooks on a few hundred
// components, fixed steps, a repeating timed call, long-lived routines waiting seconds
// and frames, messages by name, and pooled objects switched off and on every frame as
// a running stage does. Reports the cost per frame and the heap allocations per frame,
// which must be 0 once the scene has settled.
#include <benchmark/benchmark.h>

#include "bench/AllocationCounter.h"
#include "platform/core/Routine.h"
#include "platform/core/Runtime.h"
#include "platform/core/Time.h"

namespace {

class Busy : public tl::Component {
public:
  TL_OPS()
  int work = 0;
  void Update() override { ++work; }
  void FixedUpdate() override { ++work; }
  void LateUpdate() override { ++work; }
  void Beat() { ++work; }
  tl::Routine Pulse() {
    for (;;) {
      co_await tl::WaitForSeconds{0.05};
      ++work;
      co_await tl::NextFrame{};
    }
  }
};

TL_OPS_BEGIN(Busy, tl::Component)
TL_OP(Beat)
TL_ROUTINE(Pulse)
TL_OPS_END()

// Switches one pooled object off and another on each frame, and sends a message.
class Pooler : public tl::Component {
public:
  std::vector<tl::GameObject*> pool;
  std::size_t next = 0;
  void Update() override {
    pool[next % pool.size()]->SetActive(false);
    pool[(next + pool.size() / 2) % pool.size()]->SetActive(true);
    pool[(next + 1) % pool.size()]->SendMessage("Beat", false);
    ++next;
  }
};

void BM_RuntimeFrame(benchmark::State& state) {
  tl::Runtime rt;
  rt.RegisterScene(0, "Bench", [](tl::Scene& s) {
    std::vector<tl::GameObject*> pool;
    for (int i = 0; i < 200; ++i) {
      tl::GameObject& o = s.CreateObject("busy");
      o.AddComponent<Busy>();
      o.AddComponent<Busy>();
      if (i % 20 == 0) pool.push_back(&o);
    }
    auto& pooler = s.CreateObject("pooler").AddComponent<Pooler>();
    pooler.pool = pool;
  });
  rt.LoadScene(0);
  int started = 0;
  rt.ForEachObject([&](tl::GameObject& o) {
    if (o.name() != "busy" || started >= 40) return;
    Busy* b = o.GetComponent<Busy>();
    if (started % 2 == 0) b->InvokeRepeating("Beat", 0.1f, 0.1f);
    b->StartCoroutine("Pulse");
    ++started;
  });
  rt.RunFrames(120); // settle: every reserve has grown
  const std::int64_t before = HeapAllocations();
  std::int64_t frames = 0;
  for (auto _ : state) {
    rt.Step(1.0 / 60.0);
    ++frames;
  }
  state.counters["allocations_per_frame"] = static_cast<double>(HeapAllocations() - before) /
                                            static_cast<double>(std::max<std::int64_t>(1, frames));
}
BENCHMARK(BM_RuntimeFrame);

} // namespace
