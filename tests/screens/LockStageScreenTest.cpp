/*
 * Opens a saved stage's card through the real menu scene and checks what its lock overlay shows,
 * what a purchase or a key stores, and whether "Select" starts the stage. Each test stores its
 * preferences first and then calls openStage, which fills the pointers the other helpers read.
 * Purchases are tried by click and by calling PurchaseStage directly, because a click cannot reach
 * a refused offer. The proof lies mostly in the stored values: diamonds, bought flag, lock mode
 * and hearts. A table of cases at the end covers stages that open with no overlay.
 */
#include <string>

#include <gtest/gtest.h>

#include "data/MainData.h"
#include "platform/animation/Animation.h"
#include "platform/core/Runtime.h"
#include "platform/services/Services.h"
#include "platform/services/Settings.h"
#include "platform/ui/Ui.h"
#include "screens/LockStageScreen.h"
#include "screens/PlayerSelection.h"
#include "screens/TotalCoins.h"
#include "tests/screens/MenuFixture.h"

namespace {
using tl::PlayerPrefs;

// The lock overlay as the player meets it: the stage card of a saved stage, opened with "Play".
class LockStageScreenTest : public MenuTest {
protected:
  // The stage number must be set before the menu opens, since the card that "Play" brings up is
  // the saved one.
  void openStage(int stage) {
    MainData::saveStageNumInStageSelection = stage;
    openMenu();
    ASSERT_TRUE(click("Play"));
    selection = runtime->FindObjectOfType<PlayerSelection>();
    ASSERT_NE(selection, nullptr);
    lock = selection->lockStageScreenScript.get();
    ASSERT_NE(lock, nullptr);
    // Past the change guard, and the overlay's animator has taken its trigger.
    seconds(0.4);
  }
  // Asks for the whole parent chain, so an overlay switched on under a hidden parent counts as not
  // shown.
  bool overlayShown() const { return lock->lockStageScreen && lock->lockStageScreen->activeInHierarchy(); }
  bool inState(const char* state) const {
    return lock->lockStageScreenAnim->GetCurrentAnimatorStateInfo(0).IsName(state);
  }
  // False both for a button that is greyed out and for one the overlay covers, which is how the
  // tests tell that a tap would do nothing.
  bool reachable(const std::string& control) const { return runtime->controlLocator(control).has_value(); }
  // The fallback of -999 is a value no test stores, so a key that was never written cannot pass
  // for a real count. Tests give their own fallback where an unwritten key is also a right answer.
  static int stored(const std::string& key, int fallback = -999) {
    return PlayerPrefs::GetInt(key, fallback);
  }
  std::string diamondLabel() const { return runtime->FindObjectOfType<TotalCoins>()->TotalCoinstext->text(); }

  PlayerSelection* selection = nullptr;
  LockStageScreen* lock = nullptr;
};

// One diamond short: 999 held against a price of 1000.
TEST_F(LockStageScreenTest, NotEnoughDiamondsGreysTheOfferAndRefusesIt) {
  PlayerPrefs::SetInt("totalDiamonds", 999);
  openStage(2);
  EXPECT_TRUE(overlayShown());
  EXPECT_TRUE(inState("UnlockByDia"));
  EXPECT_EQ(lock->priceText->text(), "1000");
  EXPECT_FALSE(lock->goldPurchaseBtn->interactable());
  EXPECT_EQ(lock->priceText->color(), lock->priceTextColor);
  EXPECT_FALSE(reachable("BuyStageBtn"));
  // Called past the greyed button, so the refusal has to come from PurchaseStage itself.
  lock->PurchaseStage();
  EXPECT_EQ(stored("totalDiamonds"), 999);
  EXPECT_NE(stored("StageEnableCheck02", 0), 1);
}

// Holding exactly the price is enough: 1000 - 1000 leaves 0.
TEST_F(LockStageScreenTest, EnoughDiamondsBuyTheStageOnceAndSelectOpensIt) {
  PlayerPrefs::SetInt("totalDiamonds", 1000);
  openStage(2);
  EXPECT_TRUE(lock->goldPurchaseBtn->interactable());
  EXPECT_EQ(lock->priceText->color(), (tl::Color{1, 1, 1, 1}));
  // The overlay keeps "Select" out of reach while the stage is locked.
  EXPECT_FALSE(reachable("Select"));
  ASSERT_TRUE(click("BuyStageBtn"));
  EXPECT_EQ(stored("totalDiamonds"), 0);
  EXPECT_EQ(stored("StageEnableCheck02"), 1);
  EXPECT_EQ(diamondLabel(), "0");
  seconds(0.7);
  EXPECT_TRUE(inState("UnLockingByDia"));
  EXPECT_TRUE(reachable("Select"));

  // A bought stage is never charged again, whatever the total holds by now.
  PlayerPrefs::SetInt("totalDiamonds", 5000);
  // The total of 5000 could pay the 1000 again, so an unchanged total shows that the bought flag
  // stops the charge, not a lack of diamonds.
  lock->PurchaseStage();
  EXPECT_EQ(stored("totalDiamonds"), 5000);

  ASSERT_TRUE(click("Select"));
  // A start costs one heart, 20 - 1 = 19.
  EXPECT_EQ(stored("playCountHeart"), 19);
  EXPECT_TRUE(shown(selection->loadingParent));
}

TEST_F(LockStageScreenTest, APurchaseChargesTheStageOnTheCardAgainstTheStoredTotal) {
  // The working copy says more than the store holds; only the store counts.
  PlayerPrefs::SetInt("totalDiamonds", 2500);
  // Stage 7 costs 3000, so the stored 2500 falls 500 short.
  openStage(7);
  EXPECT_EQ(lock->priceText->text(), "3000");
  EXPECT_FALSE(lock->goldPurchaseBtn->interactable());
  // Moving on to stage 8 leaves no price of stage 7 behind to charge.
  ASSERT_TRUE(click("Next"));
  ASSERT_EQ(PlayerSelection::PlayerIndex, 8);
  MainData::tmpTotalDiamonds = 99999;
  // Neither the 99999 in the working copy nor the 3000 of the card before may lead to a charge or
  // a bought flag here.
  lock->PurchaseStage();
  EXPECT_EQ(stored("totalDiamonds"), 2500);
  EXPECT_NE(stored("StageEnableCheck08", 0), 1);

  // Back on stage 5 (2000): its own price, taken from the reloaded total.
  PlayerSelection::PlayerIndex = 5;
  // Setting the index by hand skips what "Next" does, so the overlay must be told to take up stage
  // 5.
  lock->RefreshLock();
  // A purchase that trusted this zero would be refused; 2500 - 2000 = 500 shows that the stored
  // total was used.
  MainData::tmpTotalDiamonds = 0;
  lock->PurchaseStage();
  EXPECT_EQ(stored("totalDiamonds"), 500);
  EXPECT_EQ(stored("StageEnableCheck05"), 1);
}

TEST_F(LockStageScreenTest, AKeyStageWithoutItsKeyCannotBeOpened) {
  openStage(4);
  EXPECT_TRUE(overlayShown());
  EXPECT_TRUE(inState("UnlockUnableByKey"));
  EXPECT_TRUE(lock->keyImage[0]->activeSelf());
  EXPECT_FALSE(lock->keyImage[1]->activeSelf());
  EXPECT_FALSE(reachable("OpenWithKeyBtn"));
  EXPECT_FALSE(reachable("Select"));
  lock->PurchaseStage();
  // The fallback 1 lets an unwritten mode pass as still locked; opening with the key would have
  // stored 3.
  EXPECT_EQ(stored("WhenEnterLockScreen04", 1), 1);
  // "Select" itself refuses a locked stage, even with the overlay out of the way.
  lock->lockStageScreen->SetActive(false);
  selection->OnButtonClick("Select");
  EXPECT_EQ(stored("playCountHeart", 20), 20);
  EXPECT_FALSE(shown(selection->loadingParent));
  EXPECT_TRUE(overlayShown()) << "the refusal puts the overlay back";
}

TEST_F(LockStageScreenTest, ItsKeyOpensAKeyStageForGoodAndIsKept) {
  PlayerPrefs::SetInt("key00", 1);
  openStage(4);
  EXPECT_TRUE(inState("UnlockEnableByKey"));
  ASSERT_TRUE(click("OpenWithKeyBtn"));
  // Opening by key is kept as mode 3, apart from the bought flag, which stays unset. The key
  // itself is not used up.
  EXPECT_EQ(stored("WhenEnterLockScreen04"), 3);
  EXPECT_EQ(stored("key00"), 1);
  EXPECT_NE(stored("StageEnableCheck04", 0), 1);
  seconds(0.7);
  EXPECT_TRUE(reachable("Select"));

  // Stage 6 wants the other key.
  ASSERT_TRUE(click("Next"));
  seconds(0.4);
  ASSERT_TRUE(click("Next"));
  // Two presses lead from 4 over 5 to 6; the wait between them lets the change guard run out.
  ASSERT_EQ(PlayerSelection::PlayerIndex, 6);
  EXPECT_TRUE(inState("UnlockUnableByKey"));
  EXPECT_TRUE(lock->keyImage[1]->activeSelf());
  EXPECT_FALSE(lock->keyImage[0]->activeSelf());
  lock->PurchaseStage();
  EXPECT_EQ(stored("WhenEnterLockScreen06", 1), 1);
}

// A null key leaves that preference unwritten, so the case runs on the stage's default.
struct OpenCase {
  const char* name;
  int stage;
  const char* boughtKey; // stored as 1 when set
  const char* modeKey;   // stored with modeValue when set
  int modeValue;
};

class OpenStageTest : public LockStageScreenTest, public ::testing::WithParamInterface<OpenCase> {};

TEST_P(OpenStageTest, ShowsNoOverlayAndStarts) {
  const OpenCase& c = GetParam();
  if (c.boughtKey) PlayerPrefs::SetInt(c.boughtKey, 1);
  if (c.modeKey) PlayerPrefs::SetInt(c.modeKey, c.modeValue);
  openStage(c.stage);
  EXPECT_FALSE(overlayShown());
  EXPECT_FALSE(LockStageScreen::CurrentStageIsLocked());
  ASSERT_TRUE(click("Select"));
  EXPECT_EQ(stored("playCountHeart"), 19);
}

// The bought flag outranks the mode: stage 5 opens with mode 0 stored beside it, and stage 6, a
// key stage, opens without its key.
INSTANTIATE_TEST_SUITE_P(Cases, OpenStageTest,
                         ::testing::Values(OpenCase{"FirstStage", 0, nullptr, nullptr, 0},
                                           OpenCase{"OpenModeWithoutPurchase", 1, nullptr, nullptr, 0},
                                           OpenCase{"BoughtStageWhateverItsMode", 5, "StageEnableCheck05",
                                                    "WhenEnterLockScreen05", 0},
                                           OpenCase{"BoughtKeyStage", 6, "StageEnableCheck06", nullptr, 0},
                                           OpenCase{"StageNineHasNoLock", 8, nullptr, nullptr, 0},
                                           OpenCase{"StageTenHasNoLock", 9, nullptr, nullptr, 0}),
                         [](const ::testing::TestParamInfo<OpenCase>& testCase) {
                           // GoogleTest builds the test's name from this, so the names must be
                           // unique and hold only letters, digits and underscores.
                           return std::string(testCase.param.name);
                         });

} // namespace
