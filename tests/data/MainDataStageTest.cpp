// Per-stage records, the progress percent and the reward box's keys.
#include <gtest/gtest.h>

#include "data/MainData.h"
#include "data/RandomBoxReward.h"
#include "platform/services/Random.h"
#include "play/ObstacleOrderByIndex.h"
#include "play/ProgressCheckCounter.h"
#include "screens/PlayerSelection.h"
#include "tests/data/StoreTest.h"

namespace {

using StageRecords = StoreTest;

struct Family {
  const char* key;
  int (*read)();
  void (*write)(int);
};

// Getter and setter share a name, so the field's pointer type decides which overload is taken.
// inGameStageCheck is left out because its setter writes another stage's key than its getter
// reads.
const Family kFamilies[] = {
    {"progressHighNumIndex", &MainData::progressHighNumIndex, &MainData::progressHighNumIndex},
    {"inGameDiamondCount", &MainData::inGameDiamondCount, &MainData::inGameDiamondCount},
    {"stageClear", &MainData::stageClearSave, &MainData::stageClearSave},
    {"StageEnableCheck", &MainData::StageEnableCheck, &MainData::StageEnableCheck},
    {"WhenEnterLockScreen", &MainData::WhenEnterLockScreen, &MainData::WhenEnterLockScreen},
};

// Builds the key a stage's value is expected under, padded to two digits: stage 7 of stageClear
// gives stageClear07, stage 10 gives stageClear10.
std::string Key(const char* family, int stage) {
  return std::string(family) + (stage < 10 ? "0" : "") + std::to_string(stage);
}

TEST_F(StageRecords, EachFamilyWritesAndReadsTheSelectedStagesOwnKey) {
  for (const Family& f : kFamilies) {
    for (int stage : {0, 7, 9}) {
      SCOPED_TRACE(Key(f.key, stage));
      PlayerSelection::PlayerIndex = stage;
      f.write(40 + stage);
      EXPECT_EQ(stored(Key(f.key, stage)), 40 + stage);
      EXPECT_EQ(f.read(), 40 + stage);
    }
    // Other stages keep their own values.
    PlayerSelection::PlayerIndex = 5;
    EXPECT_FALSE(prefs().HasKey(Key(f.key, 5)));
  }
  // Values are stored as given: no floor, no range check.
  PlayerSelection::PlayerIndex = 2;
  MainData::inGameDiamondCount(-7);
  EXPECT_EQ(MainData::inGameDiamondCount(), -7);
}

TEST_F(StageRecords, AStageIndexOutsideTheTableReadsZeroAndWritesNothing) {
  for (int stage : {kStageCount, -1}) {
    PlayerSelection::PlayerIndex = stage;
    // The write count must not move, which catches a write under whatever key, not just the ones
    // named below.
    const long long writesBefore = prefs().writes();
    for (const Family& f : kFamilies) {
      SCOPED_TRACE(std::string(f.key) + " at " + std::to_string(stage));
      EXPECT_EQ(f.read(), 0);
      f.write(1);
    }
    MainData::inGameStageCheck(1);
    EXPECT_EQ(MainData::inGameStageCheck(), 0);
    EXPECT_EQ(prefs().writes(), writesBefore);
  }
  // Not even the keys the index would spell.
  EXPECT_FALSE(prefs().HasKey(Key("stageClear", kStageCount)));
  // The setter aims one stage ahead, so an unchecked kStageCount would spell kStageCount + 1 and
  // an unchecked -1 would spell 00, the first stage's real key.
  EXPECT_FALSE(prefs().HasKey(Key("inGameStageCheck", kStageCount + 1)));
  EXPECT_FALSE(prefs().HasKey("inGameStageCheck00"));
}

// With no key stored, the getters fall back to defaults that depend on the stage. Only stages 0
// and 3 start enabled, and only stage 0 starts with its stage check set.
TEST_F(StageRecords, FreshStoreDefaultsPerStage) {
  const int enabled[10] = {1, 0, 0, 1, 0, 0, 0, 0, 0, 0};
  const int lockMode[10] = {3, 3, 0, 3, 1, 0, 1, 0, 0, 0};
  for (int stage = 0; stage < 10; ++stage) {
    SCOPED_TRACE(stage);
    PlayerSelection::PlayerIndex = stage;
    EXPECT_EQ(MainData::StageEnableCheck(), enabled[stage]);
    EXPECT_EQ(MainData::WhenEnterLockScreen(), lockMode[stage]);
    EXPECT_EQ(MainData::inGameStageCheck(), stage == 0 ? 1 : 0);
    EXPECT_EQ(MainData::progressHighNumIndex(), 0);
    EXPECT_EQ(MainData::inGameDiamondCount(), 0);
    EXPECT_EQ(MainData::stageClearSave(), 0);
  }
}

// The setter marks index + 1 while the getter reads the index itself. Writing on stage 9 therefore
// fills inGameStageCheck10 and leaves stage 9 reading 0, while a write on stage 0 is what stage 1
// reads back as 1.
TEST_F(StageRecords, StageCheckWriteMarksTheFollowingStage) {
  PlayerSelection::PlayerIndex = 9;
  MainData::inGameStageCheck(1);
  EXPECT_EQ(stored("inGameStageCheck10"), 1);
  EXPECT_EQ(MainData::inGameStageCheck(), 0);
  PlayerSelection::PlayerIndex = 0;
  MainData::inGameStageCheck(1);
  EXPECT_EQ(stored("inGameStageCheck01"), 1);
  PlayerSelection::PlayerIndex = 1;
  EXPECT_EQ(MainData::inGameStageCheck(), 1);
}

TEST_F(StageRecords, SubDataZeroesProgressPurchasesDiamondsAndHeartsOnly) {
  for (int stage = 0; stage < 10; ++stage) {
    PlayerSelection::PlayerIndex = stage;
    MainData::progressHighNumIndex(30);
    MainData::stageClearSave(1);
    MainData::StageEnableCheck(1);
    MainData::inGameDiamondCount(50);
    MainData::WhenEnterLockScreen(3);
  }
  prefs().SetInt("progressPercentIndex02", 60);
  prefs().SetInt("totalDiamonds", 900);
  prefs().SetInt("playCountHeart", 12);
  prefs().SetInt("key00", 1);
  prefs().SetInt("IngameJumpCount", 4);
  // SubData resets the stored total without touching this copy, so the two differ, 900 against 0,
  // until the copy is loaded again.
  MainData::tmpTotalDiamonds = 900;

  store().SubData();
  for (int stage = 0; stage < 10; ++stage) {
    SCOPED_TRACE(stage);
    EXPECT_EQ(stored(Key("progressHighNumIndex", stage)), 0);
    EXPECT_EQ(stored(Key("stageClear", stage)), 0);
    EXPECT_EQ(stored(Key("StageEnableCheck", stage)), 0);
    EXPECT_EQ(stored(Key("inGameDiamondCount", stage)), 50);
    EXPECT_EQ(stored(Key("WhenEnterLockScreen", stage)), 3);
  }
  EXPECT_EQ(stored("totalDiamonds"), 0);
  EXPECT_EQ(stored("playCountHeart"), 0);
  EXPECT_EQ(stored("progressPercentIndex02"), 60);
  EXPECT_EQ(stored("key00"), 1);
  EXPECT_EQ(stored("IngameJumpCount"), 4);
  EXPECT_EQ(MainData::tmpTotalDiamonds, 900);
}

// The percent needs the course sizes, which a course-table component measures when it
// is enabled, as in the play scene.
class ProgressPercent : public StoreTest {
protected:
  void measureCourses() { scene().CreateObject("Course").AddComponent<ObstacleOrderByIndex>(); }
};

struct PercentCase {
  int stage;
  int checkpoints;
  int percent;
};

// The percent is checkpoints * 100 divided by the stage's rows, with the fraction dropped. On
// stage 0, 58 checkpoints are half the course, so a single one is under one percent and gives 0.
// On stage 7, 5100 / 52 = 98.07 gives 98.
TEST_F(ProgressPercent, CheckpointsOverTheStagesRows) {
  measureCourses();
  const PercentCase cases[] = {
      {0, 58, 50}, {0, 1, 0}, {3, 52, 100}, {0, 0, 0}, {8, 62, 50}, {7, 51, 98}, {9, 124, 100},
  };
  for (const PercentCase& c : cases) {
    SCOPED_TRACE(std::to_string(c.checkpoints) + " on stage " + std::to_string(c.stage));
    PlayerSelection::PlayerIndex = c.stage;
    ProgressCheckCounter::progressCount = c.checkpoints;
    // No case expects -5, so a calculation that left the copy alone would fail even where the
    // answer is 0.
    MainData::tmpPercentCalculation = -5;
    store().ProgressCalculation();
    EXPECT_EQ(MainData::tmpPercentCalculation, c.percent);
    EXPECT_EQ(MainData::tmpProgressRoundToInt, c.checkpoints * 100);
  }
}

// ProgressCalculation changes the working copy, SetProgressCalculation also stores it, and
// LoadProgress overwrites the copy with the stored value. With 26 checkpoints on stage 3 the copy
// goes to 50 while the store keeps 20, and loading brings 20 back.
TEST_F(ProgressPercent, OnlySetProgressCalculationStoresIt) {
  measureCourses();
  PlayerSelection::PlayerIndex = 3;
  prefs().SetInt("progressPercentIndex03", 20);
  ProgressCheckCounter::progressCount = 26;

  store().ProgressCalculation();
  EXPECT_EQ(MainData::tmpPercentCalculation, 50);
  EXPECT_EQ(stored("progressPercentIndex03"), 20);
  store().LoadProgress();
  EXPECT_EQ(MainData::tmpPercentCalculation, 20);

  store().SetProgressCalculation();
  EXPECT_EQ(MainData::tmpPercentCalculation, 50);
  EXPECT_EQ(stored("progressPercentIndex03"), 50);
  MainData::tmpPercentCalculation = 0;
  store().LoadProgress();
  EXPECT_EQ(MainData::tmpPercentCalculation, 50);
}

TEST_F(ProgressPercent, UnmeasuredCourseOrUnknownStageGivesZeroInsteadOfCrashing) {
  // No course-table component has been enabled in this launch: every row count is 0.
  PlayerSelection::PlayerIndex = 0;
  // Dividing 40 checkpoints by 0 rows has no result, so the calculation has to answer 0 itself.
  ProgressCheckCounter::progressCount = 40;
  store().SetProgressCalculation();
  EXPECT_EQ(MainData::tmpPercentCalculation, 0);
  EXPECT_EQ(stored("progressPercentIndex00"), 0);

  measureCourses();
  for (int stage : {kStageCount, -1}) {
    PlayerSelection::PlayerIndex = stage;
    store().SetProgressCalculation();
    EXPECT_EQ(MainData::tmpPercentCalculation, 0);
  }
  EXPECT_FALSE(prefs().HasKey(Key("progressPercentIndex", kStageCount)));
}

// ---- Key draws --------------------------------------------------------------------------

class KeyDraws : public StoreTest {
protected:
  void SetUp() override {
    StoreTest::SetUp();
    prefs().SetInt("totalDiamonds", 100);
    // No draw in these tests leaves -1 behind, so finding it unchanged means no reveal was chosen.
    RandomBoxReward::setIntAnimNum = -1;
  }
  int diamonds() { return stored("totalDiamonds"); }
};

TEST_F(KeyDraws, SecondKeyBeforeTheFirstPaysThirtyDiamonds) {
  store().SetKey01();
  EXPECT_EQ(diamonds(), 130);
  EXPECT_EQ(MainData::tmpTotalDiamonds, 130);
  EXPECT_EQ(RandomBoxReward::setIntAnimNum, 2);
  EXPECT_EQ(stored("key01", 0), 0);
  EXPECT_EQ(MainData::tmpKey01, 0);
}

TEST_F(KeyDraws, KeysComeInOrderThenPayDiamonds) {
  MainData& data = store();
  data.SetKey00();
  EXPECT_EQ(stored("key00"), 1);
  EXPECT_EQ(MainData::tmpKey00, 1);
  EXPECT_EQ(RandomBoxReward::setIntAnimNum, 5);
  EXPECT_EQ(diamonds(), 100);

  data.SetKey01();
  EXPECT_EQ(stored("key01"), 1);
  EXPECT_EQ(MainData::tmpKey01, 1);
  EXPECT_EQ(RandomBoxReward::setIntAnimNum, 6);
  EXPECT_EQ(diamonds(), 100);

  // Both keys are now held, so the same calls pay instead: 20 for the first, 100 to 120, then 30
  // for the second, 120 to 150.
  data.SetKey00();
  EXPECT_EQ(diamonds(), 120);
  EXPECT_EQ(RandomBoxReward::setIntAnimNum, 1);
  data.SetKey01();
  EXPECT_EQ(diamonds(), 150);
  EXPECT_EQ(RandomBoxReward::setIntAnimNum, 2);
  EXPECT_EQ(stored("key00"), 1);
  EXPECT_EQ(stored("key01"), 1);
}

TEST_F(KeyDraws, DrawsReadTheStoredKeysNotTheCopies) {
  MainData::tmpKey00 = 1; // a stale copy must not hand out the second key
  store().SetKey01();
  EXPECT_FALSE(prefs().HasKey("key01"));
  EXPECT_EQ(diamonds(), 130);
}

// A draw compares exact values of the preceding key and its own: 1 and 0 give the key, 0 and 0 or
// 1 and 1 pay. Here SetKey01 sees 0 and 1, and SetKey02 sees 2 and 0, so neither the diamonds nor
// the reveal change.
TEST_F(KeyDraws, AnyOtherPairOfStoredKeysChangesNothing) {
  prefs().SetInt("key00", 0);
  prefs().SetInt("key01", 1);
  store().SetKey01();
  prefs().SetInt("key01", 2);
  prefs().SetInt("key02", 0);
  store().SetKey02();
  EXPECT_EQ(diamonds(), 100);
  EXPECT_EQ(RandomBoxReward::setIntAnimNum, -1);
  EXPECT_EQ(stored("key02"), 0);
}

// SetKey02 looks to key01 and does not need key00, which is not stored here. It pays 40 while
// key01 is absent, gives the key once key01 is 1, then pays 40 again: 100, 140, 140, 180.
TEST_F(KeyDraws, ThirdKeyFollowsTheSecond) {
  MainData& data = store();
  data.SetKey02();
  EXPECT_EQ(diamonds(), 140);
  EXPECT_EQ(RandomBoxReward::setIntAnimNum, 3);
  prefs().SetInt("key01", 1);
  data.SetKey02();
  EXPECT_EQ(stored("key02"), 1);
  EXPECT_EQ(MainData::tmpKey02, 1);
  EXPECT_EQ(RandomBoxReward::setIntAnimNum, 7);
  data.SetKey02();
  EXPECT_EQ(diamonds(), 180);
}

TEST_F(KeyDraws, PaidDrawsWorkWithOrWithoutABoxInTheScene) {
  EXPECT_FALSE(RandomBoxReward::Static);
  store().SetKey01();
  // A box that wakes draws its own prize at once: diamonds here, so the keys stay as they were.
  for (std::uint64_t seed = 1;; ++seed) {
    // Looks for a seed whose first draw lands on the 10-diamond prize, so that the sums below are
    // fixed.
    tl::Random::Seed(seed);
    if (RandomBoxReward::kOutcomes[static_cast<std::size_t>(tl::Random::Range(0, 40))] ==
        RandomBoxReward::Prize::Diamonds10) {
      // The probe consumed a number, so the seed is set again to make the box draw that same one.
      tl::Random::Seed(seed);
      break;
    }
  }
  // Waking inside AddComponent registers the box and makes its draw: 130 after the paid key, 140
  // with its own 10.
  auto& box = scene().CreateObject("RandomBox").AddComponent<RandomBoxReward>();
  EXPECT_EQ(RandomBoxReward::Static.get(), &box);
  EXPECT_EQ(diamonds(), 140);
  EXPECT_EQ(box.reveal, 0) << "its own draw of 10 diamonds";
  store().SetKey01();
  EXPECT_EQ(diamonds(), 170);
  EXPECT_EQ(box.reveal, RandomBoxReward::setIntAnimNum) << "the draw shows the box with its reveal";
  // The box goes with its scene; the store never reaches it afterwards.
  emptyScene("MainMenu", 1);
  // Loading another scene clears the shared pointer, and the last draw pays 30 as it did before a
  // box existed, 170 to 200.
  EXPECT_FALSE(RandomBoxReward::Static);
  store().SetKey01();
  EXPECT_EQ(diamonds(), 200);
}

} // namespace
