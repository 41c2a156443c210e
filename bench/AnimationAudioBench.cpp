// A stage's worth of animators (looping clips with events, triggers every few frames) and
// sound sources (music plus one-shots) stepped every frame. Runs inside a running stage,
// so a frame must not touch the heap.
#include <memory>
#include <vector>

#include <benchmark/benchmark.h>

#include "bench/AllocationCounter.h"
#include "platform/animation/Animation.h"
#include "platform/audio/Audio.h"
#include "platform/core/Runtime.h"

namespace {

class Receiver : public tl::Component {
public:
  TL_OPS()
  int heard = 0;
  void Beat() { ++heard; }
};

// The clips in Graph name Beat as text, so renaming the method means changing those strings too.
TL_OPS_BEGIN(Receiver, tl::Component)
TL_OP(Beat)
TL_OPS_END()

std::shared_ptr<tl::AnimatorController> Graph() {
  auto run = std::make_shared<tl::AnimationClip>("Run", 0.5f, true);
  run->Rotation("", {{0, {0, 0, 0}}, {0.5f, {360, 0, 0}}}).Event(0.25f, "Beat");
  auto roll = std::make_shared<tl::AnimationClip>("Roll", 0.3f);
  // The paths must match the object tree the benchmark builds: Body under the animated object,
  // Spark under Body.
  roll->Position("Body", {{0, {0, 0, 0}}, {0.15f, {0, 1, 0}}, {0.3f, {0, 0, 0}}})
      .Scale("Body", {{0, {1, 1, 1}}, {0.3f, {1.2f, 0.8f, 1.2f}}})
      .Active("Body/Spark", {{0, true}, {0.2f, false}})
      .Event(0.0f, "Beat");
  auto c = std::make_shared<tl::AnimatorController>();
  c->AddTrigger("Roll");
  const int r = c->AddState("Run", run);
  const int o = c->AddState("Roll", roll);
  // The trigger leads from Run to Roll and the exit time leads back without one, so the same
  // animator can be triggered again and again.
  c->AddTransition(r, o).If("Roll");
  c->AddTransition(o, r).ExitTime(1);
  return c;
}

void BM_AnimatorsAndSoundFrame(benchmark::State& state) {
  tl::Runtime runtime;
  runtime.RegisterScene(2, "gameplay", [](tl::Scene&) {});
  runtime.LoadScene(2);
  tl::Scene& scene = *runtime.activeScene();
  const auto graph = Graph();
  std::vector<tl::Animator*> animators;
  for (int i = 0; i < static_cast<int>(state.range(0)); ++i) {
    tl::GameObject& o = scene.CreateObject("Animated");
    tl::GameObject& body = scene.CreateObject("Body", &o);
    scene.CreateObject("Spark", &body);
    o.AddComponent<Receiver>();
    auto& a = o.AddComponent<tl::Animator>();
    a.controller = graph;
    animators.push_back(&a);
  }
  // The buffers hold two floats for each frame of sound: 30 s at 44100 needs 44100 * 60 values,
  // and the quarter-second shot has 11025 frames and 22050 values.
  auto music = tl::AudioClip::Deferred("music", 44100LL * 30,
                                       [] { return std::vector<float>(std::size_t{44100} * 60); });
  auto shot = tl::AudioClip::Deferred("shot", 44100 / 4, [] { return std::vector<float>(44100 / 2); });
  auto& bg = scene.CreateObject("Music").AddComponent<tl::AudioSource>();
  bg.clip(music);
  bg.loop(true);
  bg.Play();
  auto& fx = scene.CreateObject("Fx").AddComponent<tl::AudioSource>();

  long long frame = 0;
  auto step = [&] {
    ++frame;
    // Stepping by 7 reaches every animator, since 7 shares no factor with 16 or 64: with 16 the
    // turns go 7, 14, 5 and so on. A full round takes 112 or 448 frames, so the 600 warm-up frames
    // trigger each one at least once.
    if (frame % 7 == 0)
      animators[static_cast<std::size_t>(frame % static_cast<long long>(animators.size()))]->SetTrigger(
          "Roll");
    if (frame % 11 == 0) fx.PlayOneShot(shot, 0.7f);
    runtime.Step(1.0 / 60.0);
  };
  for (int i = 0; i < 600; ++i) // every null-backend record and pool filled once
    step();
  // Read after the warm-up, so building the scene and the first use of each sound stay out of the
  // count.
  const std::int64_t before = HeapAllocations();
  for (auto _ : state)
    step();
  // kAvgIterations divides by the number of iterations, one frame each: 0.5 would mean one
  // allocation every second frame.
  state.counters["allocs/frame"] =
      benchmark::Counter(static_cast<double>(HeapAllocations() - before), benchmark::Counter::kAvgIterations);
}
// Two sizes show how the frame time grows with the number of animators; the sound load stays the
// same.
BENCHMARK(BM_AnimatorsAndSoundFrame)->Arg(16)->Arg(64);

} // namespace
