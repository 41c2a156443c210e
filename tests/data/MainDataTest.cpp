/*
 * Checks how MainData moves numbers between the preference store and its static working copies.
 * Load calls fill a copy, rewards and purchases reload before they add, and spending a heart or
 * saving works from the copy as it stands. The shared store is found or created on demand, goes
 * with its scene and is replaced once destroyed. makeRuntime() plays a relaunch: stored values
 * stay while the copies return to zero. The last part covers MainDataHolder, which outlives scene
 * loads instead.
 */
#include <gtest/gtest.h>

#include "data/GameDataStub.h"
#include "data/MainData.h"
#include "platform/core/Runtime.h"
#include "screens/PlayerSelection.h"
#include "services/IngameHeartRewardAd.h"
#include "services/MenuHeartRewardAd.h"
#include "tests/data/StoreTest.h"

namespace {

using MainDataTest = StoreTest;

TEST_F(MainDataTest, FirstLaunchReadsDefaultsWhileWorkingCopiesStayZero) {
  MainData& data = store();
  frames(2);
  EXPECT_EQ(MainData::tmpPlayCountHeart, 0);
  EXPECT_EQ(MainData::tmpTotalDiamonds, 0);
  EXPECT_FALSE(prefs().HasKey("playCountHeart"));

  // The 20 hearts are a default used while the key is absent. Neither wake nor the first two
  // frames load it, so the copy reads 0 until this call.
  data.LoadPlayCountHeart();
  data.LoadTotalDiamonds();
  EXPECT_EQ(MainData::tmpPlayCountHeart, 20);
  EXPECT_EQ(MainData::tmpTotalDiamonds, 0);
  // Reading writes nothing.
  EXPECT_FALSE(prefs().HasKey("playCountHeart"));
  EXPECT_FALSE(prefs().HasKey("totalDiamonds"));
  EXPECT_EQ(MainData::musicOnOff(), 0);
  EXPECT_EQ(MainData::soundOnOff(), 0);
  EXPECT_EQ(MainData::graphicOnOff(), 1);
  EXPECT_EQ(data.countBuyPlayCountHeart(), 0);
  EXPECT_EQ(data.countBuyPlusTotalDiamonds(), 0);
  EXPECT_EQ(data.addBuyHeart, 200);
  EXPECT_EQ(data.buyDia01, 5000);
}

TEST_F(MainDataTest, InstanceCreatesOneStoreInTheActiveSceneAndKeepsIt) {
  EXPECT_EQ(runtime->Find("MainData"), nullptr);
  MainData& first = store();
  tl::GameObject* made = runtime->Find("MainData");
  ASSERT_NE(made, nullptr);
  EXPECT_EQ(&made->scene(), runtime->activeScene());
  EXPECT_EQ(made->GetComponent<MainData>(), &first);
  EXPECT_EQ(&store(), &first);
  EXPECT_EQ(runtime->FindObjectsOfType<MainData>().size(), 1u);
  EXPECT_EQ(runtime->targetFrameRate, 60);
}

TEST_F(MainDataTest, InstanceFindsAStoreAlreadyInTheScene) {
  // A derived store counts.
  auto& stub = scene().CreateObject("Keeper").AddComponent<GameDataStub>();
  EXPECT_EQ(&store(), &stub);
  EXPECT_EQ(runtime->Find("MainData"), nullptr);
}

TEST_F(MainDataTest, DestroyedOrUnloadedStoreIsReplaced) {
  MainData* first = &store();
  tl::Destroy(first->gameObject());
  MainData* second = &store();
  EXPECT_NE(second, first);
  EXPECT_FALSE(second->destroyed());
  // Kept now because the scene load removes this store. Its object can't be asked afterwards, and
  // a new one might reuse the address, so serials are compared.
  const auto secondSerial = second->gameObject().serial();
  frames(1);

  emptyScene("gameplay", 2);
  MainData* third = &store();
  EXPECT_NE(third->gameObject().serial(), secondSerial);
  EXPECT_EQ(&third->gameObject().scene(), runtime->activeScene());
  EXPECT_EQ(runtime->activeScene()->name(), "gameplay");
}

TEST_F(MainDataTest, TheLastStoreToWakeIsRegistered) {
  MainData& first = store();
  // This ad component is itself a MainData, so its wake takes over the registration from the
  // earlier store.
  auto& ad = scene().CreateObject("HeartAd").AddComponent<IngameHeartRewardAd>();
  EXPECT_NE(&store(), &first);
  EXPECT_EQ(&store(), static_cast<MainData*>(&ad));
}

TEST_F(MainDataTest, WakeLoadsTheSelectedStagesPercentAndFirstFrameLoadsTheKeys) {
  prefs().SetInt("progressPercentIndex04", 73);
  prefs().SetInt("key00", 1);
  prefs().SetInt("key02", 1);
  // Must be set before store(), because the percent is read for the selected stage while the
  // component wakes.
  PlayerSelection::PlayerIndex = 4;
  store();
  EXPECT_EQ(MainData::tmpPercentCalculation, 73);
  EXPECT_EQ(MainData::tmpKey00, 0) << "keys load on the first frame, not at wake";
  frames(1);
  EXPECT_EQ(MainData::tmpKey00, 1);
  EXPECT_EQ(MainData::tmpKey01, 0);
  EXPECT_EQ(MainData::tmpKey02, 1);
}

struct HeartCase {
  const char* name;
  int storedBefore; // -1: key absent
  int copyBefore;
  void (MainData::*op)();
  int copyAfter;
  int storedAfter;
};

// GoogleTest finds this through the type's namespace and prints the case name in place of raw
// bytes.
void PrintTo(const HeartCase& c, std::ostream* os) { *os << c.name; }

class HeartOps : public StoreTest, public ::testing::WithParamInterface<HeartCase> {};

TEST_P(HeartOps, ChangeCopyAndStore) {
  const HeartCase& c = GetParam();
  if (c.storedBefore >= 0) prefs().SetInt("playCountHeart", c.storedBefore);
  // Creating the store below leaves the heart copy alone, so the operation still starts from this
  // value.
  MainData::tmpPlayCountHeart = c.copyBefore;
  (store().*c.op)();
  EXPECT_EQ(MainData::tmpPlayCountHeart, c.copyAfter);
  EXPECT_EQ(stored("playCountHeart"), c.storedAfter);
}

// Spending takes one from the copy without reloading: copy 4 with stored 9 gives 3 and 3. A reward
// reloads and adds 10, so stored 5 with copy 3 gives 15, and an absent key counts as 20 and gives
// 30. A pack adds 200 to the stored 500, giving 700. Saving floors only the stored value, so copy
// -4 stays -4. The names end up in the test names and must be unique, with letters, digits or
// underscores only.
INSTANTIATE_TEST_SUITE_P(
    Hearts, HeartOps,
    ::testing::Values(
        // The copy may stand below 0; the store never does.
        HeartCase{"SpendLastHeart", 5, 0, &MainData::MinusAndSavePlayCountHeart, -1, 0},
        HeartCase{"SpendWithoutReload", 9, 4, &MainData::MinusAndSavePlayCountHeart, 3, 3},
        HeartCase{"RewardReloadsFirst", 5, 3, &MainData::AddRandomPlayCountHeart, 15, 15},
        HeartCase{"RewardOnFirstLaunch", -1, 0, &MainData::AddRandomPlayCountHeart, 30, 30},
        HeartCase{"FullIsExactlyTen", 37, 37, &MainData::GetFullPlayCountHeart, 10, 10},
        HeartCase{"PackFromZero", 0, 0, &MainData::AddBuyPlayCountHeart, 200, 200},
        HeartCase{"PackHasNoCap", 500, 1, &MainData::AddBuyPlayCountHeart, 700, 700},
        HeartCase{"SaveNegativeCopy", 8, -4, &MainData::SavePlayCountHeart, -4, 0},
        HeartCase{"SetZero", 8, 8, &MainData::SetZeroPlayCountHeart, 0, 0}),
    [](const auto& testCase) { return std::string(testCase.param.name); });

TEST_F(MainDataTest, HeartsFloorThenReload) {
  MainData& data = store();
  MainData::tmpPlayCountHeart = 0;
  data.MinusAndSavePlayCountHeart();
  EXPECT_EQ(MainData::tmpPlayCountHeart, -1);
  EXPECT_EQ(stored("playCountHeart"), 0);
  data.LoadPlayCountHeart();
  EXPECT_EQ(MainData::tmpPlayCountHeart, 0);
}

TEST_F(MainDataTest, AdRefillNeedsOneOfTheTwoFlags) {
  MainData& data = store();
  prefs().SetInt("playCountHeart", 2);
  MainData::tmpPlayCountHeart = 2;
  data.GetFullPlayCountHeartByAds();
  EXPECT_EQ(MainData::tmpPlayCountHeart, 2);
  EXPECT_EQ(stored("playCountHeart"), 2);

  IngameHeartRewardAd::isOneMoreCheckForHeart = true;
  data.GetFullPlayCountHeartByAds();
  EXPECT_EQ(MainData::tmpPlayCountHeart, 10);
  EXPECT_EQ(stored("playCountHeart"), 10);

  // The first flag is lowered and the hearts are emptied again, so the second refill rests on the
  // menu flag alone.
  IngameHeartRewardAd::isOneMoreCheckForHeart = false;
  MainData::tmpPlayCountHeart = 0;
  data.SetZeroPlayCountHeart();
  MenuHeartRewardAd::isOneMoreCheckForHeart = true;
  data.GetFullPlayCountHeartByAds();
  EXPECT_EQ(MainData::tmpPlayCountHeart, 10);
  EXPECT_EQ(stored("playCountHeart"), 10);
}

TEST_F(MainDataTest, DiamondAmountsReloadAddAndStore) {
  MainData& data = store();
  prefs().SetInt("totalDiamonds", 30);
  MainData::tmpTotalDiamonds = 999; // stale copy: every add reloads first

  // PlusTotalDiamonds adds this amount: stored 30 plus 12 is 42, whereas adding to the stale 999
  // would give 1011. The purchase then adds 5000 and the random amount 40, giving 5042 and 5082.
  MainData::tmpInGameDiamondCount = 12;
  data.PlusTotalDiamonds();
  EXPECT_EQ(MainData::tmpTotalDiamonds, 42);
  EXPECT_EQ(stored("totalDiamonds"), 42);

  data.BuyPlusTotalDiamonds();
  EXPECT_EQ(stored("totalDiamonds"), 5042);

  MainData::tmpPlusRandomDiamonds = 40;
  data.PlusRandomTotalDiamonds();
  EXPECT_EQ(stored("totalDiamonds"), 5082);
  EXPECT_EQ(MainData::tmpTotalDiamonds, 5082);
}

// Subtraction starts from the stored 30, although the copy was not loaded. Taking 50 from 10 ends
// at 0 in the copy as well, unlike hearts, whose copy can go below 0.
TEST_F(MainDataTest, MinusDiamondsStopsAtZero) {
  prefs().SetInt("totalDiamonds", 30);
  store().MinusDiamonds(20);
  EXPECT_EQ(stored("totalDiamonds"), 10);
  store().MinusDiamonds(50);
  EXPECT_EQ(stored("totalDiamonds"), 0);
  EXPECT_EQ(MainData::tmpTotalDiamonds, 0);
}

TEST_F(MainDataTest, SaveTotalDiamondsStoresTheCopyOverLaterChanges) {
  MainData& data = store();
  prefs().SetInt("totalDiamonds", 1000);
  data.LoadTotalDiamonds();
  prefs().SetInt("totalDiamonds", 1200); // a reward landed meanwhile
  MainData::tmpTotalDiamonds -= 800;     // the lock screen's price
  // Saving writes the copy without reloading, so 1000 - 800 = 200 replaces the stored 1200. Code
  // that changes the copy directly has to load it right before.
  data.SaveTotalDiamonds();
  EXPECT_EQ(stored("totalDiamonds"), 200);
}

TEST_F(MainDataTest, SwitchesAndPurchaseCountersWriteAnyValueAndSurviveARelaunch) {
  MainData& data = store();
  MainData::musicOnOff(1);
  MainData::soundOnOff(7);
  MainData::graphicOnOff(0);
  data.countBuyPlayCountHeart(3);
  data.countBuyPlusTotalDiamonds(-2);
  MainData::tmpPlayCountHeart = 4;
  data.SavePlayCountHeart();

  // The store made above belongs to the earlier launch, so the checks below ask
  // MainData::Instance() for a new one.
  makeRuntime();
  emptyScene();
  EXPECT_EQ(MainData::tmpPlayCountHeart, 0);
  EXPECT_EQ(MainData::musicOnOff(), 1);
  EXPECT_EQ(MainData::soundOnOff(), 7);
  EXPECT_EQ(MainData::graphicOnOff(), 0);
  EXPECT_EQ(MainData::Instance().countBuyPlayCountHeart(), 3);
  EXPECT_EQ(MainData::Instance().countBuyPlusTotalDiamonds(), -2);
  MainData::Instance().LoadPlayCountHeart();
  EXPECT_EQ(MainData::tmpPlayCountHeart, 4);
}

TEST_F(MainDataTest, ARelaunchStartsEveryWorkingCopyAtZero) {
  MainData::tmpInGameDiamondCount = 5;
  MainData::tmpIngameDieCount = 2;
  MainData::saveStageNumInStageSelection = 6;
  MainData::tmpKey01 = 1;
  store();
  makeRuntime();
  EXPECT_EQ(MainData::tmpInGameDiamondCount, 0);
  EXPECT_EQ(MainData::tmpIngameDieCount, 0);
  EXPECT_EQ(MainData::saveStageNumInStageSelection, 0);
  EXPECT_EQ(MainData::tmpKey01, 0);
  emptyScene();
  EXPECT_EQ(runtime->Find("MainData"), nullptr);
}

} // namespace

#include "data/MainDataHolder.h"

namespace {

using Holder = StoreTest;

// The holder moves to the scene that ordinary loads leave in place. A second one destroys its
// whole object during AddComponent, without a frame passing, so Instance() keeps answering with
// the first.
TEST_F(Holder, OneHolderSurvivesSceneLoadsAndLaterOnesRemoveThemselves) {
  MainDataHolder& first = MainDataHolder::Instance();
  EXPECT_EQ(first.name(), "MainData");
  EXPECT_EQ(&MainDataHolder::Instance(), &first);
  EXPECT_EQ(first.gameObject().scene().name(), "DontDestroyOnLoad");

  tl::GameObject& second = scene().CreateObject("Holder");
  second.AddComponent<MainDataHolder>();
  EXPECT_TRUE(second.destroyed());

  emptyScene("gameplay", 2);
  EXPECT_EQ(&MainDataHolder::Instance(), &first);
  EXPECT_FALSE(first.destroyed());
}

TEST_F(Holder, InstanceFindsAHolderPlacedInTheScene) {
  auto& placed = scene().CreateObject("Keeper").AddComponent<MainDataHolder>();
  // The lookup goes by component, since this object is named Keeper and not MainData.
  EXPECT_EQ(&MainDataHolder::Instance(), &placed);
}

} // namespace
