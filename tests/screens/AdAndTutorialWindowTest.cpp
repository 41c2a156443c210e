// The ad overlay and the first-run tutorial's hints as a player sees them in a window,
// under Xvfb with Mesa when there is no display of our own. Each picture must show its own
// colours where they stand. With TRILANE_SHOT_DIR set the pictures are also kept there to
// look at. Without a display the test skips.
#if TRILANE_HAS_WINDOW
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/Script.h"
#include "platform/gl/PngWriter.h"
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

struct Picture {
  int w = 0, h = 0;
  std::vector<std::uint8_t> px;
  // Share of the pixels near c within the fractions [x0, x1) x [y0, y1) of the picture.
  double share(tl::Color c, double x0, double y0, double x1, double y1, int tolerance = 36) const {
    int n = 0, all = 0;
    for (int y = static_cast<int>(y0 * h); y < static_cast<int>(y1 * h); ++y)
      for (int x = static_cast<int>(x0 * w); x < static_cast<int>(x1 * w); ++x, ++all) {
        const std::uint8_t* p =
            &px[(static_cast<std::size_t>(y) * static_cast<std::size_t>(w) + static_cast<std::size_t>(x)) *
                4];
        if (std::abs(static_cast<float>(p[0]) - c.r * 255) < static_cast<float>(tolerance) &&
            std::abs(static_cast<float>(p[1]) - c.g * 255) < static_cast<float>(tolerance) &&
            std::abs(static_cast<float>(p[2]) - c.b * 255) < static_cast<float>(tolerance))
          ++n;
      }
    return all ? static_cast<double>(n) / all : 0.0;
  }
};

class AdAndTutorialWindow : public testing_support::WindowedRuntimeTest {
protected:
  void open(int tutorials) {
    runtime->Module<tl::UiOverlayPainter>().setRasterizer(std::make_unique<tl::TtfGlyphRasterizer>());
    scenes::RegisterAll(*runtime);
    runtime->settings().SetInt("tutorials", tutorials);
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
  Picture shoot(const std::string& name) {
    const std::string png = dir.path() + "/" + name + ".png";
    renderer().RequestScreenshot(png);
    frames(1);
    Picture p;
    std::string error;
    EXPECT_TRUE(tl::ReadPng(png, p.w, p.h, p.px, error)) << error;
    if (const char* keep = std::getenv("TRILANE_SHOT_DIR"))
      std::filesystem::copy_file(png, std::string(keep) + "/" + name + ".png",
                                 std::filesystem::copy_options::overwrite_existing);
    return p;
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

} // namespace
#endif
