// The menu's panels as a player reads them in a portrait phone screen: every button's
// caption inside its button, the counters of the top row clear of each other, and the
// banner's words clear of its button.
// Measured on the draw list of the real "MainMenu" scene, opened the player's way.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/services/Settings.h"
#include "platform/ui/UiSystem.h"
#include "tests/screens/LayoutCheck.h"
#include "tests/screens/MenuFixture.h"

namespace {
using layout_check::CaptionsThatDoNotFit;
using layout_check::Overlap;
using layout_check::RectOf;

class MenuLayoutTest : public MenuTest {
protected:
  void SetUp() override {
    MenuTest::SetUp();
    runtime->services().device.reachabilityOverride = tl::NetworkReachability::ReachableViaLocalAreaNetwork;
  }

  tl::UiRect rectOf(const char* name) {
    tl::GameObject* o = object(name);
    EXPECT_NE(o, nullptr) << name;
    return RectOf(o);
  }
};

TEST_F(MenuLayoutTest, EveryCaptionFitsItsButtonOnEachPanel) {
  openMenu();
  EXPECT_EQ(CaptionsThatDoNotFit(), std::vector<std::string>{}) << "the main face";

  for (const char* panel : {"Option", "Missions", "Store"}) {
    ASSERT_TRUE(click(panel));
    seconds(0.6);
    EXPECT_EQ(CaptionsThatDoNotFit(), std::vector<std::string>{}) << panel;
    back();
    seconds(0.6);
  }

  // The stage selection with no hearts left, where the video offer stands in for Select.
  tl::PlayerPrefs::SetInt("playCountHeart", 0);
  ASSERT_TRUE(click("Play"));
  seconds(0.6);
  ASSERT_TRUE(click("Select"));
  seconds(0.3);
  ASSERT_TRUE(runtime->controlLocator("WatchADForHeart").has_value());
  EXPECT_EQ(CaptionsThatDoNotFit(), std::vector<std::string>{}) << "the stage selection";
}

TEST_F(MenuLayoutTest, TheStageSelectionsTopRowKeepsItsCountersClearOfEachOther) {
  tl::PlayerPrefs::SetInt("playCountHeart", 7);
  openMenu();
  ASSERT_TRUE(click("Play"));
  seconds(0.6);
  const char* row[] = {"StageBackBtn", "HeartLabel", "MoreDiamonds", "DiamondLabel"};
  for (std::size_t i = 0; i < std::size(row); ++i)
    for (std::size_t j = i + 1; j < std::size(row); ++j)
      EXPECT_FALSE(Overlap(rectOf(row[i]), rectOf(row[j]))) << row[i] << " and " << row[j];
  // The count itself is drawn, inside its pill, and nothing that catches the pointer lies on it.
  const tl::UiRect count = rectOf("PlayCountHeartText");
  EXPECT_FALSE(Overlap(count, rectOf("MoreDiamonds")));
  EXPECT_EQ(object("PlayCountHeartText")->GetComponent<tl::Text>()->text(), "7");
  EXPECT_EQ(tl::UiSystem::Get().Raycast(count.center()), nullptr) << "the count is covered by a control";
}

TEST_F(MenuLayoutTest, ALockedCardHidesTheRecordsUnderItsFooterAndCarriesTheOfferThere) {
  openMenu();
  ASSERT_TRUE(click("Play"));
  seconds(0.6);
  ASSERT_TRUE(click("Next"));
  seconds(0.5);
  ASSERT_TRUE(click("Next")); // the third stage, locked for diamonds on a fresh install
  seconds(0.6);
  ASSERT_TRUE(runtime->controlLocator("GetDiamonds").has_value());
  const tl::UiRect footer = rectOf("LockFooter");
  auto inside = [&footer](const tl::UiRect& r) {
    return r.w > 0 && r.x >= footer.x && r.y >= footer.y && r.x + r.w <= footer.x + footer.w &&
           r.y + r.h <= footer.y + footer.h;
  };
  EXPECT_TRUE(inside(rectOf("StageRecords"))) << "the records of the locked stage show through the veil";
  EXPECT_TRUE(inside(rectOf("GetDiamonds")));
  EXPECT_TRUE(inside(rectOf("BuyStageBtn")));
  EXPECT_FALSE(Overlap(rectOf("GetDiamonds"), rectOf("BuyStageBtn")));
  // The swipe hint shows through the veil; the price and its caption stand clear of it.
  for (const char* piece : {"UnlockCaption", "PriceDiamondMark", "priceText"})
    EXPECT_FALSE(Overlap(rectOf(piece), rectOf("SwipeHintText"))) << piece;
  EXPECT_EQ(CaptionsThatDoNotFit(), std::vector<std::string>{});
}

} // namespace

TEST_F(MenuLayoutTest, TheBannersTextEndsBeforeItsPlayButton) {
  openMenu();
  const tl::GameObject* text = object("AdBannerText");
  ASSERT_NE(text, nullptr) << "the banner is on at menu start";
  tl::UiSystem& ui = tl::UiSystem::Get();
  float drawnEnd = 0.0f;
  for (const tl::UiDrawItem& item : ui.CurrentDrawList().items)
    if (item.kind == tl::UiDrawItem::Kind::Text && item.object == text)
      drawnEnd = RectOf(text).x + ui.metrics().TextWidth(item.text, item.pixelSize, item.bold);
  ASSERT_GT(drawnEnd, 0.0f) << "the banner's text is drawn";
  // A hand's width of air between the words and the button, so neither reads as the other.
  EXPECT_LT(drawnEnd + 8.0f * ui.CurrentDrawList().scale, RectOf(object("AdBannerAction")).x);
}
