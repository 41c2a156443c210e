// The menu's ad glue through the real menu scene: the front end's loading loop, the banner
// at menu start, the stage selection's heart ad with a network that answers, one that has
// nothing and one whose ads are skipped, and the leaderboard button before and after sign-in.
#include <string>

#include <gtest/gtest.h>

#include "data/MainData.h"
#include "data/TimeManager.h"
#include "platform/core/Log.h"
#include "platform/services/LocalAdNetwork.h"
#include "platform/services/Services.h"
#include "platform/ui/ServiceScreens.h"
#include "screens/PlayerSelection.h"
#include "services/AdvertisingManager.h"
#include "services/MenuHeartRewardAd.h"
#include "services/ServiceSettings.h"
#include "services/ServicesStarter.h"
#include "tests/screens/MenuFixture.h"

namespace {

class MenuAdGlueTest : public MenuTest {
protected:
  // Looked up on each call because launchWithAds replaces the runtime, and a reference kept from
  // before would dangle. The cast throws if the service is of another type.
  tl::LocalAdNetwork& network() {
    return dynamic_cast<tl::LocalAdNetwork&>(*runtime->services().advertising);
  }
  // A fresh launch whose ad network behaves as --ads says.
  void launchWithAds(const char* mode) {
    tl::RuntimeConfig config;
    config.ads = mode;
    makeRuntime(config);
    prepare();
  }
  void switchAds(const char* mode) {
    tl::AdBehaviour b;
    // A mode that does not parse leaves the network's behaviour as it was. The ASSERT returns only
    // from this helper, so the calling test goes on, marked as failed.
    ASSERT_TRUE(tl::ParseAdMode(mode, b));
    network().behaviour = b;
  }
  int hearts() {
    // Loads the count again before reading the static, which could otherwise still hold an older
    // value.
    MainData::Instance().LoadPlayCountHeart();
    return MainData::tmpPlayCountHeart;
  }
  // The stage selection with no hearts left and its countdown running.
  void waitForHearts() {
    // The hearts are emptied before the menu opens, so that Select leads to the heart offer
    // instead of starting a run.
    MainData::Instance().SetZeroPlayCountHeart();
    openMenu();
    ASSERT_TRUE(click("Play"));
    seconds(0.4);
    ASSERT_TRUE(click("Select"));
    frames(2);
  }
  bool noticeShown() {
    tl::GameObject* o = object("HeartAdNetworkError");
    // A missing object counts as not shown, and so does one whose parent is switched off.
    return o && o->activeInHierarchy();
  }
};

TEST_F(MenuAdGlueTest, TheLoopAsksForEachMissingAdOnceASecondAndOneLoopRunsForAllLoadingPanels) {
  launchWithAds("none");
  // Capturing starts before the menu opens, or the line logged when the loop starts would be
  // missed and the count below would be 0.
  tl::LogCapture log;
  openMenu();
  const int before = network().loadRequests(tl::AdFormat::Rewarded);
  seconds(3.0);
  const int perSecond = network().loadRequests(tl::AdFormat::Rewarded) - before;
  // The difference covers the whole three seconds: one request a second gives 3, or 4 when one
  // falls on the edge of the window.
  EXPECT_GE(perSecond, 3);
  EXPECT_LE(perSecond, 4);
  ASSERT_TRUE(AdvertisingManager::instance);
  AdvertisingManager::instance->StartAutoLoading();
  AdvertisingManager::instance->StartAutoLoading();
  const int mark = network().loadRequests(tl::AdFormat::Interstitial);
  seconds(2.0);
  // Had both extra calls started loops, three loops over two seconds would make about 6 requests,
  // well over this limit.
  EXPECT_LE(network().loadRequests(tl::AdFormat::Interstitial) - mark, 3) << "still one loop";
  int started = 0;
  for (const auto& l : log.lines())
    if (l.text == "CRAutoLoadAdsCoroutine") ++started;
  EXPECT_EQ(started, 1);

  switchAds("ok");
  // Long enough for the loop's next request, up to a second away, and for the load that follows
  // it.
  seconds(2.5);
  ASSERT_TRUE(network().IsReady(tl::AdFormat::Rewarded));
  const int ready = network().loadRequests(tl::AdFormat::Rewarded);
  seconds(2.0);
  EXPECT_EQ(network().loadRequests(tl::AdFormat::Rewarded), ready) << "a ready ad is not asked for again";

  ServiceSettings::Edit().autoLoadAds = false;
  // The running loop notices the switch at a later pass, not at once, so the wait is longer than
  // its one-second step.
  seconds(1.5);
  EXPECT_FALSE(AdvertisingManager::instance->loopRunning()) << "the settings' switch stops the loop";
}

// The placements are service settings: the defaults, or what services.json names.
TEST_F(MenuAdGlueTest, AdsAreShownUnderThePlacementsTheSettingsName) {
  openMenu();
  EXPECT_EQ(runtime->services().advertising->bannerPlacement(), "banner");
  EXPECT_EQ(runtime->services().advertising->placement(tl::AdFormat::Rewarded), "rewardedVideo");
  testing_support::WriteText(dir.path() + "/services.json",
                             R"({"placements": {"rewarded": "rv_hearts", "banner": "menu_bottom"}})");
  // The settings file is already in place at this point, so the new launch starts with its
  // placements.
  launchWithAds("ok");
  waitForHearts();
  seconds(1.2);
  std::vector<std::string> placements;
  // Keeps only the placement of each answer, in a vector owned by the test. It has no OnDisable to
  // unsubscribe it, so the test adds and removes it by hand, and the pointer must be set before
  // the first answer arrives.
  struct Ear : tl::Component {
    std::vector<std::string>* into = nullptr;
    void Heard(const tl::AdAnswer& a) { into->emplace_back(a.placement); }
  };
  Ear& ear = tl::CreateObject("Ear").AddComponent<Ear>();
  ear.into = &placements;
  AdvertisingManager::RewardedAdCompleted.Add<&Ear::Heard>(ear);
  ASSERT_TRUE(click("WatchADForHeart"));
  seconds(5.5);
  AdvertisingManager::RewardedAdCompleted.Remove<&Ear::Heard>(ear);
  // Comparing the whole list also proves that the one ad raised exactly one completed event.
  EXPECT_EQ(placements, (std::vector<std::string>{"rv_hearts"}));
  EXPECT_EQ(runtime->services().advertising->bannerPlacement(), "menu_bottom");
  EXPECT_EQ(runtime->services().advertising->placement(tl::AdFormat::Interstitial), "interstitial")
      << "what it does not name keeps the default";
}

TEST_F(MenuAdGlueTest, TheBannerShowsWhenTheMenuStartsAndOneFrontEndOutlivesTheMenu) {
  openMenu();
  EXPECT_TRUE(runtime->services().advertising->bannerShown());
  EXPECT_EQ(runtime->services().advertising->bannerNetwork(), AdvertisingManager::kBannerNetwork);
  EXPECT_TRUE(runtime->Module<tl::ServiceScreens>().bannerShown());
  AdvertisingManager* first = AdvertisingManager::instance.get();
  openMenu();
  frames(2);
  EXPECT_EQ(AdvertisingManager::instance.get(), first);
  // The same address alone would not rule out a second front end living beside the first, so the
  // instances are counted too.
  EXPECT_EQ(runtime->FindObjectsOfType<AdvertisingManager>().size(), 1u);
}

TEST_F(MenuAdGlueTest, AWatchedHeartAdRefillsTheHeartsAndEndsTheCountdown) {
  launchWithAds("ok");
  waitForHearts();
  seconds(1.2);
  ASSERT_TRUE(click("WatchADForHeart"));
  frames(2);
  ASSERT_NE(network().showing(), 0u);
  // Read while the ad is still on screen, before any reward, so the increase of one below belongs
  // to this ad's completion.
  const int watched = tl::PlayerPrefs::GetInt("WatchADCount", 0);
  // The ad runs to its end by itself in this time, and the hearts go from 0 to 10.
  seconds(5.5);
  EXPECT_EQ(hearts(), 10);
  EXPECT_EQ(tl::PlayerPrefs::GetInt("WatchADCount", 0), watched + 1);
  // The countdown is reset by its own next tick and not by the reward, so the test has to let more
  // than a second pass.
  seconds(1.5);
  EXPECT_EQ(TimeManager::countDownNum(), 60) << "the next tick found 0 and reset it";
  EXPECT_FALSE(MenuHeartRewardAd::isClicking);
}

TEST_F(MenuAdGlueTest, NoAdShowsTheNoticeForAMomentAndTheButtonWorksAgain) {
  launchWithAds("none");
  waitForHearts();
  ASSERT_TRUE(click("WatchADForHeart"));
  EXPECT_TRUE(noticeShown());
  seconds(0.9);
  EXPECT_FALSE(noticeShown());
  // Clicking a second time shows that the first failure left no click pending that would block the
  // button.
  ASSERT_TRUE(click("WatchADForHeart"));
  EXPECT_TRUE(noticeShown()) << "the button is never dead";
  EXPECT_EQ(hearts(), 0);
}

TEST_F(MenuAdGlueTest, ASkippedHeartAdGivesNothingAndFreesTheButton) {
  launchWithAds("skip");
  waitForHearts();
  seconds(1.2);
  ASSERT_TRUE(click("WatchADForHeart"));
  frames(2);
  ASSERT_TRUE(click("CloseAd"));
  // The skipped answer needs a few frames to reach the flow, which then clears isClicking without
  // touching hearts or count.
  frames(3);
  EXPECT_EQ(hearts(), 0);
  EXPECT_FALSE(MenuHeartRewardAd::isClicking);
  EXPECT_EQ(tl::PlayerPrefs::GetInt("WatchADCount", 0), 0) << "nothing counted";
  // The loop has the next ad ready a moment later, and the same button shows it.
  seconds(2.5);
  ASSERT_TRUE(click("WatchADForHeart"));
  frames(2);
  EXPECT_NE(network().showing(), 0u) << "the button works again";
}

TEST_F(MenuAdGlueTest, TheLeaderboardButtonSignsInFirstThenShowsTheBoards) {
  openMenu();
  auto& social = dynamic_cast<tl::LocalGameService&>(*runtime->services().gameService);
  social.signOut();
  ServicesStarter* starter = runtime->FindObjectOfType<ServicesStarter>();
  ASSERT_NE(starter, nullptr);
  // With nobody signed in, this call only signs in. The boards stay closed even though the sign-in
  // is complete when it returns, so it takes a second press to open them.
  starter->LeaderboardShow();
  EXPECT_EQ(social.shownScreen(), tl::GameServiceScreen::None);
  EXPECT_TRUE(social.isSignedIn());
  starter->LeaderboardShow();
  EXPECT_EQ(social.shownScreen(), tl::GameServiceScreen::Leaderboards);
}

} // namespace
