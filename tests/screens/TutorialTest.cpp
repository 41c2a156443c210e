// The first-run tutorial in the real "gameplay" scene, taught by the swipes a player makes:
// each step's gesture, the edges of what counts, the closing message, the skip by popup and
// by the back key, and the back key's pause that comes back for the run.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "../play/GameplayFixture.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/render/Render.h"
#include "platform/ui/Ui.h"
#include "play/GameController.h"
#include "play/ObstacleGenerator.h"
#include "screens/BackKeyPause.h"
#include "screens/StartCountdown.h"
#include "screens/TutorialBackKey.h"
#include "screens/TutorialController.h"

namespace {

using Lane = PlayerController::Lane;
using State = TutorialsState;

// Loads the real scene with the tutorial unplayed and reads the current step from the controller's
// state and hint texts. start() has to run before the other helpers, since they go through
// pointers that it fills in.
class Tutorial : public GameplayTest {
protected:
  void SetUp() override {
    GameplayTest::SetUp();
    // Has to be in place before the scene loads. A test that wants a played tutorial overwrites it
    // between SetUp and start().
    runtime->settings().SetInt("tutorials", 0);
  }
  void start() {
    loadGameplay();
    frames(1);
    // The true argument lets the search find inactive objects too; the tutorial's interface may be
    // hidden and the pause component is disabled while the tutorial teaches.
    tutorial = runtime->FindObjectOfType<TutorialController>(true);
    pause = runtime->FindObjectOfType<BackKeyPause>(true);
    ASSERT_NE(tutorial, nullptr);
    ASSERT_NE(pause, nullptr);
  }
  std::string moveName() { return tutorial->swipeInfo00->text(); }
  std::string gesture() { return tutorial->controlInfoText->text(); }
  // The default is 0, so a missing entry reads the same as a tutorial that has not been finished.
  int stored() { return runtime->settings().GetInt("tutorials", 0); }
  // Plays the steps up to (not including) `until`, each with its own gesture, and lets the
  // next step's hints come in.
  void playUntil(State until);

  TutorialController* tutorial = nullptr;
  BackKeyPause* pause = nullptr;
};

// One row of the lesson. The two texts belong to the next state, not to the row's own: they are
// what the screen shows once the swipe has been taken and the following hints are in.
struct Step {
  State state;
  tl::Vec2 swipe; // window pixels: x right, y up (the fixture turns it round)
  State next;
  const char* nextMove;
  const char* nextGesture;
};

// The 1080-pixel-wide screen: a third is 360 pixels; a down swipe must pass 1080 / 15 = 72.
const std::vector<Step> kSteps = {
    {State::welcome, {-200, 0}, State::First, "Right Move", "Swipe Right"},
    {State::First, {200, 0}, State::LongLeft, "Long Left Move", "Swipe Left"},
    {State::LongLeft, {-500, 0}, State::LongRight, "Long Right Move", "Swipe Right"},
    {State::LongRight, {500, 0}, State::Second, "Jump", "Swipe up"},
    {State::Second, {0, 300}, State::Third, "Change Cube", "Swipe down \r\n to duplicate the ball"},
    {State::Third, {0, -300}, State::Forth, "Reset Cube", "Swipe down,\r\n one more time"},
    {State::Forth, {0, -300}, State::End, "", ""},
};

// Walks the table from its first row, so it works only on a freshly started tutorial; the first
// ASSERT catches any other state. For example, playUntil(State::Second) makes the four sideways
// swipes and stops with the jump still to do, and playUntil(State::welcome) does nothing.
void Tutorial::playUntil(State until) {
  for (const Step& s : kSteps) {
    if (s.state == until) return;
    ASSERT_EQ(tutorial->currentTutorialsState, s.state);
    swipe(s.swipe);
    ASSERT_EQ(tutorial->currentTutorialsState, s.next);
    // At a time scale of 0.8, 1.4 s here are 1.12 s of game time, just over the longest wait.
    seconds(1.4); // the step's hints come in (at most 1 s of game time at 0.8)
    while (player->transform().position().y > 0.6f)
      frames(5); // a jump lands before the next step is tried
  }
}

TEST_F(Tutorial, AFirstRunTeachesEachGestureAndStartsTheRunAfterTheClosingMessage) {
  start();
  EXPECT_NEAR(tl::Time::timeScale(), 0.8f, 0.01f) << "the cube's speed ramp adds its bit";
  EXPECT_TRUE(tutorial->tutorialParent->activeSelf());
  EXPECT_TRUE(tutorial->swipeLeft_Obj->activeSelf());
  EXPECT_EQ(moveName(), "Left Move");
  EXPECT_EQ(gesture(), "Swipe Left");
  EXPECT_FALSE(input->enabled()) << "the tutorial reads the swipes itself";
  EXPECT_FALSE(pause->enabled()) << "the back key belongs to the tutorial";
  EXPECT_FALSE(shown(ui->pauseParent)) << "and so does the way out: no pause button";
  EXPECT_EQ(ObstacleGenerator::ObjCount, 0) << "no course while the tutorial runs";

  // Where the cube stands when each step begins: the steps move it where the next gesture has room.
  const std::vector<Lane> lanes = {Lane::two, Lane::one, Lane::three, Lane::one, Lane::two};
  for (std::size_t i = 0; i < kSteps.size(); ++i) {
    const Step& s = kSteps[i];
    SCOPED_TRACE(s.nextMove);
    ASSERT_EQ(tutorial->currentTutorialsState, s.state);
    swipe(s.swipe);
    ASSERT_EQ(tutorial->currentTutorialsState, s.next) << "the next state comes in the frame of the gesture";
    EXPECT_TRUE(tutorial->goodTextObj->activeSelf()) << "praise";
    // Either sign will do: the jump may have been taken while the cube is still below the height
    // that counts as being in the air.
    if (s.state == State::Second) {
      EXPECT_TRUE(input->isJump || player->transform().position().y > 0.6f);
    }
    if (s.state == State::Third) {
      EXPECT_TRUE(player->iscubeThirdEnable) << "split";
    }
    if (s.state == State::Forth) {
      EXPECT_FALSE(player->iscubeThirdEnable) << "joined again";
    }
    // The last row has no next hints to compare. Leaving before the 1.4 s wait also matters for
    // the timing below, which counts the closing message from this swipe.
    if (s.next == State::End) break;
    seconds(1.4);
    EXPECT_FALSE(tutorial->goodTextObj->activeSelf());
    EXPECT_EQ(moveName(), s.nextMove);
    EXPECT_EQ(gesture(), s.nextGesture);
    // There are five lanes for seven steps: i from 0 to 3 checks lanes[1] to lanes[4], and from
    // the jump on no lane is compared. A new sideways step needs its lane added here as well.
    if (i + 1 < lanes.size()) {
      EXPECT_EQ(player->currentLane, lanes[i + 1])
          << "the steps move the cube where the next gesture has room";
    }
    while (player->transform().position().y > 0.6f)
      frames(5);
  }
  EXPECT_FALSE(tutorial->tutorialsGroup->activeSelf()) << "the step hints go";
  EXPECT_FALSE(shown(tutorial->swipeDown_Obj)) << "the last gesture's hint with them";
  EXPECT_TRUE(shown(object("ClosingMessage")));
  // 5 s of game time at 0.8 are 6.25 s here. The first check comes at 5.95 s, before the run
  // starts, and the second at 6.45 s, after it.
  seconds(5.0 / 0.8 - 0.3);
  EXPECT_EQ(stored(), 0) << "the closing message lasts 5 s of game time";
  seconds(0.5);
  EXPECT_EQ(stored(), 1);
  EXPECT_NEAR(tl::Time::timeScale(), 1.0f, 0.01f);
  EXPECT_FALSE(tutorial->tutorialParent->activeSelf());
  EXPECT_TRUE(input->enabled());
  EXPECT_TRUE(pause->enabled()) << "the back key pauses the run again";
  EXPECT_TRUE(shown(ui->pauseParent)) << "the pause button is back";
  seconds(3);
  EXPECT_GT(ObstacleGenerator::ObjCount, 0) << "the course runs";
  back();
  EXPECT_FLOAT_EQ(tl::Time::timeScale(), 0.0f) << "and the back key pauses it";
}

TEST_F(Tutorial, OnlyTheRightGestureCounts) {
  struct Case {
    const char* name;
    State at;
    tl::Vec2 swipe;
  };
  // Each swipe misses by one property. 360 is exactly 1080 / 3, so the limit itself already counts
  // as long, while 300 stays short of it. The sloped one rises 160 over 100, which is 1.6, though
  // its 100 pixels across would be fine for a short swipe.
  const std::vector<Case> cases = {
      {"a third of the width is long, not short", State::welcome, {-360, 0}},
      {"a slope of 1.6 is no sideways swipe", State::welcome, {-100, 160}},
      {"a tap", State::welcome, {0, 0}},
      {"the wrong way", State::First, {-200, 0}},
      {"a short swipe in the long step", State::LongLeft, {-300, 0}},
      {"sideways in the jump step", State::Second, {200, 0}},
      {"up in the split step", State::Third, {0, 300}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case needs a new runtime because playUntil begins at the first step. The scenes and the
    // setting from SetUp went to the previous runtime, so both are done again, and start() fetches
    // the pointers anew.
    makeRuntime();
    scenes::RegisterAll(*runtime);
    runtime->settings().SetInt("tutorials", 0);
    start();
    playUntil(c.at);
    const Lane lane = player->currentLane;
    swipe(c.swipe);
    EXPECT_EQ(tutorial->currentTutorialsState, c.at);
    EXPECT_FALSE(tutorial->goodTextObj->activeSelf());
    // The lane is compared only after some frames, so that a move which starts late would be
    // noticed too.
    frames(10);
    EXPECT_EQ(player->currentLane, lane);
  }
}

TEST_F(Tutorial, AJumpInTheAirIsNotTakenAndAShortFlickKeepsThePress) {
  start();
  playUntil(State::Second);
  // The cube is lifted by hand instead of with a jump, because a jump that was taken would already
  // have moved the tutorial on to the next step.
  player->transform().setPosition(player->transform().position() + tl::Vec3(0, 3, 0));
  swipe({0, 300});
  EXPECT_EQ(tutorial->currentTutorialsState, State::Second) << "no jump from the air";
  while (player->transform().position().y > 0.6f)
    frames(5);
  swipe({0, 300});
  ASSERT_EQ(tutorial->currentTutorialsState, State::Third);
  seconds(1.4);
  while (player->transform().position().y > 0.6f)
    frames(5);

  // A flick of 50 pixels down is too short; the press stays, so the next release counts
  // from the flick's start: 50 + 40 = 90 pixels down.
  const tl::Vec2 from{540.0f, 1000.0f};
  // In these raw events y grows downwards, unlike in the step table. From 1000 to 1050 is 50
  // pixels down, under the 72 that a down swipe has to pass.
  runtime->input().queue({tl::InputEvent::Kind::PointerDown, from, {}});
  frames(1);
  runtime->input().queue({tl::InputEvent::Kind::PointerUp, {from.x, from.y + 50.0f}, {}});
  frames(1);
  EXPECT_EQ(tutorial->currentTutorialsState, State::Third);
  EXPECT_EQ(tutorial->toucheCount, 1);
  // This press must not replace the kept one. The release at 1090 is 90 pixels from the first
  // press and passes 72, but only 30 from this one, which would not count.
  runtime->input().queue({tl::InputEvent::Kind::PointerDown, {from.x, from.y + 60.0f}, {}});
  frames(1);
  runtime->input().queue({tl::InputEvent::Kind::PointerUp, {from.x, from.y + 90.0f}, {}});
  frames(1);
  EXPECT_EQ(tutorial->currentTutorialsState, State::Forth);
  EXPECT_TRUE(player->iscubeThirdEnable);
}

TEST_F(Tutorial, TheSkipPopupStartsTheRunWithTheCubeAsItStands) {
  start();
  // Stops after the split and before the swipe that joins the cube again, so the skip happens with
  // the cube in its unusual shape.
  playUntil(State::Forth); // split
  ASSERT_TRUE(player->iscubeThirdEnable);
  ASSERT_TRUE(click("TutorialSkip"));
  EXPECT_TRUE(tutorial->surePopUpParent->activeSelf());
  ASSERT_TRUE(click("SkipNo"));
  EXPECT_FALSE(tutorial->surePopUpParent->activeSelf());
  EXPECT_EQ(stored(), 0);
  ASSERT_TRUE(click("TutorialSkip"));
  ASSERT_TRUE(click("SkipYes"));
  EXPECT_EQ(stored(), 1);
  EXPECT_NEAR(tl::Time::timeScale(), 1.0f, 0.01f);
  EXPECT_TRUE(player->iscubeThirdEnable) << "still split";
  EXPECT_TRUE(pause->enabled()) << "the back key's pause is back after a skip by the popup";
  EXPECT_TRUE(shown(ui->pauseParent));
  back();
  EXPECT_FLOAT_EQ(tl::Time::timeScale(), 0.0f);
}

TEST_F(Tutorial, TheBackKeyOpensThePopupThenSkipsEvenAfterACancel) {
  start();
  back();
  EXPECT_TRUE(tutorial->surePopUpParent->activeSelf());
  EXPECT_NEAR(tl::Time::timeScale(), 0.8f, 0.01f) << "no pause";
  ASSERT_TRUE(click("SkipNo"));
  // The popup is closed at this point, and the press still skips instead of opening it again: the
  // earlier press is remembered through the cancel.
  back();
  EXPECT_EQ(stored(), 1) << "the second press skips";
  EXPECT_NEAR(tl::Time::timeScale(), 1.0f, 0.01f) << "and does not pause the run it starts";
  EXPECT_TRUE(pause->enabled());
  auto* key = runtime->FindObjectOfType<TutorialBackKey>(true);
  ASSERT_NE(key, nullptr);
  EXPECT_FALSE(key->isActiveAndEnabled()) << "the tutorial's back key is gone with its interface";
  // With the tutorial's key gone, the same button now reaches the run's pause, which the press
  // that skipped must not have done.
  back();
  EXPECT_FLOAT_EQ(tl::Time::timeScale(), 0.0f) << "the run's pause";
  back();
  EXPECT_NEAR(tl::Time::timeScale(), 1.0f, 0.01f) << "and resume";
  EXPECT_EQ(stored(), 1) << "no second start";
}

TEST_F(Tutorial, ASkipDuringTheClosingMessageStartsTheRunOnce) {
  start();
  playUntil(State::Forth);
  // The last swipe is made here and not through playUntil(State::End), which would wait another
  // 1.4 s and use up part of the closing message.
  swipe(kSteps.back().swipe);
  ASSERT_EQ(tutorial->currentTutorialsState, State::End);
  // Only 0.8 s of the message's 5 s of game time are gone, so its own start of the run is still
  // pending when the two back presses open the popup and skip.
  seconds(1);
  back();
  back();
  EXPECT_EQ(stored(), 1);
  // Longer than the 4.2 s of game time that were left, so a start that had not been called off
  // would have come by now.
  seconds(6);
  EXPECT_EQ(stored(), 1) << "the pending start does not run again";
  EXPECT_TRUE(pause->enabled());
}

TEST_F(Tutorial, APlayedTutorialShowsNothingAndTheRunStartsAtOnce) {
  // Any value but 0 and 1 serves: a start made by the tutorial stores 1, so finding 3 at the end
  // shows that it never stepped in.
  runtime->settings().SetInt("tutorials", 3);
  start();
  EXPECT_FALSE(shown(tutorial->tutorialParent));
  EXPECT_TRUE(input->enabled());
  EXPECT_TRUE(pause->enabled());
  EXPECT_TRUE(shown(ui->pauseParent));
  EXPECT_NEAR(tl::Time::timeScale(), 1.0f, 0.01f);
  seconds(3);
  EXPECT_GT(ObstacleGenerator::ObjCount, 0);
  EXPECT_EQ(stored(), 3) << "the run controller started it, not the tutorial";
}

} // namespace

namespace {

// Switches on by hand a countdown that the scene keeps off, in a run that has its own starter. It
// checks the images second by second, then that the second starter does not double the spawning.
TEST_F(GameplayTest, TheStartCountdownShowsFourImagesThenTheHudAndStartsTheRun) {
  loadGameplay();
  auto* countdown = runtime->FindObjectOfType<StartCountdown>(true);
  ASSERT_NE(countdown, nullptr);
  ASSERT_FALSE(countdown->gameObject().activeSelf()) << "kept off: the run controller starts this run";
  // Hidden by hand, so that its return can only be credited to the countdown.
  ui->HUD->SetActive(false);
  countdown->gameObject().SetActive(true);
  frames(1);
  auto* look = countdown->gameObject().GetComponent<tl::MeshRenderer>();
  ASSERT_NE(look, nullptr);
  const std::vector<float> sizes = {6.0f, 6.0f, 6.0f, 3.0f};
  // Each pass checks first and then waits a second, so the loop ends about 4 s in, when the fifth
  // step is due.
  for (int step = 0; step < 4; ++step) {
    SCOPED_TRACE(step);
    EXPECT_EQ(look->sharedMaterial()->mainTexture,
              countdown->CountDownTextures[static_cast<std::size_t>(step)]);
    EXPECT_FLOAT_EQ(countdown->transform().localScale().x, sizes[static_cast<std::size_t>(step)]);
    EXPECT_FALSE(ui->HUD->activeSelf());
    seconds(1.0);
  }
  EXPECT_FALSE(look->enabled()) << "the fifth step hides it";
  // The countdown is removed during this wait, so neither its pointer nor the renderer's may be
  // used after it.
  seconds(0.2);
  EXPECT_TRUE(ui->HUD->activeSelf()) << "its going shows the HUD";
  EXPECT_EQ(runtime->FindObjectOfType<StartCountdown>(true), nullptr) << "and removes it";
  auto* run = runtime->FindObjectOfType<GameController>();
  ASSERT_NE(run, nullptr);
  EXPECT_TRUE(run->runStarted());
  // Obstacles may have been counted already, so the check uses the difference from here.
  const int before = ObstacleGenerator::ObjCount;
  // Five beats of 0.96 s, 4.8 s in all, give about 5 spawns from one chain. Two chains would give
  // about 10, well outside the tolerance of 1, which is there for a beat falling at either edge.
  seconds(0.96 * 5);
  EXPECT_NEAR(ObstacleGenerator::ObjCount - before, 5, 1)
      << "one spawn chain on the beat, however many starters";
}

} // namespace
