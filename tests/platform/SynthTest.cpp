/*
 * Checks sound generation from single values up to whole renders: note pitch and envelope level
 * against known numbers, raw waves for range and offset, then a looped song and a list of shots
 * rendered to buffers. A rendered buffer holds two samples per frame, interleaved, so its size is
 * twice the frame count and one channel is read at every second index.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/audio/Synth.h"

namespace {

using namespace tl::synth;

TEST(Synth, NotesAreEqualTempered) {
  EXPECT_NEAR(NoteFrequency(69), 440.0f, 1e-3f);
  EXPECT_NEAR(NoteFrequency(81), 880.0f, 1e-3f);
  // Note 60 lies nine semitones below 69: 440 * 2^(-9/12) = 261.626.
  EXPECT_NEAR(NoteFrequency(60), 261.626f, 1e-2f);
}

TEST(Synth, EnvelopeRisesHoldsAndFalls) {
  const Envelope e{0.1f, 0.1f, 0.5f, 0.2f};
  struct Case {
    double t, gate;
    float level;
  };
  // With the gate at 1 s, t = 1.1 is halfway through the 0.2 s release. The level there is 0.125,
  // a quarter of the held 0.5, so the release falls with the square of the time left and not in a
  // straight line.
  const Case cases[] = {{0, 1, 0},      {0.05, 1, 0.5f},  {0.1, 1, 1}, {0.15, 1, 0.75f},   {0.5, 1, 0.5f},
                        {1.0, 1, 0.5f}, {1.1, 1, 0.125f}, {1.2, 1, 0}, {0.05, 0.05, 0.5f}, {-1, 1, 0}};
  for (const Case& c : cases)
    EXPECT_NEAR(e.at(c.t, c.gate), c.level, 1e-4f) << c.t << " gate " << c.gate;
}

TEST(Synth, BandLimitedWavesStayInRangeAndCentred) {
  for (Wave w : {Wave::Sine, Wave::Triangle, Wave::Saw, Wave::Square}) {
    // The step is in cycles per sample. One second holds 1760 whole cycles, so a centred wave
    // averages out to about zero.
    const double step = 1760.0 / kRate;
    double sum = 0, phase = 0;
    float most = 0;
    for (int i = 0; i < kRate; ++i) {
      phase += step;
      const float v = Oscillate(w, phase, step);
      sum += v;
      most = std::max(most, std::fabs(v));
    }
    EXPECT_LE(most, 1.25f) << static_cast<int>(w);
    EXPECT_NEAR(sum / kRate, 0.0, 0.02) << static_cast<int>(w);
  }
}

Song PadOverTheSeam() {
  Song s;
  s.bpm = 120;
  s.beats = 4; // 2 s
  Track pad;
  pad.patch.wave = Wave::Triangle;
  pad.patch.env = {0.01f, 0.1f, 0.8f, 0.5f};
  pad.patch.delaySend = 0.5f;
  pad.patch.reverbSend = 0.5f;
  // At 120 bpm the note starts at 1.5 s and is held to 2 s, so its whole 0.5 s release falls past
  // the loop's end.
  pad.notes = {{3.0, 1.0, 57, 1.0f}}; // the last beat; its release runs past the end
  s.tracks = {pad};
  return s;
}

TEST(Synth, LoopsFoldTheirTailsOntoTheStart) {
  const Song s = PadOverTheSeam();
  EXPECT_EQ(LoopFrames(s), 2 * kRate);
  const auto a = RenderLoop(s);
  ASSERT_EQ(a.size(), static_cast<std::size_t>(4 * kRate));
  // The note's release (0.5 s) sounds at the loop's start: the end runs on into it.
  double start = 0;
  for (int i = 0; i < kRate / 10; ++i)
    start += std::fabs(a[2 * static_cast<std::size_t>(i)]);
  EXPECT_GT(start, 1.0);
  // Compares the first and last samples of the same channel, the two that meet when the loop
  // repeats.
  const float seam = std::fabs(a[0] - a[a.size() - 2]);
  EXPECT_LT(seam, 0.05f);
  float peak = 0;
  for (float v : a) {
    ASSERT_TRUE(std::isfinite(v));
    peak = std::max(peak, std::fabs(v));
  }
  EXPECT_NEAR(peak, s.peak, 1e-3f);
  EXPECT_EQ(RenderLoop(s), a) << "the same song renders the same samples";
}

TEST(Synth, ShotsHaveTheirPromisedLengthAndEndInSilence) {
  Shot kick;
  kick.patch.kind = PatchKind::Kick;
  Shot tone;
  tone.patch.env = {0.005f, 0.1f, 0.5f, 0.1f};
  tone.patch.reverbSend = 0.3f;
  tone.at = 0.1;
  tone.gate = 0.2;
  const std::vector<Shot> shots{kick, tone};
  const auto s = RenderShots(shots, 0.7f);
  EXPECT_EQ(static_cast<long long>(s.size()), 2 * ShotFrames(shots));
  EXPECT_EQ(s[s.size() - 1], 0.0f);
  EXPECT_EQ(s[s.size() - 2], 0.0f);
  float peak = 0;
  for (float v : s)
    peak = std::max(peak, std::fabs(v));
  EXPECT_NEAR(peak, 0.7f, 1e-3f);
}

} // namespace
