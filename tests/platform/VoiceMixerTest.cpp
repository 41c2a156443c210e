/*
 * Drives a mixer by hand: the tests start voices on ramp clips, pull interleaved stereo frames
 * with Mix and read from the sample values which clip frame was played. Time moves only by the
 * frames asked for, so a stopped or finished voice is counted as gone after a further Mix.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/audio/VoiceMixer.h"

namespace {

using tl::AudioClip;
using tl::VoiceMixer;

// Left = frame index / 1000, right = its negative: every frame says where it came from.
tl::AudioClipPtr Ramp(int frames, int rate = 1000) {
  std::vector<float> s;
  for (int i = 0; i < frames; ++i) {
    s.push_back(static_cast<float>(i) / 1000.0f);
    s.push_back(-static_cast<float>(i) / 1000.0f);
  }
  return AudioClip::FromSamples("ramp", s, 2, rate);
}

std::vector<float> Mix(VoiceMixer& m, int frames) {
  // 99 is a value no ramp here reaches, so a sample the mixer leaves unwritten cannot pass for
  // silence.
  std::vector<float> out(static_cast<std::size_t>(2 * frames), 99.0f);
  m.mix(out.data(), frames);
  return out;
}

// At 1000 Hz the click-free ramp takes 4 frames; these tests read after it.
constexpr int kRamp = 4;

TEST(VoiceMixer, PlaysFromThePositionAndLoopsSeamlessly) {
  VoiceMixer m(1000);
  // 0.05 s is clip frame 50, so output frame 60 is past the loop and must hold (50 + 60) % 100 =
  // 10, that is 0.010.
  const int looped = m.start({Ramp(100), 0.05, true, 1.0f, false});
  ASSERT_GT(looped, 0);
  const auto out = Mix(m, 300);
  for (int i = kRamp; i < 300; ++i)
    EXPECT_NEAR(out[static_cast<std::size_t>(2 * i)], static_cast<float>((50 + i) % 100) / 1000.0f, 1e-6f)
        << i;
  EXPECT_EQ(m.voiceCount(), 1);
  m.stop(looped);
  Mix(m, 10);
  EXPECT_EQ(m.voiceCount(), 0);
}

TEST(VoiceMixer, SeekPauseAndResumeKeepThePlace) {
  VoiceMixer m(1000);
  const int id = m.start({Ramp(1000), 0.0, false, 1.0f, false});
  Mix(m, 100);
  m.seek(id, 0.5);
  auto out = Mix(m, 10);
  // Read at the first sample, without waiting for kRamp: a seek jumps at once.
  EXPECT_NEAR(out[0], 0.5f, 1e-6f);
  m.setPaused(id, true);
  out = Mix(m, 50); // fades out within the ramp, then holds
  EXPECT_EQ(out[2 * std::size_t{40}], 0.0f);
  m.setPaused(id, false);
  out = Mix(m, 20);
  // The pause began at clip frame 510, so ten frames after resuming the value is 0.520 plus the
  // few frames the fade used.
  const float resumed = out[2 * std::size_t{10}];
  EXPECT_GT(resumed, 0.51f);
  EXPECT_LT(resumed, 0.53f) << "a pause holds the position (the fade-out takes only a few frames)";
}

TEST(VoiceMixer, VoicesThatEndLeaveAndVolumeScales) {
  VoiceMixer m(1000);
  const int id = m.start({Ramp(50), 0.0, false, 0.5f, true});
  auto out = Mix(m, 40);
  EXPECT_NEAR(out[2 * std::size_t{20}], 0.5f * 0.02f, 1e-6f);
  EXPECT_NEAR(out[2 * std::size_t{20} + 1], -0.5f * 0.02f, 1e-6f);
  m.setVolume(id, 1.0f);
  // Ten of the clip's 50 frames are left, so these 20 run past its end.
  Mix(m, 20);
  EXPECT_EQ(m.voiceCount(), 0);
  m.stop(id); // ended: nothing to do
  m.setVolume(id, 0.3f);
}

TEST(VoiceMixer, ResamplesClipsOfAnotherRate) {
  VoiceMixer m(2000);
  m.start({Ramp(100, 1000), 0.0, false, 1.0f, false});
  const auto out = Mix(m, 100);
  // Each output frame moves half a clip frame, so frame 21 lies at 10.5.
  EXPECT_NEAR(out[2 * std::size_t{21}], 0.0105f, 1e-6f) << "halfway between frames 10 and 11";
}

TEST(VoiceMixer, StartsBeyondTheLimitDropAnOldShotButNeverTheMusic) {
  VoiceMixer m(1000);
  const int music = m.start({Ramp(100), 0.0, true, 1.0f, false});
  // With the music this makes kMaxVoices + 6 starts, so six shots have to give way.
  for (int i = 0; i < VoiceMixer::kMaxVoices + 5; ++i)
    m.start({Ramp(100), 0.0, false, 1.0f, true});
  EXPECT_EQ(m.voiceCount(), VoiceMixer::kMaxVoices);
  m.stop(music);
  Mix(m, 10);
  EXPECT_EQ(m.voiceCount(), VoiceMixer::kMaxVoices - 1) << "the music was still there to stop";
}

} // namespace
