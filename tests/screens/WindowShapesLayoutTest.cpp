// Every screen of the menu and the play scene read in five window shapes: a landscape
// 960 x 540, the portrait 540 x 960 and 810 x 1440, and the wider and squarer landscapes of
// 2560 x 1080 and 1280 x 1024. On each, what a player reads (the
// texts and controls over the last dim layer) is big enough, lies wholly on screen, and no
// two texts or two controls a tap reaches lie over each other. Measured on the draw list of
// the real scenes, opened the player's way.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "../play/GameplayFixture.h"
#include "platform/physics/Physics.h"
#include "platform/services/Services.h"
#include "play/ObstacleGenerator.h"
#include "tests/screens/LayoutCheck.h"
#include "tests/screens/MenuFixture.h"

namespace {
using layout_check::CaptionsThatDoNotFit;
using layout_check::ReadingProblems;

struct Shape {
  int w, h;
  // The smallest letters allowed, in window pixels: a phone's body text in a landscape
  // window (the banner's "AD" is the smallest at 540 lines), and what the portrait layout
  // has always given.
  float minTextPx;
};

const Shape kShapes[] = {
    {960, 540, 13.5f}, {540, 960, 15.0f}, {810, 1440, 22.5f}, {1280, 1024, 13.5f}, {2560, 1080, 13.5f}};

std::string ShapeName(const testing::TestParamInfo<Shape>& info) {
  return std::to_string(info.param.w) + "x" + std::to_string(info.param.h);
}

class MenuShapes : public MenuTest, public testing::WithParamInterface<Shape> {
protected:
  void SetUp() override {
    MenuTest::SetUp();
    runtime->setScreenSize(GetParam().w, GetParam().h);
    runtime->services().device.reachabilityOverride = tl::NetworkReachability::ReachableViaLocalAreaNetwork;
  }
  void expectReadable(const std::string& screen) {
    EXPECT_EQ(ReadingProblems(GetParam().minTextPx), std::vector<std::string>{}) << screen;
    EXPECT_EQ(CaptionsThatDoNotFit(), std::vector<std::string>{}) << screen;
  }
};

TEST_P(MenuShapes, TheFaceAndItsPanelsReadWell) {
  openMenu();
  seconds(0.6);
  expectReadable("the main face");
  // The panels, then the game service's achievements and leaderboards.
  for (const char* panel : {"Option", "Missions", "Store", "CreditsBtn", "Achive", "Review"}) {
    ASSERT_TRUE(click(panel)) << panel;
    seconds(0.6);
    expectReadable(panel);
    back();
    seconds(0.6);
  }
  ASSERT_TRUE(click("Store"));
  seconds(0.6);
  ASSERT_TRUE(click("Buy1"));
  seconds(0.6);
  ASSERT_TRUE(runtime->controlLocator("Confirm").has_value());
  expectReadable("the store's confirm sheet");
  back();
  seconds(0.3);
  back();
  seconds(0.6);
  back(); // the exit popup
  seconds(0.4);
  expectReadable("the exit popup");
}

TEST_P(MenuShapes, TheStageSelectionReadsWellOnAnOpenAndALockedCard) {
  openMenu();
  ASSERT_TRUE(click("Play"));
  seconds(0.6);
  expectReadable("an open stage");
  ASSERT_TRUE(click("Next"));
  seconds(0.5);
  ASSERT_TRUE(click("Next")); // the third stage, locked for diamonds on a fresh install
  seconds(0.6);
  ASSERT_TRUE(runtime->controlLocator("GetDiamonds").has_value());
  expectReadable("a locked stage");
  ASSERT_TRUE(click("GetDiamonds"));
  seconds(0.5);
  expectReadable("the not-enough-diamonds popup");
}

TEST_P(MenuShapes, TheStageSelectionReadsWellOutOfHearts) {
  tl::PlayerPrefs::SetInt("playCountHeart", 0);
  openMenu();
  ASSERT_TRUE(click("Play"));
  seconds(0.6);
  ASSERT_TRUE(click("Select"));
  seconds(0.5);
  ASSERT_TRUE(runtime->controlLocator("WatchADForHeart").has_value());
  expectReadable("out of hearts");
}

INSTANTIATE_TEST_SUITE_P(Windows, MenuShapes, testing::ValuesIn(kShapes), ShapeName);

class PlayShapes : public GameplayTest, public testing::WithParamInterface<Shape> {
protected:
  void SetUp() override {
    GameplayTest::SetUp();
    runtime->setScreenSize(GetParam().w, GetParam().h);
  }
  void expectReadable(const std::string& screen) {
    EXPECT_EQ(ReadingProblems(GetParam().minTextPx), std::vector<std::string>{}) << screen;
    EXPECT_EQ(CaptionsThatDoNotFit(), std::vector<std::string>{}) << screen;
  }
};

TEST_P(PlayShapes, TheHudPauseContinueAndResultReadWell) {
  tl::Ads().ShowBanner("house"); // the menu's banner stays on through every run
  loadGameplay(0);
  seconds(1);
  expectReadable("the HUD");
  ASSERT_TRUE(click("Pause"));
  seconds(0.5);
  expectReadable("pause");
  ASSERT_TRUE(click("Resume"));

  dieWithRowsBehind();
  ASSERT_TRUE(shown(ui->continueScreen));
  expectReadable("continue");
  ASSERT_TRUE(click("GoToResultBtn"));
  seconds(1);
  ASSERT_TRUE(shown(ui->GameEndMenuParent));
  expectReadable("the result");
}

TEST_P(PlayShapes, TheContinuesHouseAdAndTheNoVideoNoticeReadWell) {
  loadGameplay(0);
  seconds(1);
  dieWithRowsBehind();
  ASSERT_TRUE(click("WatchADYesBtn"));
  seconds(2.0);
  ASSERT_TRUE(runtime->controlLocator("CloseAd").has_value());
  expectReadable("the house ad");
  ASSERT_TRUE(click("CloseAd"));
  seconds(1);
  ASSERT_TRUE(shown(ui->GameEndMenuParent));
  expectReadable("the result after the ad");
}

TEST_P(PlayShapes, TheLastHeartsPauseAndResultReadWell) {
  runtime->settings().SetInt("playCountHeart", 0); // the last heart went on this run
  loadGameplay(0);
  seconds(1);
  ASSERT_TRUE(click("Pause"));
  seconds(0.5);
  ASSERT_TRUE(click("Restart"));
  frames(2);
  ASSERT_TRUE(shown(ui->noHeartParent));
  expectReadable("pause without hearts");
  ASSERT_TRUE(click("Resume"));
  dieWithRowsBehind();
  ASSERT_TRUE(click("GoToResultBtn"));
  seconds(1);
  ASSERT_TRUE(runtime->controlLocator("WatchADWhenHeartIsZero").has_value());
  expectReadable("the result with the heart video");
}

TEST_P(PlayShapes, TheStageClearTheRewardBoxAndItsPrizeReadWell) {
  loadGameplay(0);
  seconds(1);
  player->CurrentState = PlayerState::EndPoint;
  seconds(0.6);
  expectReadable("stage clear");
  seconds(1.0);
  ASSERT_TRUE(shown(ui->randomBoxParent));
  expectReadable("the reward box");
  ASSERT_TRUE(click("TapBox"));
  seconds(0.8);
  expectReadable("the prize");
}

TEST_P(PlayShapes, TheTutorialReadsWell) {
  runtime->settings().SetInt("tutorials", 0);
  loadGameplay(0);
  seconds(1.5);
  expectReadable("the tutorial's first step");
}

INSTANTIATE_TEST_SUITE_P(Windows, PlayShapes, testing::ValuesIn(kShapes), ShapeName);

} // namespace
