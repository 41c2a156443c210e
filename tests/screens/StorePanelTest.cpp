// The menu's store as a player uses it: the Store button, the two packs through the local
// store's confirm sheet, failures, double taps, answers that come while the store is
// closed or twice, and the "not enough diamonds" popups that lead into the store.
#include <string>

#include <gtest/gtest.h>

#include "data/MainData.h"
#include "data/TimeManager.h"
#include "platform/services/Purchases.h"
#include "platform/services/Services.h"
#include "platform/ui/Ui.h"
#include "screens/LockStageScreen.h"
#include "screens/PlayerSelection.h"
#include "screens/StorePanel.h"
#include "screens/TotalCoins.h"
#include "tests/screens/MenuFixture.h"

namespace {

// Drives the store through button names as shown on screen and reads the outcome back from
// MainData, the labels and the popups. hearts() and diamonds() call the Load method before reading
// the static copy, so a check sees the loaded value and not what the static happened to hold.
class StorePanelTest : public MenuTest {
protected:
  // The cast is to a reference, so a runtime with another purchase service throws std::bad_cast
  // here instead of handing a test a null pointer.
  tl::LocalPurchaseService& store() {
    return dynamic_cast<tl::LocalPurchaseService&>(*runtime->services().purchases);
  }
  // The ASSERTs in here end this helper only; the calling test runs on after a failure, so look at
  // the first failure reported.
  void openStore() {
    openMenu();
    ASSERT_TRUE(click("Store"));
    frames(1);
    ASSERT_TRUE(shown(menu->StoreMunuParent));
  }
  bool popupShown(const std::string& name) {
    // An object that can't be found counts as not shown. A false result alone doesn't tell a
    // hidden popup from a missing one, so the tests that expect a popup to go first see it up.
    tl::GameObject* o = object(name);
    return o && o->activeInHierarchy();
  }
  int hearts() {
    MainData::Instance().LoadPlayCountHeart();
    return MainData::tmpPlayCountHeart;
  }
  int diamonds() {
    MainData::Instance().LoadTotalDiamonds();
    return MainData::tmpTotalDiamonds;
  }
  std::string diamondLabel() { return runtime->FindObjectOfType<TotalCoins>()->TotalCoinstext->text(); }
};

TEST_F(StorePanelTest, TheDiamondPackIsPaidGrantedCountedAndShown) {
  openStore();
  ASSERT_TRUE(click("Buy1"));
  ASSERT_TRUE(click("Confirm")) << "the store asks for a confirmation";
  frames(2);
  EXPECT_EQ(diamonds(), 5000);
  EXPECT_EQ(MainData::Instance().countBuyPlusTotalDiamonds(), 1);
  EXPECT_EQ(diamondLabel(), "5000");
  EXPECT_FALSE(StorePanel::isInAppClick01);
  EXPECT_TRUE(popupShown("PurchaseSuccessPopup"));
  // Just past the second and a half for which the popup stays.
  seconds(1.6);
  EXPECT_FALSE(popupShown("PurchaseSuccessPopup"));
}

TEST_F(StorePanelTest, TheHeartPackStopsTheCountdownAndMakesTheStageSelectable) {
  MainData::Instance().SetZeroPlayCountHeart();
  openMenu();
  // Out of hearts: Select starts the countdown, and the player leaves it running for the store.
  ASSERT_TRUE(click("Play"));
  seconds(0.4);
  ASSERT_TRUE(click("Select"));
  // This pointer is used again after the screen is left and the pack is bought, so the component
  // has to outlive the closing of its screen.
  auto* selection = runtime->FindObjectOfType<PlayerSelection>();
  ASSERT_NE(selection, nullptr);
  ASSERT_TRUE(selection->IsInvoking("minusOneSecond"));
  seconds(3);
  // The count must really have dropped here, or the later check for 60 would pass without anything
  // having been reset.
  ASSERT_LT(TimeManager::countDownNum(), 60);
  back();
  ASSERT_TRUE(click("Store"));
  ASSERT_TRUE(click("Buy2"));
  ASSERT_TRUE(click("Confirm"));
  frames(2);
  EXPECT_EQ(hearts(), 200);
  EXPECT_EQ(MainData::Instance().countBuyPlayCountHeart(), 1);
  EXPECT_FALSE(selection->IsInvoking("minusOneSecond")) << "the countdown stopped";
  // Time for three more ticks: a countdown still running would bring the number below 60 again.
  seconds(3);
  EXPECT_EQ(TimeManager::countDownNum(), 60);
  EXPECT_EQ(selection->PlayCountHeartText->text(), "200");
  EXPECT_FALSE(StorePanel::isInAppClick02);
  EXPECT_EQ(diamonds(), 0) << "the diamond pack is untouched";
}

TEST_F(StorePanelTest, AFailedPurchaseShowsTheErrorForASecondAndAHalfAndGrantsNothing) {
  // In this mode the purchases end without a Confirm click. Both packs are asked for before
  // anything is checked, so each has to clear its own in-app flag.
  store().mode(tl::StoreMode::Fail);
  openStore();
  ASSERT_TRUE(click("Buy1"));
  ASSERT_TRUE(click("Buy2"));
  frames(2);
  EXPECT_TRUE(popupShown("PurchaseErrorPopup"));
  EXPECT_FALSE(StorePanel::isInAppClick01);
  EXPECT_FALSE(StorePanel::isInAppClick02);
  EXPECT_EQ(diamonds(), 0);
  EXPECT_EQ(MainData::Instance().countBuyPlusTotalDiamonds(), 0);
  seconds(1.6);
  EXPECT_FALSE(popupShown("PurchaseErrorPopup"));
}

TEST_F(StorePanelTest, ACancelledConfirmIsAFailedPurchase) {
  openStore();
  ASSERT_TRUE(click("Buy2"));
  back();
  frames(2);
  EXPECT_TRUE(popupShown("PurchaseErrorPopup"));
  EXPECT_TRUE(shown(menu->StoreMunuParent)) << "the back key cancelled the sheet, not the store";
  EXPECT_EQ(MainData::Instance().countBuyPlayCountHeart(), 0);
}

TEST_F(StorePanelTest, ADoubleTapStartsOnePurchase) {
  openStore();
  // The handler is called directly, twice in a row, so that no frame passes between the taps; the
  // pending count of 1 shows that the second was dropped.
  runtime->FindObjectOfType<StorePanel>()->OnButtonClicked("Buy1");
  runtime->FindObjectOfType<StorePanel>()->OnButtonClicked("Buy1");
  EXPECT_EQ(store().pending(), 1);
  frames(1);
  ASSERT_TRUE(click("Confirm"));
  frames(2);
  // A second purchase waiting behind the first would turn up here with its own sheet.
  EXPECT_EQ(store().awaitingConfirmation(), nullptr);
  EXPECT_EQ(diamonds(), 5000);
}

TEST_F(StorePanelTest, AnAnswerThatComesWhileTheStoreIsClosedIsGrantedOnceOnReturn) {
  store().mode(tl::StoreMode::Slow);
  openStore();
  ASSERT_TRUE(click("Buy1"));
  ASSERT_TRUE(click("Confirm"));
  frames(1);
  ASSERT_TRUE(click("Back"));
  // One second more than the slow answer takes, so it has arrived with the panel closed. The
  // balance of 0 followed by 5000 on return shows that it was held, not lost.
  seconds(tl::LocalPurchaseService::kSlowSeconds + 1);
  EXPECT_EQ(diamonds(), 0) << "nobody listened yet";
  ASSERT_TRUE(click("Store"));
  frames(2);
  EXPECT_EQ(diamonds(), 5000);
  seconds(1.6); // the thanks popup is gone
  // The second return checks that the held answer was used up by the first; granted again, it
  // would make 10000 and a count of 2.
  ASSERT_TRUE(click("Back"));
  ASSERT_TRUE(click("Store"));
  frames(2);
  EXPECT_EQ(diamonds(), 5000);
  EXPECT_EQ(MainData::Instance().countBuyPlusTotalDiamonds(), 1);
}

TEST_F(StorePanelTest, ARepeatedAnswerForOneTransactionIsGrantedOnce) {
  openStore();
  ASSERT_TRUE(click("Buy1"));
  ASSERT_TRUE(click("Confirm"));
  frames(2);
  store().RepeatLastAnswer();
  frames(2);
  EXPECT_EQ(diamonds(), 5000);
  EXPECT_EQ(MainData::Instance().countBuyPlusTotalDiamonds(), 1);
  seconds(1.6); // the thanks popup is gone
  // The same pack on purpose: a guard that went by product would refuse it, while one that goes by
  // transaction gives 5000 + 5000 = 10000.
  ASSERT_TRUE(click("Buy1"));
  ASSERT_TRUE(click("Confirm"));
  frames(2);
  EXPECT_EQ(diamonds(), 10000) << "a second purchase is a second transaction";
}

TEST_F(StorePanelTest, BackClosesTheStoreToTheFace) {
  openStore();
  ASSERT_TRUE(click("Back"));
  EXPECT_FALSE(shown(menu->StoreMunuParent));
  EXPECT_TRUE(faceShown());
  EXPECT_EQ(MenuScreenTracker::currentScreen, MenuScreen::mainmenu);
  ASSERT_TRUE(click("Store"));
  back();
  EXPECT_TRUE(faceShown()) << "the back key closes it too";
}

TEST_F(StorePanelTest, NotEnoughDiamondsLeadsIntoTheStoreFromTheFaceAndFromALockedStage) {
  openMenu();
  ASSERT_TRUE(click("MoreDiamonds"));
  EXPECT_TRUE(popupShown("UnsufficentMenu"));
  // Button names are matched by case. The menu's popup has "Ok" and the stage selection's has
  // "ok", so changing the case of either name breaks these clicks.
  EXPECT_FALSE(click("ok")) << "the menu's popup answers to Ok only";
  ASSERT_TRUE(click("Ok"));
  EXPECT_FALSE(popupShown("UnsufficentMenu"));
  EXPECT_TRUE(shown(menu->StoreMunuParent));
  EXPECT_EQ(MenuScreenTracker::currentScreen, MenuScreen::InnAppmenu);
  back();
  EXPECT_TRUE(faceShown());

  // Set before Play is clicked, so that the selection screen comes up on this stage.
  MainData::saveStageNumInStageSelection = 2; // locked, 1000 diamonds
  ASSERT_TRUE(click("Play"));
  seconds(0.4);
  ASSERT_TRUE(click("GetDiamonds"));
  EXPECT_TRUE(popupShown("UnsufficentCoinsForPlayerselectionMenu"));
  EXPECT_EQ(MenuScreenTracker::currentScreen, MenuScreen::BuyStage);
  back();
  EXPECT_TRUE(popupShown("UnsufficentCoinsForPlayerselectionMenu")) << "the back key waits for the player";
  ASSERT_TRUE(click("ok"));
  EXPECT_TRUE(shown(menu->StoreMunuParent));
  EXPECT_EQ(MenuScreenTracker::currentScreen, MenuScreen::InnAppmenu);
}

} // namespace
