// The play scene's screens driven as a player drives them: controls clicked by the names
// they send and the back key, through the replay's own path, in the real "gameplay" scene.
#include <map>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "../play/GameplayFixture.h"
#include "data/MainData.h"
#include "data/RandomBoxReward.h"
#include "platform/animation/Animation.h"
#include "platform/core/Time.h"
#include "platform/physics/Physics.h"
#include "platform/services/GameService.h"
#include "platform/services/NetworkTime.h"
#include "platform/services/Random.h"
#include "platform/ui/Ui.h"
#include "play/GameController.h"
#include "play/ObstacleGenerator.h"
#include "play/ObstacleOrderByIndex.h"
#include "play/PlayerCamera.h"
#include "play/ProgressCheckCounter.h"
#include "play/SoundManager.h"
#include "screens/GameEndMenu.h"

namespace {

using tl::Time;

// A box the cube runs into at once.
tl::GameObject& Obstacle(tl::Scene& scene, tl::Vec3 at) {
  tl::GameObject& o = scene.CreateObject("TestObstacle");
  // The tag decides what the touch means. The same trigger box tagged Pots, in
  // PotHitsCountOnTheHud, adds a diamond instead of ending the run.
  o.setTag("Obstacle");
  o.transform().setPosition(at);
  auto& box = o.AddComponent<tl::BoxCollider>();
  box.size = {2, 2, 2};
  box.isTrigger = true;
  return o;
}

// Adds to GameplayTest a way to die at a chosen point of the course without playing up to it, and
// a way to read a label by its object's name.
class IngameScreens : public GameplayTest {
protected:
  // The cube dies at the next step with `placed` course rows behind it.
  void dieWith(int placed) {
    // Set before the crash, because the death decides between the continue box and the result
    // panel by this count: with 4 the panel opens, with 5 the box can.
    ObstacleGenerator::ObjCount = placed;
    Obstacle(scene(), player->transform().position() + tl::Vec3(0, 0, 1));
    frames(2);
  }
  tl::Text& label(const char* name) {
    tl::GameObject* o = object(name);
    // A function that returns a reference cannot use ASSERT_NE, which returns void; EXPECT_NE
    // names the missing object before the pointer is used.
    EXPECT_NE(o, nullptr) << name;
    return *o->GetComponent<tl::Text>();
  }
};

// ---- HUD -----------------------------------------------------------------------------------

struct HudCase {
  const char* name;
  int stage;
  int diamonds;
  int passed;
  const char* counter;
  const char* percent;
};

class HudLabels : public IngameScreens, public ::testing::WithParamInterface<HudCase> {};

TEST_P(HudLabels, CounterAndPercentReadAsTheRunStands) {
  const HudCase& c = GetParam();
  loadGameplay(c.stage);
  MainData::tmpInGameDiamondCount = c.diamonds;
  // The counts are written directly instead of earned by hits, so the counter label has to be
  // refreshed by hand; the percent refreshes itself on its own timer.
  ui->Diamonds_IngameCount();
  ProgressCheckCounter::progressCount = c.passed;
  seconds(2.1); // the progress refresh comes every 2 s
  EXPECT_EQ(ui->diamondsCountText->text(), c.counter);
  EXPECT_EQ(ui->progressPercentText->text(), c.percent);
  // The slider holds raw rows, not the percentage: 50 of 116 rows stay 50 here, while the label
  // shows 43% (5000 / 116 = 43.1).
  EXPECT_FLOAT_EQ(ui->progressSilder->value(), static_cast<float>(c.passed));
  EXPECT_FLOAT_EQ(ui->progressSilder->maxValue(),
                  static_cast<float>(ObstacleOrderByIndex::currentInGameProgressLength));
}

// Stage 0 has 151 diamonds on 116 rows; stage 7 has 101 diamonds.
INSTANTIATE_TEST_SUITE_P(Cases, HudLabels,
                         ::testing::Values(HudCase{"SevenOfStageZero", 0, 7, 50, "007/151", "43%"},
                                           HudCase{"NothingYet", 0, 0, 0, "000/151", "0%"},
                                           HudCase{"LongerNumbersAreNotCut", 7, 1234, 0, "1234/101", "0%"}),
                         [](const auto& testCase) { return std::string(testCase.param.name); });

TEST_F(IngameScreens, PercentStandsStillWhileTheRunIsDecidedAndWhilePaused) {
  loadGameplay();
  ui->isGameEnd = true;
  ProgressCheckCounter::progressCount = 50;
  // Long enough for two of the 2 s refreshes, so a label still at 0% means that they were held
  // back, not that none was due.
  seconds(4.5);
  EXPECT_EQ(ui->progressPercentText->text(), "0%");
  ui->isGameEnd = false;
  Time::setTimeScale(0.0f);
  seconds(4.5);
  EXPECT_EQ(ui->progressPercentText->text(), "0%");
  Time::setTimeScale(1.0f);
  seconds(2.1);
  EXPECT_EQ(ui->progressPercentText->text(), "43%");
}

TEST_F(IngameScreens, PotHitsCountOnTheHud) {
  loadGameplay();
  for (int i = 0; i < 3; ++i) {
    tl::GameObject& pot = scene().CreateObject("TestPot");
    pot.setTag("Pots");
    pot.transform().setPosition(player->transform().position());
    auto& box = pot.AddComponent<tl::BoxCollider>();
    box.size = {2, 2, 2};
    box.isTrigger = true;
    frames(2);
    // Each pot is gone for a frame before the next one appears, so the cube meets three separate
    // triggers and not one lasting overlap.
    tl::Destroy(pot);
    frames(1);
  }
  EXPECT_EQ(ui->diamondsCountText->text(), "003/151");
}

// ---- Pause -----------------------------------------------------------------------------------

TEST_F(IngameScreens, PauseStopsTimeAndResumeGoesOnByButtonAndByBackKey) {
  loadGameplay();
  frames(20);
  tl::AudioSource& music = *SoundManager::Static->bgSound;
  for (bool byKey : {false, true}) {
    SCOPED_TRACE(byKey ? "back key" : "buttons");
    const int clicks = heard("Click");
    if (byKey)
      back();
    else
      ASSERT_TRUE(click("Pause"));
    EXPECT_EQ(Time::timeScale(), 0.0f);
    EXPECT_FALSE(shown(ui->HUD));
    EXPECT_TRUE(shown(ui->ResumeMenuParent));
    EXPECT_TRUE(music.isPaused());
    EXPECT_EQ(heard("Click"), clicks + 1);
    const tl::Vec3 at = player->transform().position();
    // Frames still run at time scale 0; it is only scaled time that stands still, and that must
    // hold the cube in place.
    frames(30);
    EXPECT_EQ(player->transform().position(), at) << "nothing moves while paused";

    if (byKey)
      back();
    else
      ASSERT_TRUE(click("Resume"));
    EXPECT_EQ(Time::timeScale(), 1.0f);
    EXPECT_TRUE(shown(ui->HUD));
    EXPECT_FALSE(shown(ui->ResumeMenuParent));
    EXPECT_TRUE(music.isPlaying());
    frames(5);
    EXPECT_GT(player->transform().position().z, at.z);
  }
}

TEST_F(IngameScreens, BackKeyDoesNothingOnceTheCubeIsNoLongerRunning) {
  loadGameplay();
  // With no rows behind the cube the result panel opens directly, with no continue box in between.
  dieWith(0);
  ASSERT_TRUE(shown(ui->GameEndMenuParent));
  for (PlayerState state : {PlayerState::PlayerDead, PlayerState::Idle, PlayerState::EndPoint}) {
    // The state is forced in turn, because the key must be ignored in each of the three and not
    // just in the one the crash leads to.
    player->CurrentState = state;
    back();
    EXPECT_NE(Time::timeScale(), 0.0f);
    EXPECT_FALSE(shown(ui->ResumeMenuParent));
  }
}

TEST_F(IngameScreens, RestartWithoutHeartsOnlyShowsTheNotice) {
  runtime->settings().SetInt("playCountHeart", 0);
  loadGameplay();
  ASSERT_TRUE(click("Pause"));
  // Taken after Pause, which makes a click of its own.
  const int clicks = heard("Click");
  ASSERT_TRUE(click("Restart"));
  EXPECT_TRUE(shown(ui->noHeartParent));
  EXPECT_TRUE(shown(ui->ResumeMenuParent));
  EXPECT_EQ(heard("Click"), clicks) << "no sound";
  // The default -1 tells a stored 0 from a key that is absent.
  EXPECT_EQ(runtime->settings().GetInt("playCountHeart", -1), 0);
  frames(30);
  EXPECT_EQ(runtime->activeScene()->name(), "gameplay");
  ASSERT_TRUE(click("Resume"));
  EXPECT_FALSE(shown(ui->noHeartParent));
}

TEST_F(IngameScreens, RestartWithAHeartSpendsItAndPlaysTheStageAgain) {
  runtime->settings().SetInt("playCountHeart", 1);
  loadGameplay();
  MainData::tmpInGameDiamondCount = 9;
  ASSERT_TRUE(click("Pause"));
  ASSERT_TRUE(click("Restart"));
  // One frame carries out the scene change: the heart is already spent while the loading scene is
  // up, and the stage follows within 0.4 s.
  frames(1);
  EXPECT_EQ(runtime->settings().GetInt("playCountHeart", -1), 0);
  EXPECT_EQ(MainData::tmpPlayCountHeart, 0);
  EXPECT_EQ(MainData::tmpInGameDiamondCount, 0);
  EXPECT_EQ(Time::timeScale(), 1.0f);
  EXPECT_EQ(runtime->activeScene()->name(), "IngameLoading");
  seconds(0.4);
  ASSERT_EQ(runtime->activeScene()->name(), "gameplay");
  // Loading replaced the scene, so the old ui pointer belongs to a destroyed object and must be
  // looked up anew before any use.
  ui = runtime->FindObjectOfType<IngameUIControl>();
  ASSERT_NE(ui, nullptr);
  EXPECT_TRUE(shown(ui->HUD));
  EXPECT_FALSE(shown(ui->ResumeMenuParent));
  // The flag is static and outlives the scene, so a restart has to make the continue offer
  // available again.
  EXPECT_TRUE(IngameUIControl::isRespwanAvailable);
}

TEST_F(IngameScreens, HomeOpensTheMenuAndLeavesTheTimeScaleToIt) {
  loadGameplay();
  ASSERT_TRUE(click("Pause"));
  ASSERT_TRUE(click("Home"));
  EXPECT_EQ(Time::timeScale(), 0.0f) << "left to the menu";
  // The change of scene takes effect in the next frame, and time stays stopped until the menu's
  // own start has run.
  frames(1);
  EXPECT_EQ(runtime->activeScene()->name(), "MainMenu");
  frames(2);
  EXPECT_EQ(Time::timeScale(), 1.0f) << "the menu sets it when it starts";
}

// ---- Death and the continue offer --------------------------------------------------------------

struct DeathNetCase {
  const char* name;
  int placed;
  tl::NetworkReachability network;
  bool continueBox;
};

class DeathOnNetwork : public IngameScreens, public ::testing::WithParamInterface<DeathNetCase> {};

TEST_P(DeathOnNetwork, ContinueIsOfferedOnlyOnALocalNetworkFromTheFifthRow) {
  const DeathNetCase& c = GetParam();
  runtime->services().device.reachabilityOverride = c.network;
  loadGameplay();
  dieWith(c.placed);
  // Reads as an implication: where the box is expected the run must already count as ended, and in
  // the other cases the flag is left open.
  EXPECT_TRUE(ui->isGameEnd || !c.continueBox);
  EXPECT_EQ(shown(ui->continueScreen), c.continueBox);
  EXPECT_EQ(shown(ui->GameEndMenuParent), !c.continueBox);
  EXPECT_EQ(label("Title").text(), "GAME OVER");
  frames(10);
  EXPECT_EQ(MainData::tmpIngameDieCount, 1) << "the death is counted whichever screen follows";
  EXPECT_EQ(runtime->settings().GetInt("IngameJumpCount", 0), 1);
}

using Net = tl::NetworkReachability;
// The rows are tried on both sides of the limit, 4 and 5. Five rows on a carrier network or
// offline show that the row count alone is not enough.
INSTANTIATE_TEST_SUITE_P(
    Cases, DeathOnNetwork,
    ::testing::Values(DeathNetCase{"FourRowsLocal", 4, Net::ReachableViaLocalAreaNetwork, false},
                      DeathNetCase{"FiveRowsLocal", 5, Net::ReachableViaLocalAreaNetwork, true},
                      DeathNetCase{"FourRowsMobile", 4, Net::ReachableViaCarrierDataNetwork, false},
                      DeathNetCase{"FiveRowsMobile", 5, Net::ReachableViaCarrierDataNetwork, false},
                      DeathNetCase{"FiveRowsOffline", 5, Net::NotReachable, false}),
    [](const auto& testCase) { return std::string(testCase.param.name); });

TEST_F(IngameScreens, ContinueBoxClosesIntoTheResultPanelByButtonOrAtTheEndOfItsTimer) {
  for (bool byButton : {true, false}) {
    SCOPED_TRACE(byButton ? "No thanks" : "timer");
    loadGameplay();
    dieWith(5);
    ASSERT_TRUE(shown(ui->continueScreen));
    EXPECT_EQ(PlayerCamera::Static->currentCam, CameraMode::openUI);
    seconds(0.4); // the box slides in
    if (byButton) {
      ASSERT_TRUE(click("GoToResultBtn"));
    } else {
      // Together with the 0.4 s slide the box has been up for 4.8 s after this wait and is still
      // open; at 5.2 s it has closed, so its timer ends between the two.
      seconds(4.4);
      EXPECT_TRUE(shown(ui->continueScreen));
      seconds(0.4);
    }
    EXPECT_FALSE(shown(ui->continueScreen));
    EXPECT_TRUE(shown(ui->GameEndMenuParent));
  }
}

TEST_F(IngameScreens, AcceptingTheContinueMarksTheRunAndStartsTheContinueAd) {
  loadGameplay();
  seconds(1.2); // the first rewarded ad has loaded
  dieWith(5);
  seconds(0.4);
  ASSERT_TRUE(click("WatchADYesBtn"));
  EXPECT_TRUE(ui->isWatchedRewordAd);
  ASSERT_TRUE(ui->rewordAdsPlayManagerParent);
  EXPECT_TRUE(ui->rewordAdsPlayManagerParent->activeSelf());
  // The result panel has to wait: an accepted offer leads to the ad, not to the end of the run.
  EXPECT_FALSE(shown(ui->GameEndMenuParent));
}

TEST_F(IngameScreens, ContinueIsOfferedOncePerRunAndNeverAfterTheStageEnd) {
  loadGameplay();
  dieWith(5);
  ASSERT_TRUE(shown(ui->continueScreen));
  // Hidden by hand, so that a second offer would show up as the box opening again.
  ui->continueScreen->SetActive(false);
  ui->ContinueScreen(); // a second decision in the same run
  EXPECT_FALSE(shown(ui->continueScreen));
  EXPECT_TRUE(shown(ui->GameEndMenuParent));

  loadGameplay();
  player->CurrentState = PlayerState::EndPoint;
  frames(2);
  ASSERT_TRUE(PlayerController::isStageClear);
  // Far above the limit of five rows, so it is the stage clear and not a short run that withholds
  // the offer.
  ObstacleGenerator::ObjCount = 50;
  ui->ContinueScreen();
  EXPECT_FALSE(shown(ui->continueScreen));
  EXPECT_FALSE(shown(ui->GameEndMenuParent)) << "the reward box comes first";
  seconds(1.1);
  EXPECT_TRUE(shown(ui->randomBoxParent));
}

// ---- Result panel ----------------------------------------------------------------------------

struct ResultCase {
  const char* name;
  int stage;
  int storedBest; // best raw progress stored before the run
  int passed;
  int diamonds;
  bool overGenerate;
  const char* percentShown;
  int bestStored;
  // Written only together with a new best. In the case that equals the best, the percent key was
  // never set and reads as its default 0.
  int percentStored;
  bool newBest;
};

class ResultStores : public IngameScreens, public ::testing::WithParamInterface<ResultCase> {};

TEST_P(ResultStores, TheRunsRecordsAreStoredAndShown) {
  const ResultCase& c = GetParam();
  char suffix[3];
  // Keys end in the stage number with two digits, such as progressHighNumIndex00; the buffer holds
  // those two and the terminator.
  std::snprintf(suffix, sizeof suffix, "%02d", c.stage);
  runtime->settings().SetInt(std::string("progressHighNumIndex") + suffix, c.storedBest);
  runtime->settings().SetInt("totalDiamonds", 100);
  loadGameplay(c.stage);
  ProgressCheckCounter::progressCount = c.passed;
  MainData::tmpInGameDiamondCount = c.diamonds;
  GameEndMenu::isOverGenerate = c.overGenerate;
  ui->GameEnd();
  // The panel fills itself over several frames; its buttons, for one, appear on the fourth.
  frames(5);
  EXPECT_EQ(label("Percent").text(), c.percentShown);
  EXPECT_EQ(runtime->settings().GetInt(std::string("progressHighNumIndex") + suffix, -1), c.bestStored);
  EXPECT_EQ(runtime->settings().GetInt(std::string("progressPercentIndex") + suffix, 0), c.percentStored);
  EXPECT_EQ(shown(object("NewBest")), c.newBest);
  EXPECT_EQ(runtime->settings().GetInt("totalDiamonds", 0), 100 + c.diamonds);
  EXPECT_EQ(runtime->settings().GetInt(std::string("inGameDiamondCount") + suffix, 0), c.diamonds);
  EXPECT_EQ(label("Diamonds").text(), std::to_string(c.diamonds));
}

// Stage 0 has 116 rows: 50 rows are 43 %, 113 rows 97 %.
INSTANTIATE_TEST_SUITE_P(
    Cases, ResultStores,
    ::testing::Values(ResultCase{"NewBest", 0, 10, 50, 12, false, "43%", 50, 43, true},
                      ResultCase{"EqualToTheBestStoresNothing", 0, 50, 50, 12, false, "43%", 50, 0, false},
                      ResultCase{"NoCheckpointReached", 0, 0, 0, 0, false, "0%", 0, 0, false},
                      ResultCase{"WholeCourseShowsAHundred", 0, 0, 113, 20, true, "100%", 113, 97, true}),
    [](const auto& testCase) { return std::string(testCase.param.name); });

TEST_F(IngameScreens, PerfectRunOfStageZeroUnlocksItsAchievementOnceAndCountsEveryTime) {
  auto& service = static_cast<tl::LocalGameService&>(*runtime->services().gameService);
  for (int run = 1; run <= 2; ++run) {
    SCOPED_TRACE(run);
    loadGameplay(0);
    MainData::tmpInGameDiamondCount = 160; // more than the stage holds: clamped to 151
    ui->GameEnd();
    frames(5);
    EXPECT_EQ(label("Diamonds").text(), "151");
    EXPECT_EQ(label("AllDiamonds").text(), "151");
    EXPECT_TRUE(shown(object("Perfect")));
    EXPECT_EQ(runtime->settings().GetInt("stageClear00", 0), 1);
    EXPECT_EQ(runtime->settings().GetInt("IngameClearCount", 0), run);
    // Were the surplus not clamped, the total would be 160 and then 320 instead of 151 and 302.
    EXPECT_EQ(runtime->settings().GetInt("totalDiamonds", 0), 151 * run);
  }
  // Counted over both runs. The achievement's number is one above the stage's index, so stage 0
  // asks for StageClear01 while its flag is stageClear00.
  int unlocks = 0;
  for (const std::string& r : service.requests())
    if (r == "unlock StageClear01") ++unlocks;
  EXPECT_EQ(unlocks, 1);
}

TEST_F(IngameScreens, PerfectRunOfStageEightSetsTheFlagWithoutAnAchievement) {
  auto& service = static_cast<tl::LocalGameService&>(*runtime->services().gameService);
  loadGameplay(8);
  MainData::tmpInGameDiamondCount = ObstacleOrderByIndex::inGameAllDiamondLength[8];
  ui->GameEnd();
  frames(5);
  EXPECT_EQ(runtime->settings().GetInt("stageClear08", 0), 1);
  EXPECT_EQ(runtime->settings().GetInt("IngameClearCount", 0), 1);
  for (const std::string& r : service.requests())
    EXPECT_EQ(r.find("unlock StageClear"), std::string::npos) << r;
}

TEST_F(IngameScreens, ResultPanelStoresTheRunOnceHoweverOftenItOpens) {
  loadGameplay();
  ProgressCheckCounter::progressCount = 50;
  MainData::tmpInGameDiamondCount = 7;
  MainData::tmpIngameHitDiaCount = 7;
  ui->GameEnd();
  frames(5);
  ui->GameEndMenuParent->SetActive(false);
  // With the first call above, the panel is asked to open three times, through both entry points.
  // Storing each time would leave 14 or 21 in the totals instead of 7.
  ui->GameEnd();
  ui->ShowGameEndMenu();
  frames(5);
  EXPECT_EQ(runtime->settings().GetInt("totalDiamonds", 0), 7);
  EXPECT_EQ(runtime->settings().GetInt("IngameHitDiaCount", 0), 7);
  EXPECT_EQ(label("Diamonds").text(), "7");
  EXPECT_EQ(label("Percent").text(), "43%");
}

TEST_F(IngameScreens, ButtonsFollowTheHeartsLeftAndZeroHeartsAskTheNetworkTimeOnce) {
  struct Case {
    int hearts;
    bool playAgain;
  };
  for (const Case c : {Case{3, true}, Case{0, false}}) {
    SCOPED_TRACE(c.hearts);
    runtime->settings().SetInt("playCountHeart", c.hearts);
    auto scripted = std::make_unique<tl::ScriptedNetworkTime>();
    // The reference is taken before the move: ownership passes to the services, but the clock
    // stays at the same address and can be read until the next pass replaces it.
    tl::ScriptedNetworkTime& clock = *scripted;
    runtime->services().networkTime = std::move(scripted);
    loadGameplay();
    ui->GameEnd();
    frames(3);
    EXPECT_FALSE(shown(object("PlayAgain"))) << "not before the fourth step";
    frames(1);
    EXPECT_EQ(shown(object("PlayAgain")), c.playAgain);
    EXPECT_EQ(shown(object("WatchAdForHearts")), !c.playAgain);
    EXPECT_EQ(label("Hearts").text(), std::to_string(c.hearts));
    EXPECT_EQ(clock.requests, c.playAgain ? 0 : 1);
    EXPECT_EQ(player->CurrentState, PlayerState::Idle);
  }
}

// ---- Reward box ------------------------------------------------------------------------------

// A seed whose first draw over 0..39 is r, so the box draws r through its own path.
std::uint64_t SeedFor(int r) {
  // Ends once a seed fits; with 40 equally likely results that takes some 40 tries on average.
  for (std::uint64_t seed = 1;; ++seed) {
    // The search leaves the generator one draw past its seed, so the caller has to seed it again
    // with the result, as DrawPaysAtOnceAndTheTapRevealsIt does.
    tl::Random::Seed(seed);
    if (tl::Random::Range(0, 40) == r) return seed;
  }
}

struct BoxCase {
  const char* name;
  int draw;
  // Whether the first key is held changes what a draw pays: draw 30 gives the key when this is 0
  // and 20 diamonds when it is 1.
  int key00Before;
  int diamondsAdded;
  int heartsAdded;
  // Expected in the animator's GetRandomSetNum as soon as the draw is made; trigger names the
  // state reached after the tap.
  int revealNumber;
  const char* trigger;
  const char* amountShown; // nullptr: the label stays as it was
};

class RewardBox : public IngameScreens, public ::testing::WithParamInterface<BoxCase> {};

TEST_P(RewardBox, DrawPaysAtOnceAndTheTapRevealsIt) {
  const BoxCase& c = GetParam();
  runtime->settings().SetInt("totalDiamonds", 50);
  runtime->settings().SetInt("playCountHeart", 5);
  runtime->settings().SetInt("key00", c.key00Before);
  loadGameplay();
  auto* box = ui->randomBoxParent->GetComponent<RandomBoxReward>();
  ASSERT_NE(box, nullptr);
  tl::Random::Seed(SeedFor(c.draw));
  // Activation alone draws and pays. No frame runs before the checks, so the prize is stored
  // before the player taps and the tap only reveals it.
  ui->randomBoxParent->SetActive(true);
  EXPECT_EQ(RandomBoxReward::randomNumWhenClear, c.draw);
  EXPECT_EQ(runtime->settings().GetInt("totalDiamonds", 0), 50 + c.diamondsAdded);
  EXPECT_EQ(runtime->settings().GetInt("playCountHeart", 0), 5 + c.heartsAdded);
  EXPECT_EQ(box->RandomBoxAnim->GetInteger("GetRandomSetNum"), c.revealNumber);

  ASSERT_TRUE(click("TapBox"));
  EXPECT_EQ(box->getRandomDiaNum->text(), c.amountShown ? c.amountShown : "0");
  seconds(0.8);
  EXPECT_TRUE(box->RandomBoxAnim->GetCurrentAnimatorStateInfo(0).IsName(c.trigger));

  // Shown again in the same clear: no second prize.
  ui->randomBoxParent->SetActive(false);
  ui->randomBoxParent->SetActive(true);
  EXPECT_EQ(runtime->settings().GetInt("totalDiamonds", 0), 50 + c.diamondsAdded);
  EXPECT_EQ(runtime->settings().GetInt("playCountHeart", 0), 5 + c.heartsAdded);
}

INSTANTIATE_TEST_SUITE_P(
    Draws, RewardBox,
    ::testing::Values(BoxCase{"TenDiamonds", 4, 0, 10, 0, 0, "OpenBoxDia", "10"},
                      BoxCase{"TenHearts", 22, 0, 0, 10, 8, "OpenBoxHeart", nullptr},
                      BoxCase{"FirstKey", 30, 0, 0, 0, 5, "OpenBoxKey00", nullptr},
                      BoxCase{"FirstKeyAlreadyHeld", 30, 1, 20, 0, 1, "OpenBoxDia", "20"},
                      BoxCase{"SecondKeyBeforeTheFirst", 17, 0, 30, 0, 2, "OpenBoxDia", "30"},
                      BoxCase{"SecondKey", 33, 1, 0, 0, 6, "OpenBoxKey01", nullptr},
                      BoxCase{"HundredDiamonds", 38, 0, 100, 0, 4, "OpenBoxDia", "100"}),
    [](const auto& testCase) { return std::string(testCase.param.name); });

TEST_F(IngameScreens, OutcomeTableKeepsItsChances) {
  std::map<RandomBoxReward::Prize, int> count;
  for (RandomBoxReward::Prize p : RandomBoxReward::kOutcomes)
    ++count[p];
  using P = RandomBoxReward::Prize;
  // The counts add up to 40, the range of the draw, so each entry is worth 2.5%: ten of them give
  // the 10 diamonds a chance of 25%.
  EXPECT_EQ(count[P::Diamonds10], 10);
  EXPECT_EQ(count[P::Diamonds20], 8);
  EXPECT_EQ(count[P::Diamonds30], 5);
  EXPECT_EQ(count[P::Diamonds40], 3);
  EXPECT_EQ(count[P::Diamonds100], 3);
  EXPECT_EQ(count[P::Hearts10], 4);
  EXPECT_EQ(count[P::Key00], 4);
  EXPECT_EQ(count[P::Key01], 3);
}

TEST_F(IngameScreens, StageClearOpensTheRewardBoxAndItsCollectOpensTheResultPanel) {
  loadGameplay();
  // Setting the state replaces the run to the end of the course; the clear is noticed within two
  // frames and the box follows about a second later.
  player->CurrentState = PlayerState::EndPoint;
  frames(2);
  EXPECT_TRUE(shown(ui->stageClearParent));
  EXPECT_FALSE(shown(ui->randomBoxParent));
  seconds(1.1);
  ASSERT_TRUE(shown(ui->randomBoxParent));
  // click() reports whether the control could be used, so false is the expected result while the
  // box is still closed.
  EXPECT_FALSE(click("Collect")) << "not before the box is open";
  ASSERT_TRUE(click("TapBox"));
  seconds(0.8);
  ASSERT_TRUE(click("Collect"));
  EXPECT_FALSE(shown(ui->randomBoxParent));
  EXPECT_FALSE(shown(ui->stageClearParent));
  EXPECT_TRUE(shown(ui->GameEndMenuParent));
  EXPECT_FALSE(shown(ui->HUD));
  frames(2);
  // The same label reads GAME OVER after a death.
  EXPECT_EQ(label("Title").text(), "STAGE CLEAR");
}

} // namespace
