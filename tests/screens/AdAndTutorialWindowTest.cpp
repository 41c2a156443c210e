// The ad overlay and the first-run tutorial's hints as a player sees them in a window,
// under Xvfb with Mesa when there is no display of our own. Each picture must show its own
// colours where they stand. With TRILANE_SHOT_DIR set the pictures are also kept there to
// look at. Without a display the test skips.
#if TRILANE_HAS_WINDOW
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/Script.h"
#include "platform/gl/TtfGlyphRasterizer.h"
#include "platform/physics/Physics.h"
#include "platform/services/LocalAdNetwork.h"
#include "platform/services/Services.h"
#include "platform/services/Settings.h"
#include "platform/ui/UiOverlayPainter.h"
#include "play/ObstacleGenerator.h"
#include "play/PlayerController.h"
#include "scenes/Scenes.h"
#include "scenes/UiKit.h"
#include "screens/IngameUIControl.h"
#include "screens/PlayerSelection.h"
#include "support/WindowedRuntimeTest.h"

namespace {

using namespace scenes::palette;

using testing_support::Picture;

// Opens the gameplay scene in a window and drives it by clicks and swipes, then judges pictures by
// how much of a region a colour covers. A test calls open before it uses ui or player, which are
// null until then; regions are given as fractions of the picture.
class AdAndTutorialWindow : public testing_support::WindowedRuntimeTest {
protected:
  // The rasterizer, the settings and the reachability are in place before LoadScene, so the scene
  // starts with them. The tutorial tests pass 0, which lets the tutorial run; the others pass 1.
  void open(int tutorials) {
    runtime->Module<tl::UiOverlayPainter>().setRasterizer(std::make_unique<tl::TtfGlyphRasterizer>());
    scenes::RegisterAll(*runtime);
    runtime->settings().SetInt("tutorials", tutorials);
    // Reports a local network whatever the machine running the test has.
    runtime->services().device.reachabilityOverride = tl::NetworkReachability::ReachableViaLocalAreaNetwork;
    PlayerSelection::PlayerIndex = 0;
    ASSERT_TRUE(runtime->LoadScene("gameplay"));
    frames(1);
    ui = runtime->FindObjectOfType<IngameUIControl>();
    player = runtime->FindObjectOfType<PlayerController>();
    ASSERT_NE(ui, nullptr);
  }
  // Feeds a one-line script due at time 0 to the script player, which looks the control up by
  // name. False means there was no such control; otherwise one frame passes so the click can take
  // effect.
  bool click(const std::string& name) {
    app::ScriptPlayer replay(app::ParseScript("0 click " + name + "\n").events);
    if (replay.feed(*runtime, 0) == app::ScriptPlayer::Status::MissingControl) return false;
    frames(1);
    return true;
  }
  // A swipe of (dx, dy) window pixels, y up, from the middle of the road.
  void swipe(float dx, float dy) {
    // Pointer y grows downwards, so dy is subtracted: swipe(0, 100) goes from y 320 to 220. Down,
    // move and up each get a frame of their own.
    const tl::Vec2 from{135.0f, 320.0f}, to{135.0f + dx, 320.0f - dy};
    runtime->input().queue({tl::InputEvent::Kind::PointerDown, from, {}});
    frames(1);
    runtime->input().queue({tl::InputEvent::Kind::PointerMove, to, {}});
    frames(1);
    runtime->input().queue({tl::InputEvent::Kind::PointerUp, to, {}});
    frames(1);
  }
  IngameUIControl* ui = nullptr;
  PlayerController* player = nullptr;
};

TEST_F(AdAndTutorialWindow, TheContinueAdShowsTheHouseAdFullScreen) {
  if (IsSkipped()) return;
  open(1);
  seconds(1.2);
  ObstacleGenerator::ObjCount = 5;
  tl::GameObject& block = scene().CreateObject("Block");
  block.setTag("Obstacle");
  // One unit ahead, with a box two units long: it reaches from the player's own z to two units
  // beyond, so the run hits it and the offer to watch an ad comes up.
  block.transform().setPosition(player->transform().position() + tl::Vec3(0, 0, 1));
  auto& box = block.AddComponent<tl::BoxCollider>();
  box.size = {2, 2, 2};
  box.isTrigger = true;
  seconds(1.0);
  ASSERT_TRUE(click("WatchADYesBtn"));
  seconds(2.0);
  const Picture ad = shoot("ad_overlay");
  EXPECT_GT(ad.share(kGold, 0.0, 0.0, 1.0, 1.0), 0.02) << "the card's frame, the action and the bar";
  EXPECT_GT(ad.share(tl::Color::Rgb(16, 14, 32), 0.0, 0.85, 1.0, 1.0, 12), 0.3) << "the ad's own backdrop";
  ASSERT_TRUE(click("CloseAd"));
  frames(2);
  EXPECT_TRUE(ui->GameEndMenuParent->activeSelf()) << "closed early: skipped";
}

TEST_F(AdAndTutorialWindow, WithoutAVideoTheNoticeStandsOverTheResultPanel) {
  if (IsSkipped()) return;
  tl::AdBehaviour none;
  ASSERT_TRUE(tl::ParseAdMode("none", none));
  // Put in place before open, so that the scene has a network without videos from the start.
  runtime->services().advertising = std::make_unique<tl::LocalAdNetwork>(none);
  open(1);
  seconds(1.2);
  ObstacleGenerator::ObjCount = 5;
  tl::GameObject& block = scene().CreateObject("Block");
  block.setTag("Obstacle");
  block.transform().setPosition(player->transform().position() + tl::Vec3(0, 0, 1));
  auto& box = block.AddComponent<tl::BoxCollider>();
  box.size = {2, 2, 2};
  box.isTrigger = true;
  seconds(1.0);
  ASSERT_TRUE(click("WatchADYesBtn"));
  // Within the notice's 0.8 s; the second picture comes about 1.1 s after the click, when it must
  // be gone.
  seconds(0.3);
  const Picture notice = shoot("no_video_notice");
  EXPECT_GT(notice.share(kRed, 0.1, 0.0, 0.9, 0.12), 0.005) << "NO VIDEO RIGHT NOW, over the result card";
  seconds(0.8);
  const Picture after = shoot("no_video_gone");
  EXPECT_LT(after.share(kRed, 0.1, 0.0, 0.9, 0.12), 0.001) << "gone after 0.8 s";
}

TEST_F(AdAndTutorialWindow, TheTutorialShowsItsStepCardAndTheGestureHint) {
  if (IsSkipped()) return;
  open(0);
  seconds(1.5);
  const Picture step = shoot("tutorial_left");
  EXPECT_GT(step.share(kGold, 0.1, 0.1, 0.9, 0.3), 0.005) << "the move's name in gold";
  EXPECT_GT(step.share(kGold, 0.1, 0.45, 0.9, 0.65), 0.002) << "the fingertip of the hint";
  ASSERT_TRUE(click("TutorialSkip"));
  seconds(0.3);
  const Picture popup = shoot("tutorial_skip");
  EXPECT_GT(popup.share(kGreen, 0.1, 0.4, 0.9, 0.7), 0.01) << "the skip button";
}

TEST_F(AdAndTutorialWindow, TheTutorialsLaterHintsAndItsClosingMessage) {
  if (IsSkipped()) return;
  open(0);
  seconds(1.0);
  // The window is 270 wide: a third is 90 pixels, a down swipe must pass 18.
  swipe(-50, 0); // short left
  seconds(1.4);
  // 50 pixels is under the third of 90, so it counts as short; the 150 of the later sideways
  // swipes is over it and counts as long. The swipes follow the order of the tutorial's steps,
  // with a wait after each for the next hint.
  swipe(50, 0); // short right
  seconds(1.4);
  const Picture longLeft = shoot("tutorial_long_left");
  EXPECT_GT(longLeft.share(kGold, 0.1, 0.1, 0.9, 0.3), 0.005) << "the move's name";
  swipe(-150, 0);
  seconds(1.4);
  swipe(150, 0);
  seconds(1.4);
  const Picture jump = shoot("tutorial_jump");
  EXPECT_GT(jump.share(kGold, 0.3, 0.3, 0.7, 0.8), 0.002) << "the fingertip on its upward track";
  swipe(0, 100);
  seconds(1.6);
  const Picture split = shoot("tutorial_split");
  EXPECT_GT(split.share(kGold, 0.3, 0.3, 0.7, 0.8), 0.002) << "the fingertip on its downward track";
  // Two downward swipes end the tutorial: the first answers the split hint, the second the step
  // that follows it. Each travels 100 pixels, well past the 18 needed.
  swipe(0, -100);
  seconds(1.4);
  swipe(0, -100);
  seconds(0.8);
  const Picture closing = shoot("tutorial_closing");
  EXPECT_GT(closing.share(kGold, 0.1, 0.38, 0.9, 0.5), 0.005) << "YOU'RE READY! in the middle";
  EXPECT_LT(closing.share(kGold, 0.4, 0.55, 0.6, 0.75), 0.001) << "no fingertip left from the last hint";
}

TEST_F(AdAndTutorialWindow, TheStartCountdownStandsOverTheRoad) {
  if (IsSkipped()) return;
  open(1);
  tl::GameObject* countdown = nullptr;
  // The objects are walked one by one because a search by name sees active objects only, and the
  // countdown is switched on further down.
  runtime->ForEachObject([&](tl::GameObject& o) {
    if (o.name() == "StartCountdown") countdown = &o;
  });
  ASSERT_NE(countdown, nullptr);
  ui->HUD->SetActive(false); // a scene that counts down shows the HUD at its end
  countdown->SetActive(true);
  seconds(0.5);
  const Picture three = shoot("countdown_3");
  EXPECT_GT(three.share(kWhite, 0.25, 0.25, 0.75, 0.75, 20), 0.02) << "the white digit";
  // About 3.5 s after the countdown began, the digits have given way to GO.
  seconds(3.0);
  const Picture go = shoot("countdown_go");
  EXPECT_GT(go.share(kGold, 0.25, 0.25, 0.75, 0.75), 0.02) << "GO in gold";
}

} // namespace
#endif
