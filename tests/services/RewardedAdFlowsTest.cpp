// The play scene's rewarded-ad flows and the interstitial cadence, driven as a player drives
// them through the real "gameplay" scene: the continue box's "yes", the result panel's
// watch-ad button, and the ad overlay's own close control, all clicked by name.
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "../play/GameplayFixture.h"
#include "data/MainData.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/physics/Physics.h"
#include "platform/services/LocalAdNetwork.h"
#include "platform/services/Services.h"
#include "platform/ui/UiSystem.h"
#include "play/ObstacleGenerator.h"
#include "play/PlayerController.h"
#include "screens/GameEndMenu.h"
#include "screens/GameEndMenuTrigger.h"
#include "screens/IngameUIControl.h"
#include "services/ContinueRewardAd.h"
#include "services/IngameHeartRewardAd.h"
#include "services/InterstitialCadence.h"

namespace {

// The raw `network` pointer views the object that services().advertising owns. Relaunching or
// swapping that service destroys the object, so a test that does either points `network` at the
// new one before using it.
class AdFlows : public GameplayTest {
protected:
  void SetUp() override {
    GameplayTest::SetUp();
    // The cast is unchecked: it relies on the launch having installed a LocalAdNetwork.
    network = static_cast<tl::LocalAdNetwork*>(&tl::Ads());
  }
  // A network of another mode in place of the launch's own.
  void useAds(const char* mode) {
    tl::AdBehaviour b;
    // A fatal assertion leaves only this helper, not the calling test, so a mode that does not
    // parse keeps the former network in place.
    ASSERT_TRUE(tl::ParseAdMode(mode, b));
    auto made = std::make_unique<tl::LocalAdNetwork>(b);
    // Taken before the move, since `made` is null afterwards; the object itself stays at the same
    // address.
    network = made.get();
    runtime->services().advertising = std::move(made);
  }
  // The cube dies at the next step with `placed` course rows behind it.
  void dieWith(int placed) {
    // The count decides which screen follows: the tests use 5 to get the continue box and 1 to go
    // straight to the result panel.
    ObstacleGenerator::ObjCount = placed;
    tl::GameObject& o = scene().CreateObject("TestObstacle");
    o.setTag("Obstacle");
    // One unit ahead with a box of size 2, so the obstacle reaches back to the cube and the hit
    // does not depend on how far the cube runs.
    o.transform().setPosition(player->transform().position() + tl::Vec3(0, 0, 1));
    auto& box = o.AddComponent<tl::BoxCollider>();
    box.size = {2, 2, 2};
    box.isTrigger = true;
    frames(2);
  }
  // Dies with a continue on offer (local network, five rows) and says yes once the box is in.
  void acceptContinue() {
    loadGameplay();
    seconds(1.2); // the first rewarded ad has loaded
    dieWith(5);
    ASSERT_TRUE(shown(ui->continueScreen));
    seconds(0.4);
    ASSERT_TRUE(click("WatchADYesBtn"));
  }
  // Dereferences without a check, so the scene must be loaded and its flow object must carry the
  // component.
  ContinueRewardAd& continueFlow() {
    return *ui->rewordAdsPlayManagerParent->GetComponent<ContinueRewardAd>();
  }
  // The default of 0 makes a launch that has never counted an ad read the same as one with no
  // completed ads.
  int watchedAds() { return runtime->settings().GetInt("WatchADCount", 0); }
  bool notice() { return shown(object("NetworkError")); }

  tl::LocalAdNetwork* network = nullptr;
};

// ---- The continue ------------------------------------------------------------------------

TEST_F(AdFlows, TheSceneGivesEachFlowAnObjectOfItsOwnThatStartsSwitchedOff) {
  loadGameplay();
  ASSERT_TRUE(ui->rewordAdsPlayManagerParent);
  ASSERT_TRUE(ui->rewordAdsHeartManagerParent);
  EXPECT_NE(ui->rewordAdsPlayManagerParent.get(), ui->rewordAdsHeartManagerParent.get());
  const tl::GameObject* notice = object("NetworkError");
  ASSERT_NE(notice, nullptr);
  for (const tl::Handle<tl::GameObject>& flow :
       {ui->rewordAdsPlayManagerParent, ui->rewordAdsHeartManagerParent}) {
    SCOPED_TRACE(flow->name());
    EXPECT_FALSE(flow->activeSelf()) << "no ad until the player asks for one";
    // The notice outlives the flow, which goes off at once: it must not sit under it.
    for (const tl::Transform* t = &notice->transform(); t; t = t->parent())
      EXPECT_NE(&t->gameObject(), flow.get());
  }
  const auto* continueFlow = ui->rewordAdsPlayManagerParent->GetComponent<ContinueRewardAd>();
  ASSERT_NE(continueFlow, nullptr);
  EXPECT_EQ(continueFlow->networkError.get(), notice);
  const auto* heartFlow = ui->rewordAdsHeartManagerParent->GetComponent<IngameHeartRewardAd>();
  ASSERT_NE(heartFlow, nullptr);
  EXPECT_EQ(heartFlow->networkError.get(), notice);
  EXPECT_EQ(heartFlow->gameEndScript.get(), ui->GameEndMenuParent->GetComponent<GameEndMenu>());
  EXPECT_NE(ui->GameEndMenuParent->GetComponent<InterstitialCadence>(), nullptr)
      << "the cadence counts where the result panel opens";
}

// Tries a respawn at three moments: by hand during the video, through the completion, and by hand
// again in the resumed run. Only the middle one may take effect.
TEST_F(AdFlows, OnlyTheContinueVideosCompletionRespawnsTheCube) {
  acceptContinue();
  // showing() is 0 when no ad is on screen, so this proves the video is running before the early
  // respawn is tried.
  ASSERT_NE(network->showing(), 0u);
  // A respawn asked for while the video still plays (no completion yet) is refused.
  ui->OnRespwan();
  frames(2);
  // True means the run's one continue is still unspent; a respawn turns it false.
  EXPECT_TRUE(IngameUIControl::isRespwanAvailable);
  EXPECT_TRUE(ui->isGameEnd);
  EXPECT_NE(player->CurrentState, PlayerState::PlayerAlive);
  EXPECT_TRUE(shown(ui->rewordAdsPlayManagerParent)) << "the flow still waits for its video";

  seconds(5.2); // watched to the end
  EXPECT_FALSE(IngameUIControl::isRespwanAvailable);
  EXPECT_FALSE(ui->isGameEnd);
  EXPECT_FALSE(ContinueRewardAd::isOneMoreCheck);
  seconds(1.2);
  ASSERT_EQ(player->CurrentState, PlayerState::PlayerAlive);
  // Copied before the second request, so that the later z can show the cube kept running forward
  // instead of being put back.
  const tl::Vec3 at = player->transform().position();
  ui->OnRespwan(); // a second one in the same run
  frames(1);
  // An accepted respawn would leave this delayed call pending, so its absence shows that the
  // request was refused.
  EXPECT_FALSE(player->IsInvoking("latePlayerAliveOnRespwan"));
  EXPECT_GT(player->transform().position().z, at.z) << "the run goes on undisturbed";
}

TEST_F(AdFlows, TheContinueBoxsEndDoesNotCloseTheRunWhileItsVideoIsOnScreen) {
  acceptContinue();
  // While this flag is set, the box's own end must not open the result panel. The message sent
  // below by hand puts that to the test without waiting for the box's timer.
  ASSERT_TRUE(ContinueRewardAd::isNotCallEndMenu);
  tl::GameObject& box = *ui->continueScreen;
  auto* trigger = box.GetComponent<GameEndMenuTrigger>();
  ASSERT_NE(trigger, nullptr) << "the box's animation event lands on its own object";
  box.SendMessage("IngameUIScriptShowGameEndMenu");
  frames(1);
  EXPECT_FALSE(shown(ui->GameEndMenuParent));
  EXPECT_TRUE(shown(ui->rewordAdsPlayManagerParent));

  ASSERT_TRUE(click("CloseAd"));
  frames(1);
  // The flag is static and so outlives the scene. Left set, it would hold back the result panel of
  // the next run too, which the second half of the test checks.
  EXPECT_FALSE(ContinueRewardAd::isNotCallEndMenu);
  ASSERT_TRUE(shown(ui->GameEndMenuParent));

  // The next run of the launch: its continue box closes into the result panel by its timer.
  loadGameplay();
  dieWith(5);
  ASSERT_TRUE(shown(ui->continueScreen));
  // Nobody clicks this time, so only the box's own timer can close it within these 5.3 s.
  seconds(5.3);
  EXPECT_FALSE(shown(ui->continueScreen));
  EXPECT_TRUE(shown(ui->GameEndMenuParent));
}

TEST_F(AdFlows, AContinueWatchedToTheEndRespawnsTheCubeOnceAndCountsTheAd) {
  acceptContinue();
  ASSERT_TRUE(shown(ui->rewordAdsPlayManagerParent));
  EXPECT_TRUE(ContinueRewardAd::isNotCallEndMenu);
  EXPECT_NE(network->showing(), 0u);
  frames(1);
  EXPECT_TRUE(tl::UiSystem::Get().LocateControl("CloseAd").has_value()) << "the ad is on screen";
  // Together with the frame above this is 1 + 288 = 289 frames after the click, just short of the
  // video's end. The 0.4 s further down adds 24 frames and passes it, so the completion is pinned
  // between the two.
  seconds(4.8);
  EXPECT_FALSE(shown(ui->GameEndMenuParent)) << "the continue box's end waits for the video";
  EXPECT_NE(player->CurrentState, PlayerState::PlayerAlive);
  seconds(0.4);
  EXPECT_FALSE(IngameUIControl::isRespwanAvailable) << "respawned";
  EXPECT_FALSE(shown(ui->rewordAdsPlayManagerParent));
  EXPECT_FALSE(ContinueRewardAd::isOneMoreCheck) << "only inside the completion";
  EXPECT_EQ(watchedAds(), 1);
  EXPECT_FALSE(shown(ui->continueScreen));
  EXPECT_FALSE(shown(ui->GameEndMenuParent));
  // The cube is not expected to be alive at the moment of completion; the respawn gets another 72
  // frames to finish.
  seconds(1.2);
  EXPECT_EQ(player->CurrentState, PlayerState::PlayerAlive);

  // The one continue is spent: the next death goes straight to the result panel.
  dieWith(10);
  EXPECT_FALSE(shown(ui->continueScreen));
  EXPECT_TRUE(shown(ui->GameEndMenuParent));
  EXPECT_EQ(watchedAds(), 1);
}

TEST_F(AdFlows, ASkippedContinueOpensTheResultPanelWithoutARespawn) {
  struct Case {
    const char* name;
    const char* mode;
    bool closeEarly;
  };
  for (const Case& c :
       {Case{"closed by the player", "ok", true}, Case{"skipped by the network", "skip", false}}) {
    SCOPED_TRACE(c.name);
    // Each case is a relaunch, but on the same data folder, so settings are written again instead
    // of being taken as fresh.
    makeRuntime();
    // The relaunch builds a new Runtime, so the scenes have to be registered with it before
    // loadGameplay.
    scenes::RegisterAll(*runtime);
    runtime->settings().SetInt("tutorials", 1);
    runtime->services().device.reachabilityOverride = tl::NetworkReachability::ReachableViaLocalAreaNetwork;
    // Comes after makeRuntime, which would throw the chosen network away, and before
    // acceptContinue, which loads the scene and waits for its first ad.
    useAds(c.mode);
    acceptContinue();
    frames(2);
    // The player's case ends the video by hand after two frames, while the network's case lets it
    // run past its length and still expects a skip.
    if (c.closeEarly)
      ASSERT_TRUE(click("CloseAd"));
    else
      seconds(5.2);
    frames(1);
    EXPECT_TRUE(shown(ui->GameEndMenuParent));
    EXPECT_FALSE(shown(ui->rewordAdsPlayManagerParent));
    EXPECT_FALSE(ContinueRewardAd::isNotCallEndMenu);
    EXPECT_TRUE(IngameUIControl::isRespwanAvailable) << "no respawn";
    EXPECT_NE(player->CurrentState, PlayerState::PlayerAlive);
    EXPECT_EQ(watchedAds(), 0);
  }
}

TEST_F(AdFlows, NoVideoReadyShowsTheNoticeForAMomentAndOpensTheResultPanel) {
  useAds("none");
  acceptContinue();
  EXPECT_TRUE(notice());
  EXPECT_TRUE(shown(ui->GameEndMenuParent));
  EXPECT_FALSE(shown(ui->rewordAdsPlayManagerParent));
  EXPECT_FALSE(ContinueRewardAd::isNotCallEndMenu);
  // Nothing has run since the click, so the notice is timed from the moment it appears.
  const double seen = tl::Time::timeAsDouble();
  // The 2 s limit keeps a notice that never goes from hanging the test; the check below then fails
  // with about 2.0 against 0.8. Its tolerance of 0.05 s is three frames.
  while (notice() && tl::Time::timeAsDouble() - seen < 2.0)
    frames(1);
  EXPECT_NEAR(tl::Time::timeAsDouble() - seen, 0.8, 0.05) << "0.8 s of game time";
  EXPECT_TRUE(IngameUIControl::isRespwanAvailable);
}

TEST_F(AdFlows, LateAndForeignAnswersAreIgnored) {
  acceptContinue();
  // Kept now because the same id is needed again after the flow has ended.
  const tl::AdId mine = continueFlow().shownAd();
  ASSERT_NE(mine, 0u);
  // A completion for another flow's video, while this one is on screen.
  network->InjectAnswer({mine + 40, tl::AdFormat::Rewarded, tl::AdOutcome::Completed, "Local", "Menu"});
  frames(1);
  EXPECT_TRUE(shown(ui->rewordAdsPlayManagerParent)) << "still waiting for its own video";
  EXPECT_TRUE(IngameUIControl::isRespwanAvailable);
  EXPECT_EQ(watchedAds(), 0);

  ASSERT_TRUE(click("CloseAd"));
  frames(1);
  ASSERT_TRUE(shown(ui->GameEndMenuParent));
  // Its own completion arriving after the skip: no flow listens any more.
  network->InjectAnswer({mine, tl::AdFormat::Rewarded, tl::AdOutcome::Completed, "Local", "HouseAd"});
  // The id matches this time, so it is the ended flow, not a wrong id, that must keep the answer
  // from counting.
  frames(2);
  EXPECT_TRUE(IngameUIControl::isRespwanAvailable);
  EXPECT_NE(player->CurrentState, PlayerState::PlayerAlive);
  EXPECT_EQ(watchedAds(), 0);
}

TEST_F(AdFlows, AVideoThatNeverAnswersEndsTheContinueAsSkipped) {
  // Ready at once, but its answer comes later than the service waits.
  tl::AdBehaviour late;
  // The delay must stay above answerTimeout, or the network's answer would arrive first and the
  // timeout would go untested.
  late.answerDelay = 60.0;
  auto made = std::make_unique<tl::LocalAdNetwork>(late);
  network = made.get();
  runtime->services().advertising = std::move(made);
  loadGameplay();
  seconds(1.2);
  dieWith(5);
  seconds(0.4);
  ASSERT_TRUE(click("WatchADYesBtn"));
  ASSERT_TRUE(shown(ui->rewordAdsPlayManagerParent));
  // Stops 0.5 s before the timeout; the next second ends 0.5 s after it. Reading the limit from
  // the network keeps the test valid if its value changes.
  seconds(network->answerTimeout - 0.5);
  EXPECT_FALSE(shown(ui->GameEndMenuParent)) << "the run waits for the answer";
  seconds(1.0);
  EXPECT_TRUE(shown(ui->GameEndMenuParent)) << "the service's timeout ends the wait";
  EXPECT_FALSE(shown(ui->rewordAdsPlayManagerParent));
  EXPECT_TRUE(IngameUIControl::isRespwanAvailable);
}

// ---- Hearts from the result panel ---------------------------------------------------------

TEST_F(AdFlows, AHeartVideoRefillsTheHeartsWhenWatchedAndNothingWhenSkipped) {
  for (bool watched : {true, false}) {
    SCOPED_TRACE(watched ? "watched" : "skipped");
    makeRuntime();
    scenes::RegisterAll(*runtime);
    runtime->settings().SetInt("tutorials", 1);
    // Set before the scene loads and in both passes, since the watched pass leaves 10 hearts in
    // the shared data folder.
    runtime->settings().SetInt("playCountHeart", 0);
    network = static_cast<tl::LocalAdNetwork*>(&tl::Ads());
    // The ad count may carry over from the watched pass through the same folder, so the test
    // compares against a baseline instead of 0 or 1.
    const int watchedBefore = watchedAds();
    loadGameplay();
    seconds(1.2);
    dieWith(1);
    frames(5);
    GameEndMenu& panel = *ui->GameEndMenuParent->GetComponent<GameEndMenu>();
    ASSERT_TRUE(shown(panel.watchAdBtn));
    // With no hearts the panel offers the ad in place of another run.
    ASSERT_FALSE(shown(panel.playAginBtn));
    ASSERT_TRUE(click("WatchADWhenHeartIsZero"));
    ASSERT_TRUE(shown(ui->rewordAdsHeartManagerParent));
    frames(2);
    if (watched)
      seconds(5.2);
    else
      ASSERT_TRUE(click("CloseAd"));
    frames(1);
    EXPECT_FALSE(shown(ui->rewordAdsHeartManagerParent));
    EXPECT_FALSE(IngameHeartRewardAd::isOneMoreCheckForHeart);
    EXPECT_TRUE(shown(ui->GameEndMenuParent));
    // The default of -1 tells a missing key from a real 0 in the skipped pass.
    EXPECT_EQ(runtime->settings().GetInt("playCountHeart", -1), watched ? 10 : 0);
    EXPECT_EQ(watchedAds(), watchedBefore + (watched ? 1 : 0));
    EXPECT_EQ(shown(panel.playAginBtn), watched);
    EXPECT_EQ(shown(panel.watchAdBtn), !watched) << "a skip keeps the offer";
    if (watched) {
      EXPECT_EQ(panel.playHeartCountText->text(), "10");
    }
    EXPECT_NE(player->CurrentState, PlayerState::PlayerAlive) << "no respawn from a heart video";
  }
}

// ---- Interstitials ------------------------------------------------------------------------

TEST_F(AdFlows, AnInterstitialComesAtTheThirdAndSixthRunEndOnlyAndNeverWithoutHearts) {
  struct Case {
    const char* name;
    int hearts;
    std::vector<int> shownAt;
  };
  for (const Case& c : {Case{"hearts left", 5, {3, 6}}, Case{"no hearts", 0, {}}}) {
    SCOPED_TRACE(c.name);
    makeRuntime();
    scenes::RegisterAll(*runtime);
    runtime->settings().SetInt("tutorials", 1);
    runtime->settings().SetInt("playCountHeart", c.hearts);
    network = static_cast<tl::LocalAdNetwork*>(&tl::Ads());
    // One capture per case, so lines logged in the first cannot satisfy the second.
    tl::LogCapture log;
    std::vector<int> shownAt;
    // Seven ends cover two full rounds of three and one more, which shows that the sixth is not
    // followed by another ad straight away.
    for (int end = 1; end <= 7; ++end) {
      loadGameplay();
      seconds(1.2);
      // shows() is a running total, so each run compares it with its value just before the death.
      const int before = network->shows(tl::AdFormat::Interstitial);
      dieWith(1);
      ASSERT_TRUE(shown(ui->GameEndMenuParent));
      if (network->shows(tl::AdFormat::Interstitial) > before) {
        shownAt.push_back(end);
        frames(1);
        ASSERT_TRUE(click("CloseAd")) << "an interstitial closes at once";
      } else {
        // The message ends in the run-end number. Staying below 10 matters: a search for 1 would
        // also match 10.
        EXPECT_TRUE(log.contains("Interstitial ad has not showed." + std::to_string(end))) << end;
      }
    }
    EXPECT_EQ(shownAt, c.shownAt);
    // The count is static, so the second case would end at 14 if it carried over from the first.
    EXPECT_EQ(InterstitialCadence::endCount, 7);
  }
}

} // namespace
