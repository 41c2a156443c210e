// Run counters, their leaderboard reports and the mission level steps.
#include <cstdint>
#include <limits>
#include <memory>

#include <gtest/gtest.h>

#include "data/MainData.h"
#include "platform/core/Log.h"
#include "tests/data/StoreTest.h"

namespace {

using RunCounters = StoreTest;

// What the player cube does at the start of a run and at each death.
void StartRun() {
  // Only the run's own counts go back to 0; the stored totals stay.
  MainData::tmpIngameDieCount = 0;
  MainData::tmpIngameHitDiaCount = 0;
}
// Counting raises the run's count in memory; saving adds the part not yet stored to the total and
// reports it. The order matters: saved first, the death would wait for the next save.
void Die() {
  MainData::Instance().CountDie();
  MainData::Instance().SaveDieCount();
}

// The second save finds a run count of 2 with one death already stored, so it must add 1 and not
// 2: the total goes 7, 8, 9. The reported score is ten times the stored total. A new run sets the
// count back to 0, and its first death has to count again, which gives 10 and a score of 100.
TEST_F(RunCounters, EachDeathIsStoredOnceAcrossAContinue) {
  prefs().SetInt("IngameJumpCount", 7);
  StartRun();
  Die();
  EXPECT_EQ(stored("IngameJumpCount"), 8);
  EXPECT_EQ(service().requests().back(), "score Great_Challenger 80");
  // The continue respawns without a new run start; the second death adds one more.
  Die();
  EXPECT_EQ(stored("IngameJumpCount"), 9);
  EXPECT_EQ(service().requests().back(), "score Great_Challenger 90");
  EXPECT_EQ(MainData::tmpIngameDieCount, 2);

  StartRun();
  Die();
  EXPECT_EQ(stored("IngameJumpCount"), 10);
  EXPECT_EQ(service().bestScore("Great_Challenger"), 100);
}

// The death takes the total from 3 to 4; the extra save adds 0 but sends the score of 40 a second
// time.
TEST_F(RunCounters, ASaveWithoutANewDeathAddsNothingButStillReports) {
  prefs().SetInt("IngameJumpCount", 3);
  StartRun();
  Die();
  store().SaveDieCount();
  EXPECT_EQ(stored("IngameJumpCount"), 4);
  const auto& r = service().requests();
  ASSERT_GE(r.size(), 2u);
  EXPECT_EQ(r[r.size() - 1], "score Great_Challenger 40");
  EXPECT_EQ(r[r.size() - 2], "score Great_Challenger 40");
}

// Hits stay in memory until the run ends: the total is still 20 after five of them, then 25 with a
// score of 250. The run without hits checks that those five are not added again.
TEST_F(RunCounters, PotHitsAreAddedOnceAtTheRunsEnd) {
  prefs().SetInt("IngameHitDiaCount", 20);
  StartRun();
  for (int i = 0; i < 5; ++i)
    store().CountHitDia();
  EXPECT_EQ(stored("IngameHitDiaCount"), 20);
  store().SaveHitDiaCount();
  EXPECT_EQ(stored("IngameHitDiaCount"), 25);
  EXPECT_EQ(service().requests().back(), "score Diamond_Collector 250");

  StartRun();
  store().SaveHitDiaCount();
  EXPECT_EQ(stored("IngameHitDiaCount"), 25);
  EXPECT_EQ(service().requests().back(), "score Diamond_Collector 250");
}

// These two need no separate save: each call stores one more and reports ten times the new total.
TEST_F(RunCounters, PerfectRunsAndWatchedAdsCountOneEachAndReport) {
  store().CountWatchAD();
  EXPECT_EQ(stored("WatchADCount"), 1);
  EXPECT_EQ(service().requests().back(), "score GiveMe_OneMoreChance 10");
  store().CountClear();
  store().CountClear();
  EXPECT_EQ(stored("IngameClearCount"), 2);
  EXPECT_EQ(service().requests().back(), "score Perpect_Play 20");
}

// 300000001 times ten is 3000000010, above the int limit of 2147483647, so the total has to be
// widened before it is multiplied; widening the product would come too late.
TEST_F(RunCounters, ScoresAreComputedInSixtyFourBits) {
  prefs().SetInt("WatchADCount", 300000000);
  store().CountWatchAD();
  EXPECT_EQ(service().bestScore("GiveMe_OneMoreChance"), std::int64_t{3000000010});
  prefs().SetInt("IngameClearCount", std::numeric_limits<int>::max() - 1);
  store().CountClear();
  EXPECT_EQ(service().bestScore("Perpect_Play"), std::int64_t{std::numeric_limits<int>::max()} * 10);
}

TEST_F(RunCounters, ScoresSurviveARelaunchInTheServiceFile) {
  store().CountWatchAD();
  makeRuntime();
  EXPECT_EQ(service().bestScore("GiveMe_OneMoreChance"), 10);
}

// The counters get four different values so that a loader reading another's key shows up. Counters
// are copied to static members, levels to members of the store object itself.
TEST_F(RunCounters, LoadsCopyCountersAndLevelsForTheMissionsPanel) {
  prefs().SetInt("IngameJumpCount", 11);
  prefs().SetInt("IngameClearCount", 12);
  prefs().SetInt("WatchADCount", 13);
  prefs().SetInt("IngameHitDiaCount", 14);
  prefs().SetInt("IngameDieCountClear00", 1);
  prefs().SetInt("IngameClearCountClear00", 2);
  prefs().SetInt("IngameWatchADCountClear00", 3);
  prefs().SetInt("IngameHitDiaCountClear00", 4);
  prefs().SetInt("IngameJumpCountClear00", 2);
  MainData& data = store();
  data.LoadDieCount();
  data.LoadClearCount();
  data.LoadWatchADCount();
  data.LoadHitDiaCount();
  data.LoadDieCountClear00();
  data.LoadClearCountClear00();
  data.LoadWatchADCountClear00();
  data.LoadHitDiaCountClear00();
  data.LoadJumpCount();
  data.LoadJumpCountClear00();
  EXPECT_EQ(MainData::tmpTransDieCount, 11);
  EXPECT_EQ(MainData::tmpTransClearCount, 12);
  EXPECT_EQ(MainData::tmpTransWatchADCount, 13);
  EXPECT_EQ(MainData::tmpTransHitDiaCount, 14);
  EXPECT_EQ(data.tmpIngameDieCountClear00, 1);
  EXPECT_EQ(data.tmpIngameClearCountClear00, 2);
  EXPECT_EQ(data.tmpIngameWatchADCountClear00, 3);
  EXPECT_EQ(data.tmpIngameHitDiaCountClear00, 4);
  EXPECT_EQ(MainData::tmpTransJumpCount, 11) << "the jump counter shares the deaths' key";
  EXPECT_EQ(data.tmpIngameJumpCountClear00, 2);
}

// ---- Mission level steps ------------------------------------------------------------------

enum class Reward { Hearts, Diamonds };

struct StepCase {
  const char* name;
  // A member function pointer lets one test body drive all twenty steps.
  void (MainData::*step)();
  const char* levelKey;
  int level;
  Reward reward;
  int amount;
  const char* achievement;
};

// gtest finds this by argument-dependent lookup; without it a failure would print the struct as
// raw bytes.
void PrintTo(const StepCase& c, std::ostream* os) { *os << c.name; }

class LevelSteps : public StoreTest, public ::testing::WithParamInterface<StepCase> {};

// With 5 hearts and 100 diamonds stored, a step may change only the one it pays: 20 hearts give 25
// and leave the 100. The stale 1 in the working copy would give 21 if the step did not reload
// first.
TEST_P(LevelSteps, StoreTheLevelPayTheRewardAndUnlock) {
  const StepCase& c = GetParam();
  prefs().SetInt("playCountHeart", 5);
  prefs().SetInt("totalDiamonds", 100);
  prefs().SetInt("IngameJumpCount", 12);
  MainData::tmpPlayCountHeart = 1; // stale copies: rewards reload first
  MainData::tmpTotalDiamonds = 1;
  (store().*c.step)();

  EXPECT_EQ(stored(c.levelKey), c.level);
  const int hearts = c.reward == Reward::Hearts ? 5 + c.amount : 5;
  const int diamonds = c.reward == Reward::Diamonds ? 100 + c.amount : 100;
  EXPECT_EQ(stored("playCountHeart"), hearts);
  EXPECT_EQ(stored("totalDiamonds"), diamonds);
  EXPECT_EQ(c.reward == Reward::Hearts ? MainData::tmpPlayCountHeart : MainData::tmpTotalDiamonds,
            c.reward == Reward::Hearts ? hearts : diamonds);
  EXPECT_TRUE(service().isUnlocked(c.achievement));
  // Exactly one request: the unlock, with no score report beside it.
  EXPECT_EQ(service().requests(), std::vector<std::string>{std::string("unlock ") + c.achievement});
  // No step touches a counter, the deaths' shared key included.
  EXPECT_EQ(stored("IngameJumpCount"), 12);
}

// #fn turns the method's name into the test's name, so a method can appear in one row only, as
// gtest wants these names unique within a suite.
#define STEP(fn, key, level, reward, amount, name)                                                           \
  StepCase { #fn, &MainData::fn, key, level, Reward::reward, amount, name }

// Deaths and watched ads pay hearts, while clears, hits and jumps pay diamonds. The level is one
// above the suffix: SaveDieCountClear00_2 stores 3 and pays 40, so 5 hearts become 45.
INSTANTIATE_TEST_SUITE_P(
    Missions, LevelSteps,
    ::testing::Values(
        STEP(SaveDieCountClear00, "IngameDieCountClear00", 1, Hearts, 20, "Novice_Challenger"),
        STEP(SaveDieCountClear00_1, "IngameDieCountClear00", 2, Hearts, 30, "Advanced_Challenger"),
        STEP(SaveDieCountClear00_2, "IngameDieCountClear00", 3, Hearts, 40, "Proficient_Challenger"),
        STEP(SaveDieCountClear00_3, "IngameDieCountClear00", 4, Hearts, 50, "Master_Challenger"),
        STEP(SaveClearCountClear00, "IngameClearCountClear00", 1, Diamonds, 1000, "Novice_Perfectionist"),
        STEP(SaveClearCountClear00_1, "IngameClearCountClear00", 2, Diamonds, 2000, "Advanced_Perfectionist"),
        STEP(SaveClearCountClear00_2, "IngameClearCountClear00", 3, Diamonds, 3000,
             "Proficient_Perfectionist"),
        STEP(SaveClearCountClear00_3, "IngameClearCountClear00", 4, Diamonds, 4000, "Master_Perfectionist"),
        STEP(SaveWatchADCountClear00, "IngameWatchADCountClear00", 1, Hearts, 20, "Novice_Watcher"),
        STEP(SaveWatchADCountClear00_1, "IngameWatchADCountClear00", 2, Hearts, 30, "Advanced_Watcher"),
        STEP(SaveWatchADCountClear00_2, "IngameWatchADCountClear00", 3, Hearts, 40, "Proficient_Watcher"),
        STEP(SaveWatchADCountClear00_3, "IngameWatchADCountClear00", 4, Hearts, 50, "Master_Watcher"),
        STEP(SaveHitDiaCountClear00, "IngameHitDiaCountClear00", 1, Diamonds, 500,
             "Novice_Diamond_Collector"),
        STEP(SaveHitDiaCountClear00_1, "IngameHitDiaCountClear00", 2, Diamonds, 1000,
             "Advanced_Diamond_Collector"),
        STEP(SaveHitDiaCountClear00_2, "IngameHitDiaCountClear00", 3, Diamonds, 1500,
             "Proficient_Diamond_Collector"),
        STEP(SaveHitDiaCountClear00_3, "IngameHitDiaCountClear00", 4, Diamonds, 3000,
             "Master_Diamond_Collector"),
        STEP(SaveJumpCountClear00, "IngameJumpCountClear00", 1, Diamonds, 500, "novice_jumpper"),
        STEP(SaveJumpCountClear00_1, "IngameJumpCountClear00", 2, Diamonds, 1000, "advanced_jumpper"),
        STEP(SaveJumpCountClear00_2, "IngameJumpCountClear00", 3, Diamonds, 3000, "proficient_jumpper"),
        STEP(SaveJumpCountClear00_3, "IngameJumpCountClear00", 4, Diamonds, 4000, "master_jumpper")),
    [](const auto& testCase) { return std::string(testCase.param.name); });

#undef STEP

// The step writes its fixed level even over a higher one, 4 becoming 3, so choosing the step that
// fits is up to the caller.
TEST_F(RunCounters, AStepIgnoresTheCurrentLevel) {
  prefs().SetInt("IngameDieCountClear00", 4);
  store().SaveDieCountClear00_2();
  EXPECT_EQ(stored("IngameDieCountClear00"), 3);
}

// A service that knows no achievement and keeps no score.
class RefusingService final : public tl::GameService {
public:
  bool isInitialized() const override { return false; }
  bool isSignedIn() const override { return false; }
  void authenticate() override {}
  // Both kinds of call are counted, so a test can tell that the store still made them although the
  // service says it is not ready.
  void unlockAchievement(std::string_view) override { ++refused; }
  void reportScore(std::string_view, std::int64_t) override { ++refused; }
  bool isUnlocked(std::string_view) const override { return false; }
  std::int64_t bestScore(std::string_view) const override { return 0; }
  int refused = 0;
};

TEST_F(RunCounters, StoreCarriesOnWhenTheServiceRefuses) {
  auto refusing = std::make_unique<RefusingService>();
  RefusingService& svc = *refusing;
  runtime->services().gameService = std::move(refusing);
  prefs().SetInt("totalDiamonds", 0);
  store().SaveHitDiaCountClear00();
  store().CountWatchAD();
  EXPECT_EQ(stored("IngameHitDiaCountClear00"), 1);
  EXPECT_EQ(stored("totalDiamonds"), 500);
  EXPECT_EQ(stored("WatchADCount"), 1);
  // One unlock from the mission step and one score from the ad.
  EXPECT_EQ(svc.refused, 2);
}

// Two jumps go on top of the 12 deaths under the same key, giving 14. Unlike a death, a saved jump
// sends no score.
TEST_F(RunCounters, JumpCounterAddsToTheDeathsAndLogs) {
  prefs().SetInt("IngameJumpCount", 12);
  tl::LogCapture log;
  store().CountJump();
  store().CountJump();
  EXPECT_TRUE(log.contains("tmpIngameJumpCount2"));
  store().SaveJumpCount();
  EXPECT_EQ(stored("IngameJumpCount"), 14);
  EXPECT_TRUE(log.contains("ingameJumpCount14"));
  EXPECT_TRUE(service().requests().empty());
}

} // namespace

namespace {

// Totals and counters near the 32-bit limit once wrapped (UBSan aborted in the release
// build's place of storing -2147483648 deaths) and a mission reward on top of near-limit
// hearts stored 0. Every add saturates, every take stops at 0, and values stored negative by
// an earlier version count as 0.
TEST_F(RunCounters, EveryTotalAndCounterSaturatesAndNothingStoredGoesNegative) {
  constexpr int kMax = std::numeric_limits<int>::max();
  struct Case {
    const char* name;
    const char* key;
    int before;
    // A plain function pointer takes only lambdas without captures, so the actions reach the store
    // through MainData::Instance() and not through the fixture.
    void (*act)();
    int after;
  };
  // The rows at the limit leave less room than the action adds, for example 5 below it with 20
  // hearts to come. In the negative rows the stored value counts as 0 before the sum: -3 deaths
  // and one more give 1, and -20 diamonds plus 5 give 5.
  const Case cases[] = {
      {"a death at the limit", "IngameJumpCount", kMax, [] { Die(); }, kMax},
      {"a death on a negative count", "IngameJumpCount", -3, [] { Die(); }, 1},
      {"pot hits past the limit", "IngameHitDiaCount", kMax - 2,
       [] {
         for (int i = 0; i < 5; ++i)
           MainData::Instance().CountHitDia();
         MainData::Instance().SaveHitDiaCount();
       },
       kMax},
      {"a clear at the limit", "IngameClearCount", kMax, [] { MainData::Instance().CountClear(); }, kMax},
      {"an ad at the limit", "WatchADCount", kMax, [] { MainData::Instance().CountWatchAD(); }, kMax},
      {"mission hearts near the limit", "playCountHeart", kMax - 5,
       [] { MainData::Instance().SaveDieCountClear00(); }, kMax},
      {"bought hearts at the limit", "playCountHeart", kMax,
       [] { MainData::Instance().AddBuyPlayCountHeart(); }, kMax},
      {"drawn hearts at the limit", "playCountHeart", kMax - 1,
       [] { MainData::Instance().AddRandomPlayCountHeart(); }, kMax},
      {"a heart spent from a negative store", "playCountHeart", -5,
       [] {
         // Loading comes first so that the action spends from the stored -5, read as 0, and not
         // from a copy left by the row before.
         MainData::Instance().LoadPlayCountHeart();
         MainData::Instance().MinusAndSavePlayCountHeart();
         MainData::Instance().LoadPlayCountHeart(); // the working copy shows -1 until reloaded
       },
       0},
      {"bought diamonds at the limit", "totalDiamonds", kMax - 1,
       [] { MainData::Instance().BuyPlusTotalDiamonds(); }, kMax},
      {"a run's diamonds at the limit", "totalDiamonds", kMax,
       [] {
         MainData::tmpInGameDiamondCount = 12;
         MainData::Instance().PlusTotalDiamonds();
       },
       kMax},
      {"reward-box diamonds at the limit", "totalDiamonds", kMax,
       [] {
         MainData::tmpPlusRandomDiamonds = 40;
         MainData::Instance().PlusRandomTotalDiamonds();
       },
       kMax},
      {"mission diamonds near the limit", "totalDiamonds", kMax - 10,
       [] { MainData::Instance().SaveClearCountClear00(); }, kMax},
      {"diamonds added to a negative store", "totalDiamonds", -20,
       [] {
         MainData::tmpInGameDiamondCount = 5;
         MainData::Instance().PlusTotalDiamonds();
       },
       5},
      {"more diamonds taken than held", "totalDiamonds", 30, [] { MainData::Instance().MinusDiamonds(50); },
       0},
  };
  for (const Case& c : cases) {
    // Each row gets a new runtime and menu, but the static run counts live on from the row before;
    // StartRun() clears those ahead of the action.
    makeRuntime();
    emptyScene("MainMenu", 1);
    prefs().SetInt(c.key, c.before);
    StartRun();
    c.act();
    EXPECT_EQ(stored(c.key), c.after) << c.name;
    // The working copy is compared too, since it could wrap or go negative while the stored value
    // is right.
    if (std::string_view(c.key) == "playCountHeart") {
      EXPECT_EQ(MainData::tmpPlayCountHeart, c.after) << c.name;
    }
    if (std::string_view(c.key) == "totalDiamonds") {
      EXPECT_EQ(MainData::tmpTotalDiamonds, c.after) << c.name;
    }
  }
}

// Here the run's own count is at the limit as well, so counting the death must not wrap it. The
// score is ten times the limit, 21474836470, which fits in 64 bits.
TEST_F(RunCounters, ADeathAtTheLimitReportsTheLimitNotAWrappedScore) {
  prefs().SetInt("IngameJumpCount", std::numeric_limits<int>::max());
  MainData::tmpIngameDieCount = std::numeric_limits<int>::max();
  Die();
  EXPECT_EQ(MainData::tmpIngameDieCount, std::numeric_limits<int>::max());
  EXPECT_EQ(service().bestScore("Great_Challenger"), std::int64_t{std::numeric_limits<int>::max()} * 10);
}

// A stored total just below 2^64 once read as -5 diamonds in the menu.
TEST_F(RunCounters, AStoredTotalPastTheIntRangeReadsAsZeroWithOneWarning) {
  // The number is 2^64 - 5, which cut to 32 bits reads as -5. It is written before makeRuntime()
  // so that the new runtime finds it in its settings file.
  testing_support::WriteText(dir.path() + "/settings.json", R"({"totalDiamonds": 18446744073709551611})");
  tl::LogCapture log;
  makeRuntime();
  emptyScene("MainMenu", 1);
  store().LoadTotalDiamonds();
  // The second load checks that the warning is not repeated.
  store().LoadTotalDiamonds();
  EXPECT_EQ(MainData::tmpTotalDiamonds, 0);
  EXPECT_EQ(log.count(tl::LogLevel::Warning), 1);
  EXPECT_TRUE(log.contains("totalDiamonds"));
}

} // namespace
