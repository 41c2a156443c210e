// The play scene's screens as a player sees them in a window, under Xvfb with Mesa when
// there is no display of our own: the HUD of a run, the pause menu, the continue box, the
// reward box before and after its tap, and the result panel. Each picture must show its
// panel's own colours where the panel stands. With TRILANE_SHOT_DIR set the pictures are
// also kept there to look at. Without a display the test skips.
#if TRILANE_HAS_WINDOW
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/Script.h"
#include "platform/gl/TtfGlyphRasterizer.h"
#include "platform/physics/Physics.h"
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

class IngameScreensWindow : public testing_support::WindowedRuntimeTest {
protected:
  void SetUp() override {
    WindowedRuntimeTest::SetUp();
    if (IsSkipped()) return;
    runtime->Module<tl::UiOverlayPainter>().setRasterizer(std::make_unique<tl::TtfGlyphRasterizer>());
    scenes::RegisterAll(*runtime);
    runtime->settings().SetInt("tutorials", 1);
    runtime->services().device.reachabilityOverride = tl::NetworkReachability::ReachableViaLocalAreaNetwork;
    PlayerSelection::PlayerIndex = 0;
    ASSERT_TRUE(runtime->LoadScene("gameplay"));
    frames(1);
    ui = runtime->FindObjectOfType<IngameUIControl>();
    player = runtime->FindObjectOfType<PlayerController>();
    ASSERT_NE(ui, nullptr);
  }
  bool click(const std::string& name) {
    app::ScriptPlayer replay(app::ParseScript("0 click " + name + "\n").events);
    if (replay.feed(*runtime, 0) == app::ScriptPlayer::Status::MissingControl) return false;
    frames(1);
    return true;
  }
  IngameUIControl* ui = nullptr;
  PlayerController* player = nullptr;
};

TEST_F(IngameScreensWindow, HudPauseAndContinueBoxShowTheirPanels) {
  seconds(1.5);
  const Picture hud = shoot("hud");
  EXPECT_GT(hud.share(kDiamondBlue, 0.0, 0.0, 0.2, 0.1), 0.01) << "the diamond mark, top left";

  ASSERT_TRUE(click("Pause"));
  seconds(0.4);
  const Picture pause = shoot("pause");
  EXPECT_GT(pause.share(kGreen, 0.2, 0.3, 0.8, 0.6), 0.05) << "the resume button";
  ASSERT_TRUE(click("Resume"));

  ObstacleGenerator::ObjCount = 5;
  tl::GameObject& block = scene().CreateObject("Block");
  block.setTag("Obstacle");
  block.transform().setPosition(player->transform().position() + tl::Vec3(0, 0, 1));
  auto& box = block.AddComponent<tl::BoxCollider>();
  box.size = {2, 2, 2};
  box.isTrigger = true;
  seconds(1.5);
  ASSERT_TRUE(ui->continueScreen->activeSelf());
  const Picture offer = shoot("continue");
  EXPECT_GT(offer.share(kGold, 0.3, 0.3, 0.7, 0.5), 0.1) << "the gold play badge";
  EXPECT_GT(offer.share(kGreen, 0.2, 0.55, 0.8, 0.75), 0.05) << "the continue button";
}

TEST_F(IngameScreensWindow, RewardBoxAndResultPanelShowTheirPanels) {
  player->CurrentState = PlayerState::EndPoint;
  seconds(0.6);
  const Picture clear = shoot("stageclear");
  EXPECT_GT(clear.share(kGold, 0.05, 0.1, 0.95, 0.4), 0.05) << "the stage-clear ribbon";
  seconds(1.0);
  ASSERT_TRUE(ui->randomBoxParent->activeSelf());
  const Picture box = shoot("rewardbox");
  EXPECT_GT(box.share(kGold, 0.3, 0.35, 0.7, 0.6), 0.2) << "the gift";
  ASSERT_TRUE(click("TapBox"));
  seconds(0.8);
  const Picture prize = shoot("prize");
  EXPECT_LT(prize.share(kGold, 0.3, 0.45, 0.7, 0.6), 0.2) << "the gift is gone";
  EXPECT_GT(prize.share(kGreen, 0.2, 0.7, 0.8, 0.85), 0.05) << "the collect button";
  ASSERT_TRUE(click("Collect"));
  seconds(0.6);
  const Picture result = shoot("result");
  EXPECT_GT(result.share(kGold, 0.1, 0.1, 0.9, 0.25), 0.02) << "the gold title";
  EXPECT_GT(result.share(kCard, 0.1, 0.3, 0.9, 0.7), 0.2) << "the result card";
}

} // namespace
#endif
