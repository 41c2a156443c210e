/*
 * Teaches the controls step by step, then starts the run. Update records a press and its release,
 * released() tests the swipe against the current step, and a match moves the player and calls
 * enter(), which starts the timed texts of the next step. The last step, a skip and an already
 * seen tutorial all end in ActivateCountDown, where runStarted_ lets the start happen once.
 */
#include "screens/TutorialController.h"

#include <cmath>

#include "data/StoredKeys.h"
#include "platform/animation/Animation.h"
#include "platform/core/Input.h"
#include "platform/core/Log.h"
#include "platform/core/Runtime.h"
#include "platform/core/Time.h"
#include "platform/services/Settings.h"
#include "platform/ui/Ui.h"
#include "platform/ui/UiSystem.h"
#include "play/GameController.h"
#include "play/InputController.h"
#include "play/PlayerController.h"
#include "play/SoundManager.h"

using namespace tl;

TL_OPS_BEGIN(TutorialController, Component)
TL_OP(ActivateCountDown)
TL_OP(FirstAppear)
TL_OP(StartGame)
TL_OP(PopUpSummit)
TL_OP(SkipTutorial)
TL_OP(CancelSkip)
TL_OPS_END()

namespace {
void Click() {
  if (SoundManager::Static) SoundManager::Static->playSoundFromName("Click");
}
} // namespace

void TutorialController::Show(const Handle<GameObject>& o, bool on) {
  if (o) o->SetActive(on);
}

void TutorialController::say(const Handle<Text>& label, const char* text) {
  if (label) label->text(text);
}

void TutorialController::OnEnable() {
  swipe_Initial_X = swipe_Initial_Y = swipe_Final_X = swipe_Final_Y = 0;
  present_Input_X = present_Input_Y = 0;
  angle = swipe_X_Distance = swipe_Distance = 0;
  // A third of the screen width, in spite of the name: 1080 pixels give 360. It divides short
  // sideways swipes from long ones.
  halfWidth = static_cast<float>(Screen::width()) / 3.0f;
  Log::Info(Str("halfWidth", halfWidth));

  Show(tutorialParent, true);
  // The normal input stays off while the lesson reads the swipes itself; ActivateCountDown
  // switches it on again.
  if (inputCtrlScript) inputCtrlScript->setEnabled(false);
  GameController::isStopCreateNewWay = true;
  if (!GCScript) GCScript = FindObjectOfType<GameController>();

  // ActivateCountDown raises this counter, for a skipped lesson too, so the lesson plays only
  // while it is still zero. Otherwise the run starts right here.
  if (stored::tutorials.get() <= 0) {
    Time::setTimeScale(0.8f);
    Invoke("FirstAppear", 0.0f);
  } else {
    ActivateCountDown();
    say(swipeInfo00, "");
  }
}

void TutorialController::FirstAppear() {
  // If the run has already started, showing the lesson now would set showTuto again and lay the
  // hints over the run.
  if (runStarted_) return;
  Show(tutorialsGroup, true);
  showTuto = true;
  Show(swipeLeft_Obj, true);
  say(swipeInfo00, "Left Move");
  say(controlInfoText, "Swipe Left");
  enter(TutorialsState::welcome);
}

// ---- Reading swipes ------------------------------------------------------------------------

void TutorialController::Update() {
  if (!showTuto) return;
  // A tap on a control (the skip popup's buttons) is no gesture.
  if (Input::GetMouseButtonDown(0) && toucheCount == 0 && !UiSystem::Get().IsPointerOverUi()) {
    // toucheCount is 0 while waiting for a press and 1 once a start point is held, so a second
    // press cannot move that point.
    const Vec3 p = Input::mousePosition();
    swipe_Initial_X = p.x;
    swipe_Initial_Y = p.y;
    toucheCount = 1;
  }
  if (Input::GetMouseButtonUp(0) && toucheCount == 1) {
    const Vec3 p = Input::mousePosition();
    swipe_Final_X = p.x;
    swipe_Final_Y = p.y;
    released();
  }
}

// Sideways: slope below 1.6 in the given direction; short below a third of the width.
bool TutorialController::sideways(bool left, bool longSwipe) const {
  // Left is negative x. An x of exactly 0 fails in both directions, so taps and straight vertical
  // swipes end here.
  if (left ? !(present_Input_X < 0) : !(present_Input_X > 0)) return false;
  if (!(std::fabs(angle) < 1.6f)) return false;
  // With a limit of 360, a swipe of x -200 and y 50 has slope -0.25 and counts as short left; x
  // -400 with the same y counts as long left.
  return longSwipe ? swipe_X_Distance >= halfWidth : swipe_X_Distance < halfWidth;
}

bool TutorialController::downSwipe() const {
  // The whole length counts here, not just the vertical part. A slope of 1.3 passes both this test
  // and the sideways one, but no step asks for both.
  return swipe_Distance > static_cast<float>(Screen::width()) / tSensitivity && present_Input_Y < 0 &&
         std::fabs(angle) > 1.0f;
}

void TutorialController::released() {
  present_Input_X = swipe_Final_X - swipe_Initial_X;
  present_Input_Y = swipe_Final_Y - swipe_Initial_Y;
  // A vertical swipe has an infinite slope; a tap (0/0) none at all, so it matches nothing.
  angle = present_Input_Y / present_Input_X;
  swipe_X_Distance = std::fabs(present_Input_X);
  swipe_Distance = std::sqrt(present_Input_X * present_Input_X + present_Input_Y * present_Input_Y);
  PlayerController* player = playerScript.get();
  bool keepPress = false;

  // The switch picks its case once, so a release advances the lesson by one step at most, even
  // though enter() changes the state inside it.
  switch (currentTutorialsState) {
  case TutorialsState::welcome:
    if (sideways(true, false)) {
      // The lesson goes on even when there is no player to move.
      if (player) player->LeftSideMoving();
      swipeLeftInput = true;
      Show(goodTextObj, true);
      enter(TutorialsState::First);
    }
    break;
  case TutorialsState::First:
    Log::Info(Str("swipe_X_Distance", swipe_X_Distance));
    if (sideways(false, false)) {
      Log::Info(" if (swipe_X_Distance < halfWidth)");
      if (player) player->RightSideMoving();
      swipeRightInput = true;
      Show(goodTextObj, true);
      enter(TutorialsState::LongLeft);
    } else {
      Log::Info(" if (swipe_X_Distance < halfWidth)/else");
    }
    Log::Info(" toucheCount = 0;/else");
    break;
  case TutorialsState::LongLeft:
    if (sideways(true, true)) {
      if (player) player->LeftSideLongMoving();
      swipeLeftLongInput = true;
      Show(goodTextObj, true);
      enter(TutorialsState::LongRight);
    }
    break;
  case TutorialsState::LongRight:
    if (sideways(false, true)) {
      if (player) player->RightSideLongMoving();
      swipeRightLongInput = true;
      Show(goodTextObj, true);
      enter(TutorialsState::Second);
    }
    break;
  case TutorialsState::Second: {
    // The cube must be lower than 1.0 for the jump to count. Without a player this swipe is
    // refused, unlike the sideways ones.
    const bool up =
        present_Input_Y > 0 && std::fabs(angle) > 1.0f && player && player->transform().position().y < 1.0f;
    if (up) {
      // The jump is requested through the input controller's flag, not by a call on the player.
      if (inputCtrlScript) inputCtrlScript->isJump = true;
      swipeUpInput = isjumpInput = true;
      Show(goodTextObj, true);
      enter(TutorialsState::Third);
    } else if (Input::GetKeyDown("Up")) {
      enter(TutorialsState::Third);
    }
    break;
  }
  case TutorialsState::Third:
    if (downSwipe()) {
      if (player) player->ChangeCubeState();
      swipeDownInput = true;
      Show(goodTextObj, true);
      enter(TutorialsState::Forth);
    } else if (Input::GetKeyDown("Down")) {
      enter(TutorialsState::Forth);
    } else if (!(swipe_Distance > static_cast<float>(Screen::width()) / tSensitivity)) {
      // A flick too short to count keeps the press: the next release is measured from here.
      keepPress = true;
    }
    break;
  case TutorialsState::Forth:
    if (downSwipe()) {
      isSwipeDownFirst = false;
      if (player) player->ChangeCubeState();
      swipeDownInput = true;
      Show(goodTextObj, true);
      enter(TutorialsState::End);
    } else if (!(swipe_Distance > static_cast<float>(Screen::width()) / tSensitivity)) {
      keepPress = true;
    }
    break;
  case TutorialsState::End: break;
  }
  // If the count stays at 1, the next press is not recorded, and the following release is measured
  // from the old start point. Two short flicks downwards can thus add up to one valid swipe.
  if (!keepPress) toucheCount = 0;
}

// ---- Steps ---------------------------------------------------------------------------------

void TutorialController::enter(TutorialsState next) {
  // The new step applies at once: the next release is judged by it even while the old texts are
  // still on screen.
  currentTutorialsState = next;
  // At most one step's routine may run, or the waiting lines of an earlier step would overwrite
  // the texts of the new one.
  StopCoroutine("StepRoutine");
  if (next == TutorialsState::End) {
    Show(tutorialsGroup, false);
    if (tutorialsAnim) tutorialsAnim->SetTrigger("SecondMessage");
    // Leaves time for the closing message. A skip in the meantime starts the run earlier and
    // cancels this call.
    Invoke("StartGame", 5.0f);
    return;
  }
  StartCoroutine(StepRoutine(next), "StepRoutine");
}

Routine TutorialController::StepRoutine(TutorialsState state) {
  PlayerController* player = playerScript.get();
  switch (state) {
  // FirstAppear has already set the texts of this step, so there is nothing left to change.
  case TutorialsState::welcome: co_await WaitForSeconds{0.4f}; break;
  case TutorialsState::First:
    // The praise stays up for this moment before the hints are swapped.
    co_await WaitForSeconds{0.4f};
    Show(goodTextObj, false);
    Show(swipeLeft_Obj, false);
    Show(swiperight_Obj, true);
    say(swipeInfo00, "Right Move");
    co_await WaitForSeconds{0.2f};
    say(controlInfoText, "Swipe Right");
    break;
  case TutorialsState::LongLeft:
    co_await WaitForSeconds{0.4f};
    Show(goodTextObj, false);
    Show(swiperight_Obj, false);
    // The player is looked up again after the wait, because a pointer taken before it may be stale
    // by then.
    co_await WaitForSeconds{0.4f};
    // The long swipe needs room: the cube goes to the right lane first.
    if ((player = playerScript.get())) player->RightSideMoving();
    Show(swipeLeftLong_Obj, true);
    say(swipeInfo00, "Long Left Move");
    co_await WaitForSeconds{0.2f};
    say(controlInfoText, "Swipe Left");
    break;
  case TutorialsState::LongRight:
    co_await WaitForSeconds{0.4f};
    Show(goodTextObj, false);
    Show(swipeLeftLong_Obj, false);
    Show(swipeRightLong_Obj, true);
    say(swipeInfo00, "Long Right Move");
    co_await WaitForSeconds{0.2f};
    say(controlInfoText, "Swipe Right");
    break;
  case TutorialsState::Second:
    co_await WaitForSeconds{0.4f};
    Show(goodTextObj, false);
    Show(swipeRightLong_Obj, false);
    // The long right swipe left the cube in the right lane, so one move to the left centres it.
    co_await WaitForSeconds{0.4f};
    // Back to the middle lane for the jump.
    if ((player = playerScript.get())) player->LeftSideMoving();
    Show(swipeUp_Obj, true);
    say(swipeInfo00, "Jump");
    co_await WaitForSeconds{0.2f};
    say(controlInfoText, "Swipe up");
    break;
  case TutorialsState::Third:
    co_await WaitForSeconds{0.4f};
    Show(goodTextObj, false);
    Show(swipeUp_Obj, false);
    co_await WaitForSeconds{0.4f};
    Show(swipeDown_Obj, true);
    say(swipeInfo00, "Change Cube");
    co_await WaitForSeconds{0.2f};
    say(controlInfoText, "Swipe down \r\n to duplicate the ball");
    break;
  case TutorialsState::Forth:
    // Both down swipes share one hint object; it goes off at once and comes back later, which
    // marks this as a new step.
    swipeDownInput = false;
    isSwipeDownFirst = true;
    Show(swipeDown_Obj, false);
    co_await WaitForSeconds{0.4f};
    Show(goodTextObj, false);
    co_await WaitForSeconds{0.4f};
    Show(swipeDown_Obj, true);
    say(swipeInfo00, "Reset Cube");
    co_await WaitForSeconds{0.2f};
    say(controlInfoText, "Swipe down,\r\n one more time");
    break;
  case TutorialsState::End: break;
  }
}

// ---- Start of the run ----------------------------------------------------------------------

void TutorialController::StartGame() {
  // Needed here as well as in ActivateCountDown, or a late call would restart the music of a run
  // already under way.
  if (runStarted_) return;
  if (SoundManager* sound = SoundManager::Static.get()) {
    sound->StopBgSound();
    sound->PauseAndPlayBgSound();
  }
  ActivateCountDown();
}

void TutorialController::ActivateCountDown() {
  // A skip during the closing message leaves its timed start pending: the run starts once.
  if (runStarted_) return;
  // Set before anything else, so that calls made from the lines below cannot start the run again.
  runStarted_ = true;
  CancelInvoke("StartGame");
  CancelInvoke("FirstAppear");
  showTuto = false;
  if (inputCtrlScript) inputCtrlScript->setEnabled(true);
  stored::tutorials.set(stored::tutorials.get() + 1);
  // Switching the interface off also disables TutorialBackKey on it, which gives the back key and
  // the pause button back to the run.
  Show(tutorialParent, false);
  Time::setTimeScale(1.0f);
  if (GCScript) GCScript->ON_GAME_Start();
  if (SoundManager* sound = SoundManager::Static.get()) sound->VeryFirstStartBgSound();
  setEnabled(false);
}

// Also called by the back key's first press. The lesson is not halted: swipes beside the popup's
// controls still count.
void TutorialController::PopUpSummit() {
  Click();
  Show(surePopUpParent, true);
}

void TutorialController::SkipTutorial() {
  Click();
  Show(surePopUpParent, false);
  // Goes through StartGame, so a skip restarts the music just as a finished lesson does.
  StartGame();
}

// No step or timer was touched by the popup, so the lesson simply carries on where it stands.
void TutorialController::CancelSkip() {
  Click();
  Show(surePopUpParent, false);
}
