// A running stage allocates nothing per frame: the whole test program counts every heap
// allocation, and each frame of a stage played by the bot, once its first seconds are
// behind it, must leave the count where it was. The test stops at the
// first frame that allocates and says when it happened and how big the allocation was.
#include "platform/core/Time.h"
#include "play/GameplayFixture.h"
#include "support/HeapCounter.h"
#include "support/StageBot.h"

namespace {

// By then the spawn chain's one routine has started (its frame is the last thing a run
// makes). Animators are bound when the scene is built and the input queue has room from
// the start, so a piece, burst or panel switched on for the first time later grows nothing.
constexpr double kSettleGameSeconds = 3.0;

class StageAllocationTest : public GameplayTest, public ::testing::WithParamInterface<int> {};

TEST_P(StageAllocationTest, ARunningStageAllocatesNothingPerFrame) {
  const int stage = GetParam();
  loadGameplay(stage);
  testing_support::StageBot bot(*runtime);
  while (!bot.finished() && tl::Time::timeSinceLevelLoad() < kSettleGameSeconds)
    bot.step();
  ASSERT_FALSE(bot.finished()) << "the run ended while it settled";
  long long frames = 0;
  while (!bot.finished() && frames < 60LL * 400) {
    const double at = tl::Time::timeSinceLevelLoad();
    testing_support::HeapWatch watch;
    bot.step();
    ++frames;
    // The frame that clears the stage starts the stage-end screens: not a running frame.
    if (bot.finished()) break;
    if (watch.allocations() != 0) {
      FAIL() << "stage " << stage << " allocated " << watch.allocations() << " times in the frame at " << at
             << " s of game time; the first was " << watch.firstSize() << " bytes, asked for at "
             << watch.firstCaller();
    }
  }
  EXPECT_TRUE(bot.result().perfect()) << bot.result().line(stage);
  EXPECT_GT(frames, 60 * 25) << "the run was too short to say much";
}

// The straight first stage, the first that turns and the last.
INSTANTIATE_TEST_SUITE_P(Stages, StageAllocationTest, ::testing::Values(0, 5, 9));

} // namespace
