// The local ad network: load delays per mode, one answer per shown ad (end, close, the
// service's own timeout), its overlay with the "CloseAd" control, and unscaled time.
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/services/LocalAdNetwork.h"
#include "platform/services/Services.h"
#include "platform/ui/AdOverlay.h"
#include "platform/ui/Ui.h"
#include "platform/ui/UiSystem.h"
#include "support/Harness.h"

namespace {
using tl::AdAnswer;
using tl::AdFormat;
using tl::AdOutcome;

// Each test gets its own network, owned by the runtime's services. The ads pointer only borrows
// it, so after makeRuntime() a test calls use() again before touching ads. The answers list
// belongs to the fixture and carries over.
class AdNetworkTest : public testing_support::RuntimeTest {
protected:
  void SetUp() override {
    RuntimeTest::SetUp();
    runtime->Module<tl::AdOverlay>();
    emptyScene();
    use(tl::AdBehaviour{});
  }
  void makeRuntime(tl::RuntimeConfig config = {}) {
    RuntimeTest::makeRuntime(std::move(config));
    // The overlay module belongs to one runtime, so each new one has to be given it again.
    runtime->Module<tl::AdOverlay>();
  }
  tl::LocalAdNetwork& use(tl::AdBehaviour b) {
    auto made = std::make_unique<tl::LocalAdNetwork>(b);
    // The raw pointer is taken before the move, which leaves made empty.
    ads = made.get();
    ads->onAnswer = [this](const AdAnswer& a) { answers.push_back(a); };
    runtime->services().advertising = std::move(made);
    return *ads;
  }
  tl::LocalAdNetwork& use(const char* mode) {
    tl::AdBehaviour b;
    EXPECT_TRUE(tl::ParseAdMode(mode, b)) << mode;
    return use(b);
  }
  bool closeControlOnScreen() { return tl::UiSystem::Get().LocateControl("CloseAd").has_value(); }

  tl::LocalAdNetwork* ads = nullptr;
  std::vector<AdAnswer> answers;
};

TEST(AdModes, ParseTheFourModesAndRefuseOthers) {
  // One behaviour is reused for all the modes, so the later checks also show that "ok" undoes what
  // "none" and "skip" set.
  tl::AdBehaviour b;
  for (const char* bad : {"", "OK", "fast", "ok "})
    EXPECT_FALSE(tl::ParseAdMode(bad, b)) << bad;
  ASSERT_TRUE(tl::ParseAdMode("none", b));
  EXPECT_TRUE(b.neverReady);
  ASSERT_TRUE(tl::ParseAdMode("skip", b));
  EXPECT_EQ(b.atEnd, AdOutcome::Skipped);
  ASSERT_TRUE(tl::ParseAdMode("ok", b));
  EXPECT_FALSE(b.neverReady);
  EXPECT_EQ(b.atEnd, AdOutcome::Completed);
}

TEST_F(AdNetworkTest, EachModeIsReadyAfterItsDelay) {
  struct Case {
    const char* mode;
    double notYet, ready; // seconds after launch; ready < 0: never
  };
  // Each mode is checked just before and just after its delay: about 1 s for "ok" and "skip", 20 s
  // for "slow". "none" has no second time and is only watched for 60 s.
  for (const Case& c : {Case{"ok", 0.9, 1.05}, Case{"skip", 0.9, 1.05}, Case{"slow", 19.9, 20.05},
                        Case{"none", 60.0, -1.0}}) {
    makeRuntime();
    emptyScene();
    use(c.mode);
    seconds(c.notYet);
    EXPECT_FALSE(ads->IsReady(AdFormat::Rewarded)) << c.mode;
    EXPECT_FALSE(ads->IsReady(AdFormat::Interstitial)) << c.mode;
    if (c.ready < 0) continue;
    // Waits only for what remains: 1.05 - 0.9 = 0.15 s for "ok".
    seconds(c.ready - c.notYet);
    EXPECT_TRUE(ads->IsReady(AdFormat::Rewarded)) << c.mode;
    EXPECT_TRUE(ads->IsReady(AdFormat::Interstitial)) << c.mode;
  }
}

TEST_F(AdNetworkTest, AnAdWatchedToTheEndAnswersOnceAndLeavesTheScreen) {
  struct Case {
    const char* mode;
    AdFormat format;
    AdOutcome atEnd;
  };
  for (const Case& c : {Case{"ok", AdFormat::Rewarded, AdOutcome::Completed},
                        Case{"skip", AdFormat::Rewarded, AdOutcome::Skipped},
                        Case{"ok", AdFormat::Interstitial, AdOutcome::Completed}}) {
    makeRuntime();
    emptyScene();
    use(c.mode);
    answers.clear();
    seconds(1.1);
    const tl::AdId id = ads->Show(c.format);
    // An id of 0 means that no ad was shown, so the later comparisons would mean nothing.
    ASSERT_NE(id, 0u) << c.mode;
    EXPECT_EQ(ads->showing(), id);
    EXPECT_FALSE(ads->IsReady(c.format)) << "a shown ad is used up";
    frames(1);
    EXPECT_TRUE(closeControlOnScreen()) << c.mode;
    // The ad runs for 5 s. After one frame and 4.8 s it must still be up, and 0.4 s more takes it
    // past its end.
    seconds(4.8);
    EXPECT_TRUE(answers.empty()) << c.mode;
    seconds(0.4);
    ASSERT_EQ(answers.size(), 1u) << c.mode;
    EXPECT_EQ(answers[0].ad, id);
    EXPECT_EQ(answers[0].format, c.format);
    EXPECT_EQ(answers[0].outcome, c.atEnd) << c.mode;
    EXPECT_EQ(ads->showing(), 0u);
    EXPECT_FALSE(closeControlOnScreen());
    // Long enough to catch a repeated answer and for the next ad to load.
    seconds(30);
    EXPECT_EQ(answers.size(), 1u) << "exactly one answer per shown ad";
    EXPECT_TRUE(ads->IsReady(c.format)) << "the network loads the next one";
  }
}

TEST_F(AdNetworkTest, ClosingEarlySkipsAndTheAnswerComesFromTheNextPoll) {
  for (AdFormat format : {AdFormat::Rewarded, AdFormat::Interstitial}) {
    // Both formats run on the same runtime, so the first pass's answer has to be cleared before
    // the second is counted.
    answers.clear();
    seconds(1.1);
    const tl::AdId id = ads->Show(format);
    ASSERT_NE(id, 0u);
    // Interstitials are closable at once; rewarded ads too, at the price of the reward.
    ads->Close();
    // Close() takes the ad down at once but leaves the answer for the next poll, so a caller never
    // has its answer handler run in the middle of its own call.
    EXPECT_TRUE(answers.empty()) << "never inside Close";
    EXPECT_EQ(ads->showing(), 0u);
    frames(1);
    ASSERT_EQ(answers.size(), 1u);
    EXPECT_EQ(answers[0].ad, id);
    EXPECT_EQ(answers[0].outcome, AdOutcome::Skipped);
    seconds(20);
    EXPECT_EQ(answers.size(), 1u);
  }
}

TEST_F(AdNetworkTest, TheOverlaysCloseControlIsClickedByItsName) {
  seconds(1.1);
  const tl::AdId id = ads->Show(AdFormat::Rewarded);
  frames(2);
  // The position is looked up on screen and clicked through the input queue, so this covers the
  // whole path from pointer to answer and does not call Close() directly.
  const auto at = tl::UiSystem::Get().LocateControl("CloseAd");
  ASSERT_TRUE(at.has_value());
  runtime->input().queue({tl::InputEvent::Kind::PointerDown, *at, {}});
  runtime->input().queue({tl::InputEvent::Kind::PointerUp, *at, {}});
  frames(2);
  ASSERT_EQ(answers.size(), 1u);
  EXPECT_EQ(answers[0].ad, id);
  EXPECT_EQ(answers[0].outcome, AdOutcome::Skipped);
  EXPECT_FALSE(closeControlOnScreen());
}

TEST_F(AdNetworkTest, TheBackKeyClosesTheAdAndTheGameDoesNotSeeIt) {
  seconds(1.1);
  const tl::AdId id = ads->Show(AdFormat::Rewarded);
  frames(1);
  runtime->input().queue({tl::InputEvent::Kind::BackDown, {}, {}});
  runtime->input().queue({tl::InputEvent::Kind::BackUp, {}, {}});
  frames(1);
  // The overlay uses up the back press before the game reads it. Otherwise the same press could
  // also act on the screen behind the ad.
  EXPECT_FALSE(runtime->input().backDown()) << "taken by the overlay";
  EXPECT_EQ(ads->showing(), 0u);
  frames(1);
  ASSERT_EQ(answers.size(), 1u);
  EXPECT_EQ(answers[0].ad, id);
  EXPECT_EQ(answers[0].outcome, AdOutcome::Skipped);
}

TEST_F(AdNetworkTest, NothingShowsWhenNothingIsReadyOrAnAdIsOnScreen) {
  EXPECT_EQ(ads->Show(AdFormat::Rewarded), 0u) << "still loading";
  seconds(1.1);
  const tl::AdId first = ads->Show(AdFormat::Rewarded);
  ASSERT_NE(first, 0u);
  // The interstitial has loaded by now, so the 0 comes from the rewarded ad still being up.
  EXPECT_EQ(ads->Show(AdFormat::Interstitial), 0u) << "one ad on screen at a time";
  seconds(6);
  ASSERT_EQ(answers.size(), 1u);
  EXPECT_EQ(answers[0].ad, first);
}

TEST_F(AdNetworkTest, ASilentNetworkIsSkippedByTheServiceAndItsLateAnswerDropped) {
  // In this mode the ad leaves the screen after 5 s but the network does not report it in time.
  // The answer has to come from the service's own timeout.
  use("slow");
  tl::LogCapture log;
  seconds(20.1);
  const tl::AdId id = ads->Show(AdFormat::Rewarded);
  ASSERT_NE(id, 0u);
  // Stops 0.2 s short of the timeout, and the 0.4 s below crosses it. Taking the limit from
  // answerTimeout keeps the test right if that value changes.
  seconds(ads->answerTimeout - 0.2);
  EXPECT_TRUE(answers.empty());
  EXPECT_EQ(ads->showing(), 0u) << "the ad itself ended after 5 s";
  seconds(0.4);
  ASSERT_EQ(answers.size(), 1u);
  EXPECT_EQ(answers[0].ad, id);
  EXPECT_EQ(answers[0].outcome, AdOutcome::Skipped);
  EXPECT_TRUE(log.contains("gave no answer")) << "the timeout is logged";
  // The network's own answer falls due in this time. The ad has already been answered as skipped,
  // so a second answer would break the rule of one per ad.
  seconds(40);
  EXPECT_EQ(answers.size(), 1u) << "the network's late completion never arrives";
}

TEST_F(AdNetworkTest, AdsCountUnscaledTimeSoAPausedGameDoesNotHoldThem) {
  // With the scale at 0 game time stands still, yet both the 1 s load and the 5 s ad must run to
  // their end. Counted in game time, an ad shown over a paused game would never finish.
  tl::Time::setTimeScale(0);
  seconds(1.1);
  ASSERT_TRUE(ads->IsReady(AdFormat::Rewarded));
  ads->Show(AdFormat::Rewarded);
  seconds(5.2);
  ASSERT_EQ(answers.size(), 1u);
  EXPECT_EQ(answers[0].outcome, AdOutcome::Completed);
}

TEST_F(AdNetworkTest, WithoutPreloadOnlyALoadRequestFetchesAnAd) {
  tl::AdBehaviour b;
  b.preload = false;
  use(b);
  seconds(3);
  EXPECT_FALSE(ads->IsReady(AdFormat::Rewarded));
  ads->Load(AdFormat::Rewarded);
  // Both calls are counted as requests, though one ad is enough to be ready. Loading is separate
  // for each format, so the interstitial stays unloaded.
  ads->Load(AdFormat::Rewarded);
  seconds(1.1);
  EXPECT_TRUE(ads->IsReady(AdFormat::Rewarded));
  EXPECT_FALSE(ads->IsReady(AdFormat::Interstitial));
  EXPECT_EQ(ads->loadRequests(AdFormat::Rewarded), 2);
}

TEST_F(AdNetworkTest, TheRuntimeTakesItsModeFromTheConfig) {
  tl::RuntimeConfig config;
  config.ads = "none";
  makeRuntime(config);
  emptyScene();
  seconds(5);
  // Asks through tl::Ads() because this network is the one the runtime built from its config,
  // while ads refers only to networks installed by use().
  EXPECT_FALSE(tl::Ads().IsReady(AdFormat::Rewarded));
  config.ads = "ok";
  makeRuntime(config);
  emptyScene();
  seconds(1.1);
  EXPECT_TRUE(tl::Ads().IsReady(AdFormat::Rewarded));
}

} // namespace
