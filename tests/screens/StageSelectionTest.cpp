/*
 * Drives the stage selection in the real menu scene, from opening the cards to the start of a run
 * or the wait for new hearts. Most tests store hearts, records or a saved stage first, then open
 * the selection through "Play", tap controls or replay a drag, and compare labels, stored values,
 * sounds and the screen marker. The selected stage and several flags are static and shared, and
 * stage changes are refused for about 0.3 s after the scene's load or the last change, so the
 * tests wait 0.4 s between steps.
 */
#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "platform/services/LocalAdNetwork.h"

#include "app/Script.h"
#include "data/MainData.h"
#include "data/TimeManager.h"
#include "platform/animation/Animation.h"
#include "platform/core/Runtime.h"
#include "platform/render/Render.h"
#include "platform/render/Renderer.h"
#include "platform/services/Services.h"
#include "platform/services/Settings.h"
#include "platform/ui/Ui.h"
#include "play/ObstacleOrderByIndex.h"
#include "screens/LoadingTextAnimator.h"
#include "screens/LockStageScreen.h"
#include "screens/PlayerSelection.h"
#include "services/MenuHeartRewardAd.h"
#include "tests/screens/MenuFixture.h"

namespace {
using tl::PlayerPrefs;

// The real menu scene with the stage selection open through "Play", as a player gets there.
class StageSelectionTest : public MenuTest {
protected:
  // The base set-up must come first, as the override goes onto its runtime. With a network
  // reported, "Select" without hearts leads to the countdown panel and not to the network error.
  void SetUp() override {
    MenuTest::SetUp();
    runtime->services().device.reachabilityOverride = tl::NetworkReachability::ReachableViaLocalAreaNetwork;
  }
  // Opens the menu and the stage card, then waits out the guard after the scene loaded.
  void openSelection(bool waitOutGuard = true) {
    // Stored hearts, records and the saved stage have to be in place before this point, since the
    // card is filled from them on opening.
    openMenu();
    ASSERT_TRUE(click("Play"));
    selection = runtime->FindObjectOfType<PlayerSelection>();
    ASSERT_NE(selection, nullptr);
    if (waitOutGuard) seconds(0.4);
    // Drops the sounds of the way in, so that heard() begins with the test's own taps.
    sounds();
  }
  // Replays a script from now on, frame by frame, for that long.
  void replay(const std::string& script, double forSeconds) {
    // Times in the script count from this call and not from the scene's start. Input is fed before
    // each frame, and both ends are included: 0.7 s gives frames 0 to 42, which is 43 frames.
    app::ScriptPlayer player(app::ParseScript(script).events);
    for (int f = 0; f <= static_cast<int>(forSeconds * 60.0); ++f) {
      player.feed(*runtime, f / 60.0);
      frames(1);
    }
  }
  // Empties the sound record as it reads it, so each call returns only the clips played since the
  // one before.
  std::vector<std::string> heard() {
    std::vector<std::string> out;
    for (const auto& s : sounds())
      out.push_back(s.clip);
    return out;
  }
  // The marker text keeps an unset handle apart from a label that is merely empty.
  std::string label(const tl::Handle<tl::Text>& t) const { return t ? t->text() : "<none>"; }
  int starsShown() const {
    int n = 0;
    // Unset handles count as hidden. activeSelf looks at the star's own flag, whatever its parents
    // do.
    for (const auto& s : selection->fullStars)
      n += s && s->activeSelf() ? 1 : 0;
    return n;
  }
  bool reachable(const std::string& control) const {
    return runtime->controlLocator && runtime->controlLocator(control).has_value();
  }

  PlayerSelection* selection = nullptr;
};

// With nothing stored the card shows the starting values: 20 hearts, 0 percent and no diamonds.
TEST_F(StageSelectionTest, PlayShowsTheSavedStageCardWithItsRecords) {
  MainData::saveStageNumInStageSelection = 0;
  openSelection();
  EXPECT_EQ(tracker->currentScreen, MenuScreen::playerSelectionMenu);
  EXPECT_EQ(label(selection->StageNameText), "01 SQUARE's DREAM");
  EXPECT_EQ(starsShown(), 1);
  EXPECT_FALSE(shown(selection->previousArrow));
  EXPECT_TRUE(shown(selection->NextArrow));
  EXPECT_EQ(label(selection->PlayCountHeartText), "20");
  EXPECT_EQ(label(selection->percentCalculationText), "0%");
  EXPECT_TRUE(shown(selection->percentCalculationTextObj));
  EXPECT_FALSE(shown(selection->perfectTextObj));
  EXPECT_EQ(label(selection->diamondCountText), "0");
  // The course sizes are there from the first launch on, before any run.
  ASSERT_GT(ObstacleOrderByIndex::inGameAllDiamondLength[0], 0);
  // The total is compared with the course table and not with a fixed number, so the test holds
  // when a course changes; the check above rules out a match on zero.
  EXPECT_EQ(label(selection->allDiamondCountText),
            std::to_string(ObstacleOrderByIndex::inGameAllDiamondLength[0]));
  // The camera stands at the first card; the first tutorial shows the swipe hint.
  EXPECT_EQ(selection->playerCamera->transform().localPosition(), selection->targetPlayerCamPositions[0]);
  EXPECT_TRUE(shown(selection->swipeHandObj));
}

// Record keys end in the zero-based stage index with two digits, so saved stage 5 reads the keys
// ending in 05. A set stageClear replaces the percentage with the perfect mark.
TEST_F(StageSelectionTest, RecordsShowThePercentOrThePerfectMark) {
  PlayerPrefs::SetInt("tutorials", 1);
  PlayerPrefs::SetInt("progressPercentIndex05", 57);
  PlayerPrefs::SetInt("inGameDiamondCount05", 23);
  PlayerPrefs::SetInt("stageClear07", 1);
  MainData::saveStageNumInStageSelection = 5;
  openSelection();
  EXPECT_FALSE(shown(selection->swipeHandObj));
  EXPECT_EQ(label(selection->percentCalculationText), "57%");
  EXPECT_EQ(label(selection->diamondCountText), "23");
  ASSERT_TRUE(click("Next"));
  // Without this pause the second "Next" would come too soon after the first and be refused,
  // leaving stage 6 and not 7.
  seconds(0.4);
  ASSERT_TRUE(click("Next"));
  EXPECT_EQ(PlayerSelection::PlayerIndex, 7);
  EXPECT_FALSE(shown(selection->percentCalculationTextObj));
  EXPECT_TRUE(shown(selection->perfectTextObj));
}

// The selection camera shows one card, whatever the window's shape: nothing of another
// stage's card is in its view, and its own sky reaches past both sides of the picture.
TEST_F(StageSelectionTest, EachCardsPreviewShowsOnlyItsOwnStageInEveryWindowShape) {
  // The size loop includes tall, square and very wide windows because the width of the camera's
  // view follows the window's shape.
  openSelection();
  for (const auto& [w, h] : {std::pair{540, 960}, std::pair{960, 540}, std::pair{1920, 1080},
                             std::pair{2560, 1080}, std::pair{1080, 1080}}) {
    runtime->setScreenSize(w, h);
    for (int stage = 0; stage < kStageCount; ++stage) {
      SCOPED_TRACE(std::to_string(w) + "x" + std::to_string(h) + ", stage " + std::to_string(stage + 1));
      // Writing the index directly goes around the pause between stage changes, so all stages can
      // be checked one frame apart.
      PlayerSelection::PlayerIndex = stage; // the camera goes to the card in the frame's late step
      frames(1);
      const auto* camera = selection->playerCamera->GetComponent<tl::Camera>();
      const tl::Mat4 view = camera->cullingMatrix();
      const std::string own = "StageCard" + std::to_string(stage);
      tl::GameObject* cards = selection->playerCamera->parentObject();
      for (tl::GameObject* card : cards->childrenList()) {
        // The cards' parent has other children too; rfind with position 0 is a test for the
        // prefix.
        if (card->name().rfind("StageCard", 0) != 0) continue;
        if (card->name() != own) {
          // For the other cards every mesh is tested by itself, so a single part reaching into the
          // view is enough to fail, and the message names it.
          for (const tl::MeshRenderer* r : card->GetComponentsInChildren<tl::MeshRenderer>())
            EXPECT_FALSE(tl::InFrustum(view, r->transform().localToWorld()))
                << card->name() << "/" << r->gameObject().name() << " shows";
          continue;
        }
        const tl::Transform* sky = card->transform().Find("Sky");
        ASSERT_NE(sky, nullptr);
        for (const float side : {-0.5f, 0.5f}) {
          // The sky's left and right edges lie at local x of -0.5 and 0.5. After the division by w
          // the picture spans -1 to 1, so an edge at 1.2, for example, lies outside and leaves no
          // gap.
          const tl::Vec4 at = view * sky->localToWorld() * tl::Vec4(side, 0.0f, 0.0f, 1.0f);
          EXPECT_GT(std::abs(at.x / at.w), 1.0f) << "the sky ends inside the picture on the side " << side;
        }
      }
    }
  }
}

TEST_F(StageSelectionTest, EachStageCardHasItsTitleStarsArrowsAndCameraPosition) {
  struct Card {
    const char* title;
    int stars;
  };
  // The position in this table is the zero-based stage index, while the titles count from 01.
  const Card cards[10] = {{"01 SQUARE's DREAM", 1}, {"02 VIOLET SKY", 2}, {"03 UNDER THE MOON", 3},
                          {"04 DANCING STAR", 2},   {"05 INDUSTRY", 3},   {"06 ON THE STAR", 4},
                          {"07 IN TO THE VOID", 5}, {"08 FLOWER", 5},     {"09 SUNSHINE", 4},
                          {"10 ABYSS RAIN", 5}};
  // Every card is open to look at, whatever its lock.
  openSelection();
  for (int stage = 0; stage < 10; ++stage) {
    SCOPED_TRACE(stage);
    if (stage > 0) {
      // Calls the handler directly; the wait after it keeps the next step from being refused.
      selection->OnButtonClick("Next");
      seconds(0.4);
    }
    ASSERT_EQ(PlayerSelection::PlayerIndex, stage);
    EXPECT_EQ(label(selection->StageNameText), cards[stage].title);
    EXPECT_EQ(starsShown(), cards[stage].stars);
    // Each arrow is hidden where there is nothing further: "previous" on the first card, "next" on
    // the last.
    EXPECT_EQ(shown(selection->previousArrow), stage > 0);
    EXPECT_EQ(shown(selection->NextArrow), stage < kStageCount - 1);
    EXPECT_EQ(selection->playerCamera->transform().localPosition(),
              selection->targetPlayerCamPositions[static_cast<std::size_t>(stage)]);
    EXPECT_EQ(label(selection->allDiamondCountText),
              std::to_string(ObstacleOrderByIndex::inGameAllDiamondLength[static_cast<std::size_t>(stage)]));
  }
  // Past the last card nothing moves.
  selection->OnButtonClick("Next");
  // The pause in the last round has passed, so this step is turned down because the cards end
  // there and not because it came too early.
  EXPECT_EQ(PlayerSelection::PlayerIndex, kStageCount - 1);
}

// The 20 hearts are the default, as none are stored here. The diamond count left from an earlier
// run must be cleared before the new one begins.
TEST_F(StageSelectionTest, SelectWithTwentyHeartsSpendsOneAndOpensThePlaySceneAfterTheLoadingPanel) {
  MainData::tmpInGameDiamondCount = 12;
  openSelection();
  ASSERT_TRUE(click("Select"));
  EXPECT_EQ(heard(), std::vector<std::string>{"Launch"});
  EXPECT_EQ(PlayerPrefs::GetInt("playCountHeart", -1), 19);
  EXPECT_EQ(label(selection->PlayCountHeartText), "19");
  EXPECT_FALSE(shown(menu->PlayerSelectionmenuParent));
  EXPECT_FALSE(shown(menu->CubeObjParent));
  EXPECT_TRUE(shown(selection->loadingParent));
  EXPECT_EQ(MainData::tmpInGameDiamondCount, 0);
  // The marker is read a frame later, since the loading panel need not have set it at the moment
  // of the tap.
  frames(1);
  EXPECT_EQ(tracker->currentScreen, MenuScreen::Loading);
  // The back key does nothing from here on.
  back();
  EXPECT_TRUE(shown(selection->loadingParent));
  // The two waits bracket the delay: 0.2 s after the checks the menu is still active, and 0.2 s
  // later the play scene is.
  seconds(0.2);
  EXPECT_EQ(tl::SceneManager::activeSceneName(), "MainMenu");
  seconds(0.2);
  EXPECT_EQ(tl::SceneManager::activeSceneName(), "gameplay");
  EXPECT_EQ(MainData::saveStageNumInStageSelection, 0);
}

// The last heart is enough. It is spent on the start, so the count reaches 0 while the stage still
// loads.
TEST_F(StageSelectionTest, SelectWithOneHeartStartsTheStageAndLeavesNone) {
  PlayerPrefs::SetInt("playCountHeart", 1);
  openSelection();
  ASSERT_TRUE(click("Select"));
  EXPECT_EQ(PlayerPrefs::GetInt("playCountHeart", -1), 0);
  EXPECT_TRUE(shown(selection->loadingParent));
  seconds(0.5);
  EXPECT_EQ(tl::SceneManager::activeSceneName(), "gameplay");
}

// One cycle of four texts takes 15 + 30 + 30 + 15 = 90 frames, or 1.5 s at 60 frames a second.
TEST_F(StageSelectionTest, TheLoadingLabelCyclesItsTextsAtTwoPerSecond) {
  emptyScene();
  auto& label = scene().CreateObject("Label").AddComponent<tl::Text>();
  auto& dots = scene().CreateObject("Dots").AddComponent<LoadingTextAnimator>();
  dots.loading = label;
  dots.TextArray = {"a", "b", "c", "d"};
  struct Run {
    std::string text;
    int frames;
  };
  std::vector<Run> runs;
  for (int f = 0; f < 130; ++f) {
    frames(1);
    // Folds the frames into runs of equal text, so that both the order and the length of each text
    // can be compared.
    if (runs.empty() || runs.back().text != label.text()) runs.push_back({label.text(), 0});
    ++runs.back().frames;
  }
  // Five runs are compared, 105 frames in all. A sixth must have begun, or the fifth could have
  // been cut short by the end of the loop.
  ASSERT_GE(runs.size(), 6u);
  // The first and last entries show for a quarter of a second, the others for a half.
  const std::vector<std::pair<std::string, int>> expected = {
      {"a", 15}, {"b", 30}, {"c", 30}, {"d", 15}, {"a", 15}};
  for (std::size_t i = 0; i < expected.size(); ++i) {
    EXPECT_EQ(runs[i].text, expected[i].first) << i;
    // One frame of slack, because a change may fall on either side of a frame's edge.
    EXPECT_NEAR(runs[i].frames, expected[i].second, 1) << i;
  }

  dots.TextArray = {"only"};
  // A one-entry array has only index 0, so the index left by the four texts is put back.
  dots.index = 0;
  for (int f = 0; f < 90; ++f) {
    frames(1);
    ASSERT_EQ(label.text(), "only");
  }
}

// ---- Drags ------------------------------------------------------------------------------------

struct DragCase {
  const char* name;
  // Sideways distance of the drag. Negative is leftwards and leads to the next stage, positive to
  // the previous one.
  float dx;
  int startStage;
  int expectedStage;
  // Expected number of "Next" clips. Both directions use that clip, and a drag that changes
  // nothing plays none.
  int nextSounds;
};

class StageDragTest : public StageSelectionTest, public ::testing::WithParamInterface<DragCase> {};

TEST_P(StageDragTest, ADragChangesTheStageOnceWhenItGoesFarEnough) {
  const DragCase& c = GetParam();
  MainData::saveStageNumInStageSelection = c.startStage;
  openSelection();
  // Centred on the screen, so even the longest drag stays on it.
  const float x = 540 - c.dx / 2, y = 960;
  // For dx = -600 the pointer goes from 840 to 240 in half a second. The replay runs 0.2 s longer
  // so that the release is handled as well.
  replay("0 drag " + std::to_string(x) + " " + std::to_string(y) + " " + std::to_string(x + c.dx) + " " +
             std::to_string(y) + " 0.5\n",
         0.7);
  EXPECT_EQ(PlayerSelection::PlayerIndex, c.expectedStage);
  // Only "Next" is counted, so other clips that the touch may cause do not disturb the result.
  int next = 0;
  for (const auto& s : heard())
    next += s == "Next" ? 1 : 0;
  EXPECT_EQ(next, c.nextSounds);
}

// 20 and 21 stand on either side of the limit: the drag has to exceed 20. The long drag shows that
// distance does not add steps, and the last two cases that the ends do not wrap around.
INSTANTIATE_TEST_SUITE_P(
    Cases, StageDragTest,
    ::testing::Values(DragCase{"LeftBy20DoesNotCount", -20, 0, 0, 0},
                      DragCase{"LeftBy21ShowsTheNext", -21, 0, 1, 1},
                      DragCase{"LongLeftDragStillStepsOnce", -600, 0, 1, 1},
                      DragCase{"RightBy21ShowsThePrevious", 21, 4, 3, 1},
                      DragCase{"RightOnTheFirstStageDoesNothing", 300, 0, 0, 0},
                      DragCase{"LeftOnTheLastStageDoesNothing", -300, kStageCount - 1, kStageCount - 1, 0}),
    [](const ::testing::TestParamInfo<DragCase>& testCase) { return std::string(testCase.param.name); });

TEST_F(StageSelectionTest, ChangesWithinAThirdOfASecondAreRefusedButStillSoundAndNod) {
  // Skipping the usual wait is what puts the first tap inside the guard after the load.
  openSelection(/*waitOutGuard=*/false);
  auto* enter = selection->playerSelectionEnterAnim.get();
  ASSERT_NE(enter, nullptr);
  // Within 0.3 s of the scene's load.
  ASSERT_LT(tl::Time::timeSinceLevelLoad(), 0.3f);
  ASSERT_TRUE(click("Next"));
  EXPECT_EQ(PlayerSelection::PlayerIndex, 0);
  // The clip plays although the stage stays, so a sound is no proof of a change.
  EXPECT_EQ(heard(), std::vector<std::string>{"Next"});
  seconds(0.4);
  ASSERT_TRUE(click("Next"));
  EXPECT_EQ(PlayerSelection::PlayerIndex, 1);
  // A second change right after the accepted one.
  ASSERT_TRUE(click("Previous"));
  // The tap follows the accepted "Next" without a pause, so it is refused and the index stays at
  // 1.
  EXPECT_EQ(PlayerSelection::PlayerIndex, 1);
  EXPECT_EQ(heard(), (std::vector<std::string>{"Next", "Next"}));
  // The trigger may still be pending or may already have been used up by entering the state;
  // either shows that the animation was set off.
  EXPECT_TRUE(enter->GetBool("PlayerSelectionEnter") ||
              enter->GetCurrentAnimatorStateInfo(0).IsName("PlayerSelectionEnter"));
  seconds(0.4);
  ASSERT_TRUE(click("Previous"));
  EXPECT_EQ(PlayerSelection::PlayerIndex, 0);
}

// While isEnterByPlayBtn is false, "Next" goes to the saved stage and does not step, so 3 stays 3
// and does not become 4.
TEST_F(StageSelectionTest, NextBeforeAnyReleaseReturnsToTheSavedStage) {
  MainData::saveStageNumInStageSelection = 3;
  openSelection();
  ASSERT_EQ(PlayerSelection::PlayerIndex, 3);
  PlayerSelection::isEnterByPlayBtn = false;
  // Called directly, because a tap through click would bring the pointer release that this case
  // has to be without.
  selection->OnButtonClick("Next");
  EXPECT_EQ(PlayerSelection::PlayerIndex, 3);
  EXPECT_EQ(label(selection->StageNameText), "04 DANCING STAR");
}

TEST_F(StageSelectionTest, BackSavesTheStageAndTheNextOpeningRestoresIt) {
  openSelection();
  ASSERT_TRUE(click("Next"));
  // The back key goes through the screen's own "Back", without a release of the pointer.
  back();
  EXPECT_EQ(heard(), (std::vector<std::string>{"Next", "Click"}));
  // Leaving the panel is what stores the stage; the saved number was still 0 while the second card
  // was on view.
  EXPECT_EQ(MainData::saveStageNumInStageSelection, 1);
  EXPECT_EQ(tracker->currentScreen, MenuScreen::mainmenu);
  EXPECT_TRUE(faceShown());
  EXPECT_FALSE(shown(menu->PlayerSelectionmenuParent));
  EXPECT_FALSE(PlayerSelection::isEnterByPlayBtn);
  // Spoils the live index on purpose, so that coming back to 1 can only be due to the saved
  // number.
  PlayerSelection::PlayerIndex = 6;
  ASSERT_TRUE(click("Play"));
  EXPECT_EQ(PlayerSelection::PlayerIndex, 1);
  EXPECT_EQ(label(selection->StageNameText), "02 VIOLET SKY");
}

// ---- No hearts and the countdown ----------------------------------------------------------

TEST_F(StageSelectionTest, SelectWithoutHeartsRunsTheCountdownAndRefillsOnTheSixtyFirstTick) {
  // Stored before opening, so that "Select" finds no heart to spend and takes the waiting branch.
  PlayerPrefs::SetInt("playCountHeart", 0);
  openSelection();
  ASSERT_TRUE(click("Select"));
  EXPECT_EQ(heard(), std::vector<std::string>{"NoHeart"});
  EXPECT_TRUE(shown(menu->noHeartParent));
  EXPECT_FALSE(shown(selection->playButton));
  EXPECT_EQ(tracker->currentScreen, MenuScreen::WaitForHeart);
  EXPECT_NE(tl::SceneManager::activeSceneName(), "gameplay");

  // The first tick came at once; then one every 1.3 s of game time, showing the value
  // before each step.
  const double start = tl::Time::timeAsDouble() - tl::Time::deltaTime();
  // A tick writes the old value to the label and then lowers the stored one, so the label is one
  // ahead: it reads 60 while 59 is stored.
  EXPECT_EQ(label(selection->countDownWhenHeartZeroText), "60");
  EXPECT_EQ(TimeManager::countDownNum(), 59);
  std::vector<int> shownValues{60};
  // The first tick falls at 0 s and the 61st at 60 x 1.3 = 78 s. Stopping at 77.95 s leaves the
  // countdown just short of the refill.
  while (tl::Time::timeAsDouble() - start < 77.95) {
    frames(1);
    const int v = std::stoi(selection->countDownWhenHeartZeroText->text());
    if (v != shownValues.back()) shownValues.push_back(v);
  }
  // Sixty different values from 60 down to 1 mean that no tick was skipped. The stored count has
  // reached 0 by now, yet no heart has been given.
  ASSERT_EQ(shownValues.size(), 60u);
  EXPECT_EQ(shownValues.back(), 1);
  EXPECT_EQ(PlayerPrefs::GetInt("playCountHeart", -1), 0);
  EXPECT_TRUE(shown(menu->noHeartParent));
  seconds(0.1);
  // The refill gives 10 hearts, not the starting 20, and sets the count back to 60 for the next
  // wait.
  EXPECT_EQ(PlayerPrefs::GetInt("playCountHeart", -1), 10);
  EXPECT_EQ(TimeManager::countDownNum(), 60);
  EXPECT_FALSE(shown(menu->noHeartParent));
  EXPECT_TRUE(shown(selection->playButton));
  EXPECT_EQ(label(selection->PlayCountHeartText), "10");
  EXPECT_EQ(tracker->currentScreen, MenuScreen::playerSelectionMenu);
  // The repeating call has to be cancelled, or it would go on ticking through the fresh count.
  EXPECT_FALSE(selection->IsInvoking("minusOneSecond"));
}

// A countdown that is already running must not be started a second time, for each start ticks at
// once. If every round did so, twenty rounds would take at least 20 off the count.
TEST_F(StageSelectionTest, TappingSelectAgainNeverHurriesARunningCountdown) {
  PlayerPrefs::SetInt("playCountHeart", 0);
  openSelection();
  const double start = tl::Time::timeAsDouble();
  // Twenty rounds of Select, the back key and Play in about seven seconds.
  for (int round = 0; round < 20; ++round) {
    ASSERT_TRUE(click("Select"));
    ASSERT_EQ(tracker->currentScreen, MenuScreen::WaitForHeart);
    back();
    ASSERT_TRUE(click("Play"));
    seconds(0.3);
  }
  const double elapsed = tl::Time::timeAsDouble() - start;
  // 7.8 s is six intervals of 1.3 s, so no more than six ticks are due, far fewer than the twenty
  // taps on "Select".
  ASSERT_LT(elapsed, 7.8);
  // One tick at the first Select, then one every 1.3 s whatever was tapped.
  const int ticks = 1 + static_cast<int>(elapsed / 1.3);
  // After 7.0 s, for example, 1 + 5 = 6 ticks have passed and 54 is left.
  EXPECT_EQ(TimeManager::countDownNum(), 60 - ticks);
  EXPECT_TRUE(selection->IsInvoking("minusOneSecond"));
}

TEST_F(StageSelectionTest, SelectWithoutHeartsOrConnectionShowsTheNetworkError) {
  runtime->services().device.reachabilityOverride = tl::NetworkReachability::NotReachable;
  PlayerPrefs::SetInt("playCountHeart", 0);
  openSelection();
  ASSERT_TRUE(click("Select"));
  EXPECT_TRUE(shown(menu->networkErrorParent));
  EXPECT_FALSE(shown(menu->noHeartParent));
  EXPECT_EQ(tracker->currentScreen, MenuScreen::NetworkError);
  // The countdown runs behind the error panel too, so the wait for hearts goes on without a
  // connection.
  EXPECT_TRUE(selection->IsInvoking("minusOneSecond"));
  back();
  EXPECT_EQ(tracker->currentScreen, MenuScreen::mainmenu);
  EXPECT_FALSE(shown(menu->networkErrorParent));
}

TEST_F(StageSelectionTest, AStoredZeroRefillsAtOnceAndANegativeOneATickLater) {
  for (const int storedCount : {0, -3}) {
    SCOPED_TRACE(storedCount);
    // Each case gets a new runtime. The reachability override sat on the old one's services and
    // has to be set again.
    makeRuntime();
    prepare();
    runtime->services().device.reachabilityOverride = tl::NetworkReachability::ReachableViaLocalAreaNetwork;
    PlayerPrefs::SetInt("playCountHeart", 0);
    // The selection opens with the normal count; the odd value goes in afterwards, just before
    // "Select" starts the ticking.
    openSelection();
    // Left so by the menu's heart ad or the heart timer.
    PlayerPrefs::SetInt("countDownNum", storedCount);
    ASSERT_TRUE(click("Select"));
    // From 0 the immediate first tick refills. From -3 that tick only brings the count to 0, and
    // the refill follows with the next tick at 1.3 s, between the checks at 1.25 and 1.35 s.
    if (storedCount < 0) {
      EXPECT_EQ(TimeManager::countDownNum(), 0);
      EXPECT_EQ(PlayerPrefs::GetInt("playCountHeart", -1), 0);
      seconds(1.25);
      EXPECT_EQ(PlayerPrefs::GetInt("playCountHeart", -1), 0);
      seconds(0.1);
    }
    EXPECT_EQ(PlayerPrefs::GetInt("playCountHeart", -1), 10);
    EXPECT_EQ(TimeManager::countDownNum(), 60);
  }
}

TEST_F(StageSelectionTest, HeartsThatArriveDuringTheCountdownEndItAndAreNeverLowered) {
  PlayerPrefs::SetInt("playCountHeart", 0);
  openSelection();
  ASSERT_TRUE(click("Select"));
  seconds(3);
  // Hearts written straight to the store, without telling the screen, so the countdown has to
  // notice them by itself.
  PlayerPrefs::SetInt("playCountHeart", 200);
  // Ticks fall at 0, 1.3, 2.6 and 3.9 s. This wait reaches 4.4 s and so takes in the one at 3.9 s,
  // which finds the hearts and ends the countdown without putting the refill's 10 in place of 200.
  seconds(1.4);
  EXPECT_FALSE(selection->IsInvoking("minusOneSecond"));
  EXPECT_EQ(PlayerPrefs::GetInt("playCountHeart", -1), 200);
  EXPECT_EQ(TimeManager::countDownNum(), 60);
  EXPECT_FALSE(shown(menu->noHeartParent));
  EXPECT_EQ(label(selection->PlayCountHeartText), "200");
}

TEST_F(StageSelectionTest, APurchaseEndsTheWaitAndARefillOnTheMainMenuLeavesItsBackKeyAlone) {
  PlayerPrefs::SetInt("playCountHeart", 0);
  openSelection();
  ASSERT_TRUE(click("Select"));
  // The purchase only changes the count; whenPurchaseHeart then takes down the wait and refreshes
  // the label, so the two are called in this order.
  MainData::Instance().AddBuyPlayCountHeart();
  selection->whenPurchaseHeart();
  EXPECT_EQ(tracker->currentScreen, MenuScreen::playerSelectionMenu);
  EXPECT_TRUE(shown(selection->playButton));
  EXPECT_EQ(label(selection->PlayCountHeartText), "200");

  // Out of hearts again, the player goes back to the main menu while the countdown runs.
  MainData::Instance().SetZeroPlayCountHeart();
  selection->CountDownWhenHeartZero();
  // Set after the immediate first tick, so that the next one, 1.3 s later, is the refill.
  TimeManager::countDownNum(0);
  back();
  ASSERT_EQ(tracker->currentScreen, MenuScreen::mainmenu);
  seconds(1.4);
  EXPECT_EQ(PlayerPrefs::GetInt("playCountHeart", -1), 10);
  // A refill normally sets the marker to the stage selection. Doing that here would make the back
  // key act for a screen that is no longer open.
  EXPECT_EQ(tracker->currentScreen, MenuScreen::mainmenu);
}

TEST_F(StageSelectionTest, WatchForHeartsStartsOneAdFlowPerOpening) {
  PlayerPrefs::SetInt("playCountHeart", 0);
  openSelection();
  ASSERT_TRUE(click("Select"));
  EXPECT_FALSE(MenuHeartRewardAd::isClicking);
  seconds(1.2); // the local network has an ad ready by now
  ASSERT_TRUE(click("WatchADForHeart"));
  EXPECT_TRUE(MenuHeartRewardAd::isClicking);
  EXPECT_TRUE(shown(selection->rewordADForHeartParent)) << "waiting for the ad's answer";
  // The cast to a reference throws if the runtime uses another ad network, so the test cannot go
  // on with a wrong type.
  auto& ads = dynamic_cast<tl::LocalAdNetwork&>(*runtime->services().advertising);
  EXPECT_EQ(ads.shows(tl::AdFormat::Rewarded), 1);
  // A second tap while the ad runs (the ad covers the button; the call is what a tap sends).
  selection->OnButtonClick("WatchADForHeart");
  // The count of shows stays at 1, because a flow is already under way while isClicking is set.
  EXPECT_EQ(ads.shows(tl::AdFormat::Rewarded), 1);
}

// Matching is exact: letter case and a trailing space count, and "Play" belongs to the main menu
// and not to this panel.
TEST_F(StageSelectionTest, UnknownNamesDoNothing) {
  openSelection();
  for (const char* name : {"select", "", "Play", "SELECT", "Next "})
    selection->OnButtonClick(name);
  EXPECT_EQ(PlayerSelection::PlayerIndex, 0);
  EXPECT_TRUE(heard().empty());
  // The default equals the starting count, so this holds whether the key is still unset or stored
  // as 20; a spent heart would read 19.
  EXPECT_EQ(PlayerPrefs::GetInt("playCountHeart", 20), 20);
}

} // namespace
