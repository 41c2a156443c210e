/*
 * Plays silent clips through an AudioSource on a headless runtime and checks two sides of it: the
 * source's own position and playing flag, and what the null backend was told. The position moves
 * with the runtime's frame time, so tests step the clock and compare seconds. Clip, volume, pause
 * and seek calls pass from the source to a device voice, which the backend records by id. Voice
 * ids follow the order of starts, so the start count names the newest voice.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "platform/audio/Audio.h"
#include "platform/core/Time.h"
#include "support/Harness.h"

namespace {

using tl::AudioClip;
using tl::AudioSource;

// Makes a clip with a length but no samples yet; the function renders them when they are asked
// for. It returns two values per frame, one for each channel.
tl::AudioClipPtr Silence(std::string name, double seconds) {
  const auto frames = static_cast<long long>(seconds * AudioClip::kDefaultFrequency);
  return AudioClip::Deferred(std::move(name), frames, [frames] {
    return std::vector<float>(static_cast<std::size_t>(frames * 2), 0.0f);
  });
}

// Each test gets one source without a clip, plus the backend that records its voices.
class AudioTest : public testing_support::RuntimeTest {
protected:
  void SetUp() override {
    RuntimeTest::SetUp();
    emptyScene();
    source = &scene().CreateObject("music").AddComponent<AudioSource>();
    null = runtime->Module<tl::AudioModule>().nullBackend();
    // A fatal failure in SetUp makes gtest skip the test body, so the tests can use this pointer
    // without checking it.
    ASSERT_NE(null, nullptr);
  }
  AudioSource* source = nullptr;
  tl::NullAudioBackend* null = nullptr;
};

TEST_F(AudioTest, PositionFollowsRealFrameTimeNotTheTimeScale) {
  source->clip(Silence("stage", 10));
  source->Play();
  seconds(1);
  EXPECT_NEAR(source->time(), 1.0, 1e-9);
  tl::Time::setTimeScale(0); // a paused game pauses its music itself; the clock does not
  seconds(1);
  EXPECT_NEAR(source->time(), 2.0, 1e-9);
  EXPECT_TRUE(source->isPlaying());
}

TEST_F(AudioTest, LongFrameThatStartedTheMusicCountsOnlyItsEnd) {
  // A scene load (or a first render of the samples) makes the frame that calls Play long;
  // the device only starts at the call, so the game's clock must not count all of it.
  source->clip(Silence("stage", 10));
  source->Play();
  runtime->Step(0.5);
  EXPECT_NEAR(source->time(), 1.0 / 30.0, 1e-9);
  runtime->Step(0.5);
  EXPECT_NEAR(source->time(), 0.5 + 1.0 / 30.0, 1e-9) << "later long frames count in full";
  // A seek starts the device anew at that place, so the next long step is cut to 1/30 s again.
  source->time(2.0);
  runtime->Step(0.5);
  EXPECT_NEAR(source->time(), 2.0 + 1.0 / 30.0, 1e-9);
}

// One source goes through the whole table, so each row starts from the state the row before it
// left. Reordering rows changes the expected times.
TEST_F(AudioTest, PauseResumeStopAndPlayFollowTheSourceRules) {
  struct Step {
    const char* what;
    double run;   // seconds to run after the call
    double time;  // expected position after the run
    bool playing; // expected isPlaying
  };
  source->clip(Silence("stage", 10));
  // Names must match a row's text exactly; an unmatched name would do nothing and the row would
  // just run on.
  auto call = [&](const std::string& op) {
    if (op == "Play") source->Play();
    if (op == "Pause") source->Pause();
    if (op == "UnPause") source->UnPause();
    if (op == "Stop") source->Stop();
    if (op == "Seek 4") source->time(4);
    if (op == "Seek -1") source->time(-1);
    if (op == "Seek 99") source->time(99);
  };
  // Play goes on from 1 after a pause but starts over when already playing. A seek to 4 while
  // stopped is kept for the next Play, and seeks outside the 10 s clip are held to 0 and 10.
  const Step steps[] = {
      {"Play", 1, 1, true},       {"Pause", 1, 1, false},   {"Pause", 0, 1, false},
      {"Play", 0.5, 1.5, true},   {"Pause", 0, 1.5, false}, {"UnPause", 0.5, 2, true},
      {"Play", 0.5, 0.5, true}, // playing: starts over
      {"Seek 4", 0.5, 4.5, true}, {"Stop", 1, 0, false},    {"Seek 4", 0, 4, false},
      {"Play", 0.5, 4.5, true},   {"Seek -1", 0, 0, true},  {"Seek 99", 0, 10, true},
  };
  for (const Step& s : steps) {
    call(s.what);
    seconds(s.run);
    EXPECT_NEAR(source->time(), s.time, 1e-9) << s.what;
    EXPECT_EQ(source->isPlaying(), s.playing) << s.what;
  }
}

TEST_F(AudioTest, ClipThatIsNotLoopingStopsAtItsEndAndRewinds) {
  source->clip(Silence("jingle", 0.5));
  source->Play();
  seconds(0.4);
  EXPECT_TRUE(source->isPlaying());
  // 0.6 s in total, past the 0.5 s clip. The position must return to 0 and the device voice must
  // be given back.
  seconds(0.2);
  EXPECT_FALSE(source->isPlaying());
  EXPECT_EQ(source->time(), 0.0);
  EXPECT_EQ(null->liveVoices(), 0);
}

TEST_F(AudioTest, LoopingClipWrapsAndKeepsOneVoice) {
  source->clip(Silence("menu", 2));
  source->loop(true);
  source->Play();
  // 5.5 s is two full passes of 2 s plus 1.5 s.
  seconds(5.5);
  EXPECT_NEAR(source->time(), 1.5, 1e-9);
  EXPECT_TRUE(source->isPlaying());
  EXPECT_EQ(null->liveVoices(), 1);
  EXPECT_EQ(null->startCount(), 1) << "the device loops it; the game does not restart it";
}

TEST_F(AudioTest, RewindForTheContinueNeverGoesBeforeTheStart) {
  // The respawn moves the music back 2.7 s and plays: at 1.5 s it starts over, at 60 s 57.3.
  const double cases[][2] = {{1.5, 0.0}, {60.0, 57.3}, {2.7, 0.0}};
  for (const auto& k : cases) {
    // Changing the clip stops the source and puts its position at 0, so each case begins from the
    // start.
    source->clip(nullptr);
    source->clip(Silence("stage", 120));
    source->Play();
    seconds(k[0]);
    source->Pause();
    // 1.5 - 2.7 is negative and must be held to 0, while 60 - 2.7 gives 57.3. The seek is made
    // while paused, and Play then carries on from there.
    source->time(source->time() - 2.7);
    source->Play();
    EXPECT_NEAR(source->time(), k[1], 1e-6) << k[0];
    // The start count doubles as the id of the voice started last, the one for this case's clip.
    const auto* v = null->voice(static_cast<int>(null->startCount()));
    ASSERT_NE(v, nullptr);
    EXPECT_FALSE(v->paused);
    EXPECT_NEAR(v->seekedTo, k[1], 1e-6) << "the device is told where the game seeked";
  }
}

TEST_F(AudioTest, OneShotsOverlapAreRecordedAndEndOnTheirOwn) {
  auto click = Silence("Click", 0.1);
  auto jump = Silence("Jump", 0.3);
  source->volume(0.7f);
  // No clip is set on the source, so isPlaying is true below because of the one-shots alone.
  source->PlayOneShot(click);
  source->PlayOneShot(jump, 0.5f);
  EXPECT_TRUE(source->isPlaying());
  EXPECT_EQ(source->oneShotCount(), 2);
  const auto shots = null->oneShots();
  ASSERT_EQ(shots.size(), 2u);
  EXPECT_EQ(shots[0].clip->name(), "Click");
  EXPECT_FLOAT_EQ(shots[0].volume, 0.7f);
  EXPECT_EQ(shots[1].clip->name(), "Jump");
  // The shot's own volume is multiplied with the source's: 0.7 x 0.5 = 0.35.
  EXPECT_FLOAT_EQ(shots[1].volume, 0.35f);
  // The 0.1 s click is over and the 0.3 s jump still sounds; after another 0.2 s both are done.
  seconds(0.2);
  EXPECT_EQ(source->oneShotCount(), 1);
  seconds(0.2);
  EXPECT_FALSE(source->isPlaying());
  EXPECT_EQ(null->liveVoices(), 0);
}

TEST_F(AudioTest, OneShotsIgnorePauseAndStopEndsThem) {
  source->clip(Silence("stage", 10));
  source->Play();
  source->PlayOneShot(Silence("roll", 1));
  source->Pause();
  EXPECT_TRUE(source->isPlaying()) << "the one-shot still sounds";
  source->Stop();
  EXPECT_FALSE(source->isPlaying());
  EXPECT_EQ(source->oneShotCount(), 0);
  EXPECT_EQ(null->liveVoices(), 0);
}

TEST_F(AudioTest, TooManyOneShotsDropTheOldest) {
  auto c = Silence("Click", 1);
  // Starts three more than the limit. The source's count and the device's voices must both stop at
  // it, so a dropped shot has to release its voice as well.
  for (int i = 0; i < AudioSource::kMaxOneShots + 3; ++i) {
    source->PlayOneShot(c);
    frames(1);
  }
  EXPECT_EQ(source->oneShotCount(), AudioSource::kMaxOneShots);
  EXPECT_EQ(null->liveVoices(), AudioSource::kMaxOneShots);
}

TEST_F(AudioTest, VolumeAndMuteReachTheDeviceWhilePositionsGoOn) {
  source->clip(Silence("stage", 10));
  source->Play();
  const int id = static_cast<int>(null->startCount());
  source->volume(0.0f);
  EXPECT_FLOAT_EQ(null->voice(id)->volume, 0.0f);
  // Held to 1, the top of the range, both in the source and on the device.
  source->volume(2.0f);
  EXPECT_FLOAT_EQ(source->volume(), 1.0f);
  // Muting sends 0 to the device but keeps the source's volume, so unmuting can bring back 1.
  source->mute(true);
  EXPECT_FLOAT_EQ(null->voice(id)->volume, 0.0f);
  seconds(1);
  EXPECT_NEAR(source->time(), 1.0, 1e-9);
  source->mute(false);
  EXPECT_FLOAT_EQ(null->voice(id)->volume, 1.0f);
}

TEST_F(AudioTest, ChangingTheClipStopsAndSwitchingOffStops) {
  source->clip(Silence("a", 10));
  source->Play();
  seconds(1);
  source->clip(Silence("b", 10));
  EXPECT_FALSE(source->isPlaying());
  EXPECT_EQ(source->time(), 0.0);
  source->Play();
  seconds(1);
  source->gameObject().SetActive(false);
  EXPECT_FALSE(source->isPlaying());
  EXPECT_EQ(null->liveVoices(), 0);
}

TEST_F(AudioTest, PlayOnAwakeStartsWhenTheObjectIsSwitchedOn) {
  auto& o = scene().CreateObject("bg");
  o.SetActive(false);
  auto& s = o.AddComponent<AudioSource>();
  s.clip(Silence("menu", 3));
  // Clip, flag and loop are set while the object is off; switching it on is what starts the music.
  s.playOnAwake(true);
  s.loop(true);
  EXPECT_FALSE(s.isPlaying());
  o.SetActive(true);
  EXPECT_TRUE(s.isPlaying());
}

TEST_F(AudioTest, DeferredClipsRenderOnlyWhenAsked) {
  int renders = 0;
  auto clip = AudioClip::Deferred("music", 4410, [&renders] {
    ++renders;
    return std::vector<float>(std::size_t{4410} * 2, 0.25f);
  });
  EXPECT_NEAR(clip->length(), 0.1f, 1e-6f);
  source->clip(clip);
  source->Play();
  seconds(0.2);
  // The clip has played past its 0.1 s end by now, so length and position must come from the frame
  // count alone.
  EXPECT_EQ(renders, 0) << "headless play never needs the samples";
  // 4410 frames x 2 channels = 8820 values. The second call must reuse the first result, which the
  // render count of 1 proves.
  EXPECT_EQ(clip->samples().size(), 8820u);
  EXPECT_EQ(clip->samples().size(), 8820u);
  EXPECT_EQ(renders, 1);
}

TEST_F(AudioTest, ClipLibraryFindsByExactName) {
  auto& m = runtime->Module<tl::AudioModule>();
  m.AddClip(Silence("Click", 0.1));
  m.AddClip(Silence("roll", 0.2));
  EXPECT_EQ(m.FindClip("Click")->name(), "Click");
  EXPECT_EQ(m.FindClip("click"), nullptr);
  // Adding a clip under a name already taken replaces the old one: the length found is 0.5 s and
  // no longer 0.2 s.
  m.AddClip(Silence("roll", 0.5));
  EXPECT_NEAR(m.FindClip("roll")->length(), 0.5f, 1e-6f);
}

// Swaps the device while one source plays and another is paused. The new device must get both, at
// their current positions and with the loop and pause states they had.
TEST_F(AudioTest, NewBackendTakesOverWhatPlaysWhereItIs) {
  source->clip(Silence("stage", 10));
  source->loop(true);
  source->Play();
  auto& fx = scene().CreateObject("fx").AddComponent<AudioSource>();
  fx.clip(Silence("paused", 10));
  fx.Play();
  seconds(1);
  fx.Pause();
  auto& module = runtime->Module<tl::AudioModule>();
  module.setBackend(std::make_unique<tl::NullAudioBackend>());
  // Fetched again, because the fixture's pointer still refers to the backend taken in SetUp.
  tl::NullAudioBackend* device = module.nullBackend();
  ASSERT_NE(device, nullptr);
  const auto starts = device->starts();
  ASSERT_EQ(starts.size(), 2u);
  EXPECT_EQ(starts[0].clip->name(), "stage");
  EXPECT_NEAR(starts[0].from, 1.0, 1e-9);
  EXPECT_TRUE(starts[0].loop);
  EXPECT_TRUE(device->voice(2)->paused) << "a paused source stays paused on the new device";
  // After the swap the playing source moves on from 1 to 2 s and the paused one stays at 1.
  seconds(1);
  EXPECT_NEAR(source->time(), 2.0, 1e-9);
  EXPECT_NEAR(fx.time(), 1.0, 1e-9);
}

} // namespace
