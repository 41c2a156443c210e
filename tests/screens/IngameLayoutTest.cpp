// The play scene's screens as a player reads them in a portrait phone screen: the HUD's
// pieces clear of each other, and every caption inside its button on the pause menu, the
// continue box and the result panel. Measured on the draw list of the real "gameplay" scene.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "../play/GameplayFixture.h"
#include "platform/physics/Physics.h"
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

  // A death with rows behind the cube offers the continue.
  ObstacleGenerator::ObjCount = 5;
  tl::GameObject& block = scene().CreateObject("TestObstacle");
  block.setTag("Obstacle");
  block.transform().setPosition(player->transform().position() + tl::Vec3(0, 0, 1));
  auto& box = block.AddComponent<tl::BoxCollider>();
  box.size = {2, 2, 2};
  box.isTrigger = true;
  seconds(1);
  ASSERT_TRUE(shown(ui->continueScreen));
  EXPECT_EQ(CaptionsThatDoNotFit(), std::vector<std::string>{}) << "continue";
  ASSERT_TRUE(click("GoToResultBtn"));
  seconds(1);
  ASSERT_TRUE(shown(ui->GameEndMenuParent));
  EXPECT_EQ(CaptionsThatDoNotFit(), std::vector<std::string>{}) << "result";
}

} // namespace
