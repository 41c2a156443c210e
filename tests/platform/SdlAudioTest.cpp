// The device backend, on SDL's dummy driver so the test makes no sound and needs no card.
#if defined(TRILANE_HAS_WINDOW)
#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

#include "platform/audio/Audio.h"
#include "platform/sdl/SdlAudio.h"
#include "support/Harness.h"

namespace {

// Plays looping and one-shot clips through the SDL backend and checks that positions follow the
// game's clock. SetUp builds a windowed runtime, because a headless one refuses the device and
// keeps the null backend, as the second test shows.
class SdlAudio : public testing_support::RuntimeTest {
protected:
  void SetUp() override {
    // Has to be set before SDL opens its audio device.
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    tl::RuntimeConfig c;
    c.headless = false;
    makeRuntime(c);
    emptyScene();
  }
};

TEST_F(SdlAudio, WindowedRuntimePlaysThroughTheDeviceWithTheSameClock) {
  ASSERT_TRUE(tl::UseSdlAudio(*runtime));
  auto& module = runtime->Module<tl::AudioModule>();
  EXPECT_EQ(module.nullBackend(), nullptr);
  auto& source = scene().CreateObject("music").AddComponent<tl::AudioSource>();
  source.clip(tl::AudioClip::FromSamples("tone", std::vector<float>(std::size_t{44100} * 2, 0.1f)));
  source.loop(true);
  source.Play();
  source.PlayOneShot(tl::AudioClip::FromSamples("tick", std::vector<float>(std::size_t{441} * 2, 0.2f)));
  seconds(1.5);
  // The clip lasts one second and loops, so 1.5 seconds in it stands at 0.5.
  EXPECT_NEAR(source.time(), 0.5, 1e-6) << "positions come from the game's clock";
  source.time(0.25);
  source.Pause();
  source.Play();
  EXPECT_TRUE(source.isPlaying());
  source.Stop();
}

TEST_F(SdlAudio, HeadlessRuntimeKeepsTheNullBackend) {
  // Replaces the windowed runtime from SetUp with a default one.
  makeRuntime();
  EXPECT_FALSE(tl::UseSdlAudio(*runtime));
  EXPECT_NE(runtime->Module<tl::AudioModule>().nullBackend(), nullptr);
}

} // namespace
#endif
