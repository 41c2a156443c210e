// The frame that opens the menu after the start-up scene's offline wait, with a sound device
// that plays samples (headless, no GL): the menu's build and wake, its first frame of play
// and of UI layout. The music and the panels' sprites used to be made in this frame; the
// figure says how long it now takes. Reported as the time of that one frame; the wait before
// it is paced at 60 frames a second of real time, as a window runs.
#include <chrono>
#include <memory>
#include <thread>

#include <benchmark/benchmark.h>

#include "platform/audio/Audio.h"
#include "platform/core/Runtime.h"
#include "platform/core/Scene.h"
#include "platform/services/Services.h"
#include "scenes/Scenes.h"
#if TRILANE_HAS_WINDOW
#include <cstdlib>
#include <string>

#include "platform/render/Renderer.h"
#include "platform/sdl/SdlWindow.h"
#endif

namespace {

// Takes the samples of every clip it starts, as the device's mixer does.
class SampleDevice final : public tl::AudioBackend {
public:
  const char* name() const override { return "samples"; }
  int start(const VoiceStart& voice) override {
    if (voice.clip) benchmark::DoNotOptimize(voice.clip->samples().data());
    return ++next_;
  }
  void setVolume(int, float) override {}
  void setPaused(int, bool) override {}
  void seek(int, double) override {}
  void stop(int) override {}

private:
  int next_ = 0;
};

void BM_MenuOpensAfterTheStartUpWait(benchmark::State& state) {
  for (auto _ : state) {
    tl::Runtime runtime;
    runtime.Module<tl::AudioModule>().setBackend(std::make_unique<SampleDevice>());
    runtime.services().device.reachabilityOverride = tl::NetworkReachability::NotReachable;
    scenes::RegisterAll(runtime);
    runtime.LoadScene(scenes::kStartupBuildIndex);
    double frame = 0;
    for (int f = 0; f < 600 && tl::SceneManager::activeSceneBuildIndex() != scenes::kMainMenuBuildIndex;
         ++f) {
      const auto start = std::chrono::steady_clock::now();
      runtime.Step(1.0 / 60.0);
      frame = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
      // The wait passes in real time, as in a window, so the work it hides has its time.
      std::this_thread::sleep_until(start + std::chrono::microseconds(16667));
    }
    if (tl::SceneManager::activeSceneBuildIndex() != scenes::kMainMenuBuildIndex) {
      state.SkipWithError("the menu never opened");
      return;
    }
    state.SetIterationTime(frame);
  }
}
BENCHMARK(BM_MenuOpensAfterTheStartUpWait)->UseManualTime()->Iterations(5)->Unit(benchmark::kMillisecond);

// The play scene's build and wake and its first frame, as "Select" opens it (headless: the
// scene's own making, not the GL driver's first draw).
void BM_PlaySceneOpens(benchmark::State& state) {
  for (auto _ : state) {
    tl::Runtime runtime; // the music was made at launch: the null device stands for that
    scenes::RegisterAll(runtime);
    runtime.LoadScene(scenes::kMainMenuBuildIndex);
    runtime.Step(1.0 / 60.0);
    runtime.LoadSceneAsync(scenes::kGameplayBuildIndex);
    const auto start = std::chrono::steady_clock::now();
    runtime.Step(1.0 / 60.0);
    state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    if (tl::SceneManager::activeSceneBuildIndex() != scenes::kGameplayBuildIndex) {
      state.SkipWithError("the play scene never opened");
      return;
    }
  }
}
BENCHMARK(BM_PlaySceneOpens)->UseManualTime()->Iterations(5)->Unit(benchmark::kMillisecond);

} // namespace

#if TRILANE_HAS_WINDOW
// The same frame in a window of the default size, with the GL backend drawing: the play
// scene's build and wake plus the driver's first draw of its textures. Under Xvfb that is
// Mesa's software GL, whose mipmap step used to stall this frame by a quarter of a second.
// Skips without a display (run it under xvfb-run).
void BM_PlaySceneOpensInAWindow(benchmark::State& state) {
  if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY")) {
    state.SkipWithError("no display: run under xvfb-run");
    return;
  }
  for (auto _ : state) {
    std::string error;
    tl::WindowConfig config;
    config.vsync = false;
    auto window = tl::SdlWindow::Open(config, error);
    if (!window) {
      state.SkipWithError(error.c_str());
      return;
    }
    auto runtime = std::make_unique<tl::Runtime>();
    window->Attach(*runtime);
    auto backend = window->CreateRenderBackend(error);
    if (!backend) {
      state.SkipWithError(error.c_str());
      return;
    }
    runtime->Module<tl::Renderer>().setBackend(std::move(backend));
    scenes::RegisterAll(*runtime);
    runtime->LoadScene(scenes::kMainMenuBuildIndex);
    for (int f = 0; f < 10; ++f) // past the menu's own first frames
      runtime->Step(1.0 / 60.0);
    runtime->LoadSceneAsync(scenes::kGameplayBuildIndex);
    const auto start = std::chrono::steady_clock::now();
    runtime->Step(1.0 / 60.0);
    state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    const bool opened = tl::SceneManager::activeSceneBuildIndex() == scenes::kGameplayBuildIndex;
    runtime.reset(); // GL objects go while their context is still there
    if (!opened) {
      state.SkipWithError("the play scene never opened");
      return;
    }
  }
}
BENCHMARK(BM_PlaySceneOpensInAWindow)->UseManualTime()->Iterations(5)->Unit(benchmark::kMillisecond);
#endif
