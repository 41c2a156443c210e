/*
 * Checks the sound manager inside a loaded gameplay scene: which clips exist, which source an
 * effect lands on, how stored switches become volumes, and which music a stage plays. Each test
 * loads the scene before touching the manager, which is reached through a static handle. Loading
 * applies the stage index and the stored switches, so a test that wants them applied that way sets
 * them first. After that the tests call the manager by hand and read the outcome from its music
 * source and its effect sources.
 */
#include <string>
#include <vector>

#include "data/StageTable.h"
#include "platform/audio/Audio.h"
#include "platform/physics/Physics.h"
#include "play/SoundManager.h"
#include "tests/play/GameplayFixture.h"

namespace {

class SoundTest : public GameplayTest {
protected:
  SoundManager& sound() { return *SoundManager::Static; }
  tl::AudioSource& music() { return *sound().bgSound; }
  tl::AudioSource& fx(int i) { return *sound().audioSources[static_cast<std::size_t>(i)]; }
};

TEST_F(SoundTest, SceneListsEveryClipTheGameAsksFor) {
  loadGameplay();
  for (const char* name : {"Click", "Next", "Launch", "NoHeart", "GameOver", "Jump", "roll"}) {
    const auto it = std::find(sound().ClipsName.begin(), sound().ClipsName.end(), name);
    ASSERT_NE(it, sound().ClipsName.end()) << name;
    // ClipsName and Clips run in parallel, so the position of a name is the index of its clip. The
    // assertion above keeps a missing name from indexing one past the end.
    EXPECT_TRUE(sound().Clips[static_cast<std::size_t>(it - sound().ClipsName.begin())]) << name;
  }
  for (const auto& clip : sound().BgmClips)
    EXPECT_TRUE(clip);
}

TEST_F(SoundTest, EffectPlaysByExactNameOnTheFirstFreeSource) {
  loadGameplay();
  sound().playSoundFromName("Jump");
  EXPECT_EQ(fx(0).oneShotCount(), 1);
  // Source 0 is busy: both further effects go to source 1 and overlap there.
  sound().playSoundFromName("Click");
  sound().playSoundFromName("roll");
  EXPECT_EQ(fx(0).oneShotCount(), 1);
  EXPECT_EQ(fx(1).oneShotCount(), 2);
  // Letter case counts; unknown names play nothing.
  sound().playSoundFromName("jump");
  sound().playSoundFromName("Roll");
  sound().playSoundFromName("");
  // The counts stay at 1 + 2 = 3 from the calls above, so none of the three unmatched names, the
  // empty one included, started anything.
  EXPECT_EQ(fx(0).oneShotCount() + fx(1).oneShotCount(), 3);
}

struct SwitchCase {
  const char* name;
  // 0 switches on and 1 switches off; another value, such as 2, changes nothing.
  int musicSwitch, soundSwitch;
  float musicVolume, fxVolume; // -1: as the scene set it
};

class SwitchTable : public SoundTest, public ::testing::WithParamInterface<SwitchCase> {};

TEST_P(SwitchTable, StoredSwitchesBecomeVolumes) {
  const SwitchCase& c = GetParam();
  // Stored before the scene loads, since this test never calls the enabling methods itself and
  // relies on loading to read the switches.
  runtime->settings().SetInt("musicOnOff", c.musicSwitch);
  runtime->settings().SetInt("soundOnOff", c.soundSwitch);
  loadGameplay();
  EXPECT_FLOAT_EQ(music().volume(), c.musicVolume);
  EXPECT_FLOAT_EQ(fx(0).volume(), c.fxVolume);
  EXPECT_FLOAT_EQ(fx(1).volume(), c.fxVolume);
  // A switched-off effect still plays, silently.
  sound().playSoundFromName("Click");
  EXPECT_TRUE(fx(0).isPlaying());
  EXPECT_TRUE(music().isPlaying());
}

// A switched-on effect gets 0.7 while an untouched one keeps 1.0, so the third row tells the two
// apart for effects.
INSTANTIATE_TEST_SUITE_P(Switches, SwitchTable,
                         ::testing::Values(SwitchCase{"BothOn", 0, 0, 1.0f, 0.7f},
                                           SwitchCase{"BothOff", 1, 1, 0.0f, 0.0f},
                                           // Unknown values keep the scene's volumes.
                                           SwitchCase{"Unknown", 2, 2, 1.0f, 1.0f}),
                         [](const auto& testCase) { return std::string(testCase.param.name); });

// The table's unknown row starts from the scene's own volumes, which a switched-on music
// would also give; here the volumes start off, so leaving them alone shows.
TEST_F(SoundTest, AnUnknownSwitchLeavesTheVolumesAsTheyAre) {
  runtime->settings().SetInt("musicOnOff", 1);
  runtime->settings().SetInt("soundOnOff", 1);
  loadGameplay();
  ASSERT_FLOAT_EQ(music().volume(), 0.0f);
  ASSERT_FLOAT_EQ(fx(0).volume(), 0.0f);
  runtime->settings().SetInt("musicOnOff", 2);
  runtime->settings().SetInt("soundOnOff", 2);
  // The scene has already loaded with both switches off, so the methods are called again by hand
  // to read the new value 2.
  sound().EnableMusic();
  sound().EnableSound();
  EXPECT_FLOAT_EQ(music().volume(), 0.0f);
  EXPECT_FLOAT_EQ(fx(0).volume(), 0.0f);
  EXPECT_FLOAT_EQ(fx(1).volume(), 0.0f);
}

struct MusicCase {
  int stage;
  // Index into BgmClips; for example stage 3 expects entry 2 and stage 8 goes back to entry 1.
  int entry;
};

class StageMusic : public SoundTest, public ::testing::WithParamInterface<MusicCase> {};

TEST_P(StageMusic, StagePicksItsMusicAndPlaysItFromTheStart) {
  loadGameplay(GetParam().stage);
  EXPECT_EQ(music().clip(), sound().BgmClips[static_cast<std::size_t>(GetParam().entry)]);
  EXPECT_TRUE(music().isPlaying());
  EXPECT_LT(music().time(), 0.1);
}

INSTANTIATE_TEST_SUITE_P(Stages, StageMusic,
                         ::testing::Values(MusicCase{0, 1}, MusicCase{3, 2}, MusicCase{4, 2}, MusicCase{7, 2},
                                           MusicCase{8, 1}, MusicCase{9, 1}),
                         [](const auto& testCase) { return "Stage" + std::to_string(testCase.param.stage); });

TEST_F(SoundTest, StageIndexOutsideTheTableLeavesTheMusicAlone) {
  loadGameplay();
  const auto clip = music().clip();
  // Set after loading, so the scene itself comes up normally; kStageCount is the first index past
  // the table.
  PlayerSelection::PlayerIndex = kStageCount;
  sound().MainMeneSound();
  EXPECT_EQ(music().clip(), clip);
}

TEST_F(SoundTest, ContinueRewindsTheMusicByTwoPointSevenSeconds) {
  loadGameplay();
  sound().StopBgSound();
  EXPECT_TRUE(music().isPaused());
  // The stage loop is about 31 s long; 20 s into it the music goes back to 17.3 s.
  ASSERT_GT(music().clip()->length(), 25.0f);
  music().time(20.0);
  sound().StartBgSound();
  EXPECT_NEAR(music().time(), 17.3, 1e-6);
  EXPECT_TRUE(music().isPlaying());
  EXPECT_FALSE(music().isPaused());

  sound().StopBgSound();
  // 1.5 - 2.7 would be below zero, so the rewind stops at the start of the clip.
  music().time(1.5);
  sound().StartBgSound();
  EXPECT_DOUBLE_EQ(music().time(), 0.0);
  EXPECT_TRUE(music().isPlaying());

  // Already resumed by the respawn: the rewind still holds.
  music().time(10.0);
  sound().StartBgSound();
  EXPECT_NEAR(music().time(), 7.3, 1e-6);
}

TEST_F(SoundTest, PauseAndResumeKeepThePosition) {
  loadGameplay();
  seconds(2);
  sound().StopBgSound();
  const double at = music().time();
  seconds(1);
  EXPECT_DOUBLE_EQ(music().time(), at);
  // Unlike StartBgSound, this resumes without the 2.7 s rewind.
  sound().PauseAndPlayBgSound();
  EXPECT_DOUBLE_EQ(music().time(), at);
  EXPECT_TRUE(music().isPlaying());
}

TEST_F(SoundTest, CubeEventsAskForTheirClipsByName) {
  loadGameplay();
  player->CallOp("PlayJumpSound");
  player->CallOp("Slide_Roll");
  EXPECT_EQ(fx(0).oneShotCount() + fx(1).oneShotCount(), 2);
}

TEST_F(SoundTest, JumpFlipsTheCubeWithTheJumpSoundAndLandsWithARoll) {
  loadGameplay();
  tl::GameObject& ground = scene().CreateObject("TestGround");
  ground.AddComponent<tl::BoxCollider>().size = {20.0f, 1.0f, 2000.0f};
  // The box is 1 high and centred at -0.5, so its top lies at y 0; along z it runs from -500 to
  // 1500.
  ground.transform().setPosition({0.0f, -0.5f, 500.0f});
  ui->isGameEnd = true;
  seconds(1.5);
  tl::NullAudioBackend* device = runtime->Module<tl::AudioModule>().nullBackend();
  ASSERT_NE(device, nullptr);
  const long long before = device->startCount();
  swipe({0, 100});
  seconds(1.2);
  std::vector<std::string> heard;
  // The null device keeps a list of starts, so the one-shots are picked out of it to get the names
  // of the effects' clips.
  for (const auto& start : device->starts())
    if (start.oneShot) heard.push_back(start.clip->name());
  ASSERT_GT(device->startCount(), before);
  EXPECT_NE(std::find(heard.begin(), heard.end(), "Jump"), heard.end());
  EXPECT_NE(std::find(heard.begin(), heard.end(), "roll"), heard.end());
  EXPECT_LT(player->transform().position().y, 1.0f) << "landed again";
}

} // namespace
