#pragma once
// Turns one press and release of the primary pointer into one move of the cube: a jump,
// a short or long lane change, or a split/join. The first-run tutorial switches this off
// while it reads swipes itself.
#include <string>

#include "platform/core/Handle.h"
#include "platform/core/Object.h"

class PlayerController;

class InputController : public tl::Component {
public:
  TL_OPS()

  tl::Handle<PlayerController> playerScript;

  // Consumed by the player's first physics step on the ground.
  bool isJump = false;
  // A drag at least this wide (a third of the screen, in pixels) changes two lanes.
  float halfWidth = 0;
  float swipe_Initial_X = 0, swipe_Initial_Y = 0;
  float swipe_Final_X = 0, swipe_Final_Y = 0;
  int toucheCount = 0;
  float present_Input_X = 0, present_Input_Y = 0;
  float swipe_X_Distance = 0, angle = 0;

  void Start() override;
  void Update() override;

  // Classifies the recorded gesture and acts on the player; only while a press is recorded.
  void swipeDirection();
  // On-screen buttons: "Jump" down requests a jump that waits for the ground, up cancels it.
  void Down_Button_Action_Perfrom(const std::string& ButtonName);
  void UP_Button_Action_Perfrom(const std::string& ButtonName);
};
