#include "play/InputController.h"

#include <cmath>

#include "platform/core/Input.h"
#include "play/PlayerController.h"

using namespace tl;

TL_OPS_BEGIN(InputController, Component)
TL_OP(swipeDirection)
TL_OP_TEXT(Down_Button_Action_Perfrom)
TL_OP_TEXT(UP_Button_Action_Perfrom)
TL_OPS_END()

void InputController::Start() {
  swipe_Initial_X = swipe_Initial_Y = swipe_Final_X = swipe_Final_Y = 0;
  present_Input_X = present_Input_Y = 0;
  const int third = Screen::width() / 3; // whole pixels, as the swipe threshold always was
  halfWidth = static_cast<float>(third);
}

void InputController::Update() {
  if (Input::GetMouseButtonDown(0) && toucheCount == 0) {
    const Vec3 p = Input::mousePosition();
    swipe_Initial_X = p.x;
    swipe_Initial_Y = p.y;
    toucheCount = 1;
  }
  if (Input::GetMouseButtonUp(0) && toucheCount == 1) {
    const Vec3 p = Input::mousePosition();
    swipe_Final_X = p.x;
    swipe_Final_Y = p.y;
    swipeDirection();
    toucheCount = 0;
  }
}

void InputController::swipeDirection() {
  if (toucheCount != 1) return;
  present_Input_X = swipe_Final_X - swipe_Initial_X;
  present_Input_Y = swipe_Final_Y - swipe_Initial_Y;
  swipe_X_Distance = std::fabs(present_Input_X);
  // A tap gives 0/0: every comparison below is false for NaN, so it does nothing.
  angle = present_Input_Y / present_Input_X;
  const float dx = present_Input_X;
  const float dy = present_Input_Y;
  // The ±1.6 tests are made in double on the float slope, so the float nearest 1.6 is steep.
  const double slope = angle;
  PlayerController* player = playerScript.get();

  if (dy > 10.0f && (slope > 1.6 || slope < -1.6)) {
    // In the air a steep upward drag is not a jump; it falls through to the tests below.
    if (player && player->transform().position().y < 1.0f) {
      isJump = true;
      return;
    }
  }
  if (dx > 0.0f && slope > -1.6 && slope < 1.6) {
    if (!player) return;
    if (swipe_X_Distance < halfWidth)
      player->RightSideMoving();
    else
      player->RightSideLongMoving();
    return;
  }
  if (dx < 0.0f && slope > -1.6 && slope < 1.6) {
    if (!player) return;
    if (swipe_X_Distance < halfWidth)
      player->LeftSideMoving();
    else
      player->LeftSideLongMoving();
    return;
  }
  if (dy < 10.0f && (angle < -1.0f || angle > 1.0f)) {
    if (player) player->ChangeCubeState();
  }
}

void InputController::Down_Button_Action_Perfrom(const std::string& ButtonName) {
  if (ButtonName == "Jump") isJump = true;
  // "Left", "Right" and "Down" are bound in the scene but leave play as it is.
}

void InputController::UP_Button_Action_Perfrom(const std::string& ButtonName) {
  if (ButtonName == "Jump") isJump = false;
}
