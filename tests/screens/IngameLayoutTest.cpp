// The play scene's screens as a player reads them in a portrait phone screen: the HUD's
// pieces clear of each other, and every caption inside its button on the pause menu, the
// continue box and the result panel. Measured on the draw list of the real "gameplay" scene.
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "../play/GameplayFixture.h"
#include "platform/physics/Physics.h"
#include "platform/services/LocalAdNetwork.h"
#include "platform/services/Services.h"
#include "play/ObstacleGenerator.h"
#include "tests/screens/LayoutCheck.h"

namespace {
using layout_check::CaptionsThatDoNotFit;
using layout_check::Overlap;
using layout_check::RectOf;

class IngameLayoutTest : public GameplayTest {};

TEST_F(IngameLayoutTest, TheHudsPiecesStayClearOfEachOther) {
  loadGameplay(0);
  seconds(1);
  const char* pieces[] = {"DiamondsPill", "ProgressPercent", "ProgressSlider", "Pause"};
  for (std::size_t i = 0; i < std::size(pieces); ++i)
    for (std::size_t j = i + 1; j < std::size(pieces); ++j)
      EXPECT_FALSE(Overlap(RectOf(object(pieces[i])), RectOf(object(pieces[j]))))
          << pieces[i] << " and " << pieces[j];
}

TEST_F(IngameLayoutTest, EveryCaptionFitsItsButtonOnThePausedRunTheContinueBoxAndTheResult) {
  loadGameplay(0);
  seconds(1);
  ASSERT_TRUE(click("Pause"));
  frames(30);
  EXPECT_EQ(CaptionsThatDoNotFit(), std::vector<std::string>{}) << "pause";
  ASSERT_TRUE(click("Resume"));

  dieWithRowsBehind();
  ASSERT_TRUE(shown(ui->continueScreen));
  EXPECT_EQ(CaptionsThatDoNotFit(), std::vector<std::string>{}) << "continue";
  ASSERT_TRUE(click("GoToResultBtn"));
  seconds(1);
  ASSERT_TRUE(shown(ui->GameEndMenuParent));
  EXPECT_EQ(CaptionsThatDoNotFit(), std::vector<std::string>{}) << "result";
}

TEST_F(IngameLayoutTest, TheResultsHeartVideoCaptionFitsItsButton) {
  runtime->settings().SetInt("playCountHeart", 0); // the last heart went on this run
  loadGameplay(0);
  seconds(1);
  dieWithRowsBehind();
  ASSERT_TRUE(click("GoToResultBtn"));
  seconds(1);
  ASSERT_TRUE(runtime->controlLocator("WatchADWhenHeartIsZero").has_value());
  EXPECT_EQ(CaptionsThatDoNotFit(), std::vector<std::string>{});
}

TEST_F(IngameLayoutTest, TheNoVideoNoticeStandsClearOfTheBannerAndTheResultCard) {
  tl::AdBehaviour none;
  ASSERT_TRUE(tl::ParseAdMode("none", none));
  runtime->services().advertising = std::make_unique<tl::LocalAdNetwork>(none);
  tl::Ads().ShowBanner("house"); // the menu's banner stays on through every run
  loadGameplay(0);
  seconds(1);
  dieWithRowsBehind();
  ASSERT_TRUE(click("WatchADYesBtn"));
  frames(6);
  tl::GameObject* notice = object("NetworkErrorCard");
  ASSERT_TRUE(shown(notice));
  ASSERT_TRUE(shown(ui->GameEndMenuParent));
  EXPECT_GT(RectOf(object("AdBannerStrip")).h, 0.0f);
  for (const char* other : {"AdBannerStrip", "ResultCard"})
    EXPECT_FALSE(Overlap(RectOf(notice), RectOf(object(other)))) << other;
  // Both lines of the notice lie on screen, on its card.
  for (const char* line : {"NetworkErrorTitle", "NetworkErrorText"}) {
    const tl::UiRect r = RectOf(object(line));
    EXPECT_GE(r.y, 0.0f) << line;
    EXPECT_LE(r.y + r.h, static_cast<float>(runtime->screenHeight())) << line;
  }
}

} // namespace
