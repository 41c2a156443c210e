#pragma once
// The start gate of the play scene. On a first run (stored "tutorials" 0 or less) it
// teaches the seven gestures one at a time, reading the swipes itself while the swipe
// input is off and moving the cube through the same lane, jump and split operations;
// then it starts the run. Otherwise it starts the run at once. The run starts once, by
// whichever way comes first (the last step's closing message, the skip).
#include <string>

#include "platform/core/Handle.h"
#include "platform/core/Object.h"
#include "platform/core/Routine.h"

class GameController;
class InputController;
class PlayerController;
namespace tl {
class Animator;
class Text;
} // namespace tl

enum class TutorialsState { welcome, First, Second, LongRight, LongLeft, Third, Forth, End };

class TutorialController : public tl::Component {
public:
  TL_OPS()

  tl::Handle<tl::GameObject> tutorialParent;
  tl::Handle<tl::GameObject> tutorialsGroup;
  tl::Handle<tl::GameObject> swipeLeft_Obj, swiperight_Obj, swipeLeftLong_Obj, swipeRightLong_Obj,
      swipeUp_Obj, swipeDown_Obj;
  tl::Handle<tl::GameObject> goodTextObj;
  tl::Handle<tl::GameObject> surePopUpParent;
  tl::Handle<tl::Text> swipeInfo00;
  tl::Handle<tl::Text> controlInfoText;
  tl::Handle<tl::Animator> tutorialsAnim;
  tl::Handle<GameController> GCScript;
  tl::Handle<InputController> inputCtrlScript;
  tl::Handle<PlayerController> playerScript;

  // The down gesture must be longer than the screen width divided by this.
  float tSensitivity = 15.0f;

  TutorialsState currentTutorialsState = TutorialsState::welcome;
  bool showTuto = false;
  int toucheCount = 0;
  float swipe_Initial_X = 0, swipe_Initial_Y = 0, swipe_Final_X = 0, swipe_Final_Y = 0;
  float present_Input_X = 0, present_Input_Y = 0;
  float angle = 0, swipe_X_Distance = 0, swipe_Distance = 0;
  // A third of the screen width, not a half: the long-swipe line.
  float halfWidth = 0;
  bool swipeLeftInput = false, swipeRightInput = false, swipeLeftLongInput = false,
       swipeRightLongInput = false, swipeUpInput = false, swipeDownInput = false, isjumpInput = false;
  bool isSwipeDownFirst = true;

  void OnEnable() override;
  void Update() override;

  // Starts the run: counts the tutorial as played, time back to normal, run controller go.
  void ActivateCountDown();
  // Shows the first step.
  void FirstAppear();
  // Music paused and played again, then the start of the run.
  void StartGame();
  // The skip popup, its confirm and its cancel.
  void PopUpSummit();
  void SkipTutorial();
  void CancelSkip();

  // Whether this gate has started the run.
  bool runStarted() const { return runStarted_; }

private:
  void released();
  bool sideways(bool left, bool longSwipe) const;
  bool downSwipe() const;
  void enter(TutorialsState next);
  tl::Routine StepRoutine(TutorialsState state);
  static void Show(const tl::Handle<tl::GameObject>& o, bool on);
  void say(const tl::Handle<tl::Text>& label, const char* text);

  bool runStarted_ = false;
};
