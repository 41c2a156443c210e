/*
 * Checks the game's sound effects and music as clips: that each can be found, how long and loud it
 * is, and how it ends or loops. Tests fetch effects by name and music by entry number, and Measure
 * scans the samples for the two tests that judge loudness. Fetching the same clip twice must give
 * the same object, so those checks compare pointers.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/audio/Audio.h"
#include "platform/audio/Synth.h"
#include "scenes/GameAudio.h"
#include "support/Harness.h"

namespace {

class GameAudio : public testing_support::RuntimeTest {};

struct Level {
  float peak = 0;
  float seam = 0; // the step from the last frame back to the first
  bool finite = true;
};

// The samples are taken as interleaved pairs, so the seam adds the steps of both channels: a last
// frame of (0.2, 0.1) before a first of (0.25, 0.1) gives 0.05. std::max keeps the old peak when v
// is NaN, which is why finite is tracked apart.
Level Measure(const tl::AudioClip& clip) {
  Level l;
  const auto& s = clip.samples();
  for (float v : s) {
    l.finite = l.finite && std::isfinite(v);
    l.peak = std::max(l.peak, std::fabs(v));
  }
  if (s.size() >= 2) l.seam = std::fabs(s[0] - s[s.size() - 2]) + std::fabs(s[1] - s[s.size() - 1]);
  return l;
}

TEST_F(GameAudio, EverySoundTheManagerAsksForExistsByItsExactName) {
  const std::vector<std::string> expected{"Click", "Next", "Launch", "NoHeart", "GameOver", "Jump", "roll"};
  EXPECT_EQ(scenes::GameClipNames(), expected);
  for (const auto& name : expected) {
    const auto clip = scenes::GameClip(name);
    ASSERT_NE(clip, nullptr) << name;
    EXPECT_EQ(clip->name(), name);
    EXPECT_EQ(scenes::GameClip(name), clip) << "made once, then shared";
    EXPECT_EQ(runtime->Module<tl::AudioModule>().FindClip(name), clip);
    EXPECT_GT(clip->length(), 0.03f) << name;
    EXPECT_LT(clip->length(), 1.5f) << name << ": effects stay short";
  }
  // Lookup minds the case: the real names are "Click" and "roll".
  EXPECT_EQ(scenes::GameClip("click"), nullptr);
  EXPECT_EQ(scenes::GameClip("Roll"), nullptr);
  EXPECT_EQ(scenes::GameClip(""), nullptr);
}

TEST_F(GameAudio, EffectsRenderCleanAndEndInSilence) {
  for (const auto& name : scenes::GameClipNames()) {
    const auto clip = scenes::GameClip(name);
    const Level l = Measure(*clip);
    EXPECT_TRUE(l.finite) << name;
    EXPECT_LE(l.peak, 0.8f + 1e-4f) << name;
    EXPECT_GT(l.peak, 0.5f) << name << ": audible";
    const auto& s = clip->samples();
    EXPECT_EQ(s.back(), 0.0f) << name << ": no click at the end";
  }
}

TEST_F(GameAudio, StageMusicTempoPutsACourseGroupOnEverySecondBeat) {
  // The spawn beats of the stages each music plays on.
  struct Case {
    int entry;
    double beat;
  };
  for (const Case c : {Case{scenes::kStageMusicAEntry, 0.96}, Case{scenes::kStageMusicBEntry, 0.9375}}) {
    // Two music beats last one spawn beat: 120 / 0.96 is a tempo of 125, 120 / 0.9375 one of 128.
    EXPECT_NEAR(2 * 60.0 / scenes::GameMusicTempo(c.entry), c.beat, 1e-9) << c.entry;
    const auto clip = scenes::GameMusic(c.entry);
    ASSERT_NE(clip, nullptr);
    const double beats = clip->lengthAsDouble() / c.beat;
    EXPECT_NEAR(beats, std::round(beats), 1e-6) << "a loop lasts whole spawn beats";
    EXPECT_GT(clip->length(), 20.0f);
  }
  EXPECT_EQ(scenes::GameMusic(3), nullptr);
  EXPECT_EQ(scenes::GameMusic(-1), nullptr);
  EXPECT_EQ(scenes::GameMusic(0), scenes::GameMusic(0));
}

TEST_F(GameAudio, MenuMusicLoopsWithoutASeam) {
  const auto clip = scenes::GameMusic(scenes::kMenuMusicEntry);
  // Asked before Measure, which reads the samples and so needs them rendered.
  EXPECT_FALSE(clip->rendered()) << "nothing rendered until a device needs it";
  const Level l = Measure(*clip);
  EXPECT_TRUE(l.finite);
  EXPECT_LE(l.peak, 0.6f);
  EXPECT_LT(l.seam, 0.1f);
}

} // namespace
