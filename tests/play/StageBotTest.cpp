// The course is fair: a bot playing through the same swipes a player makes clears every
// stage with every diamond.
#include "support/StageBot.h"
#include "play/GameplayFixture.h"
#include "play/ObstacleOrderByIndex.h"
#include "play/ProgressCheckCounter.h"
#include "screens/GameEndMenu.h"

class StageBotTest : public GameplayTest, public ::testing::WithParamInterface<int> {};

TEST_P(StageBotTest, ClearsTheStageWithEveryDiamond) {
  const int stage = GetParam();
  loadGameplay(stage);
  testing_support::StageBot bot(*runtime);
  const testing_support::StageRun run = bot.run();
  EXPECT_TRUE(run.perfect()) << run.line(stage);
  EXPECT_GT(run.totalDiamonds, 0);
  // The last checkpoint ended the stage, before the spawner's end step could cut the
  // course short: the course is laid out so that every row can be reached.
  EXPECT_EQ(ProgressCheckCounter::progressCount, ObstacleOrderByIndex::currentInGameProgressLength);
  EXPECT_FALSE(GameEndMenu::isOverGenerate);
}

TEST(StageRunLine, SaysHowTheRunWent) {
  testing_support::StageRun run;
  run.cleared = true;
  run.diamonds = 150;
  run.totalDiamonds = 151;
  run.gameTime = 117.04;
  EXPECT_EQ(run.line(0), "stage 0: cleared, diamonds 150/151, game time 117.0 s");
  EXPECT_FALSE(run.perfect());
  run.cleared = false;
  run.diedAtRow = 42;
  EXPECT_EQ(run.line(3), "stage 3: died at row 42");
}

INSTANTIATE_TEST_SUITE_P(AllStages, StageBotTest, ::testing::Range(0, 10));
