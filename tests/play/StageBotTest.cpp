// The course is fair: a bot playing through the same swipes a player makes clears every
// stage with every diamond.
#include "support/StageBot.h"
#include "play/GameplayFixture.h"

class StageBotTest : public GameplayTest, public ::testing::WithParamInterface<int> {};

TEST_P(StageBotTest, ClearsTheStageWithEveryDiamond) {
  const int stage = GetParam();
  loadGameplay(stage);
  testing_support::StageBot bot(*runtime);
  const testing_support::StageRun run = bot.run();
  EXPECT_TRUE(run.perfect()) << run.line(stage);
  EXPECT_GT(run.totalDiamonds, 0);
}

INSTANTIATE_TEST_SUITE_P(AllStages, StageBotTest, ::testing::Range(0, 10));
