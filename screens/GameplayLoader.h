#pragma once
// The loading panel of the menu. For now it carries only the cube's movement constants,
// which the player reads each time it is switched on.
#include "platform/Object.h"

class GameplayLoader : public tl::Component {
public:
  static float SetSpeed() { return 36.0f; }
  static float SetJumpSpeed() { return 29.0f; }
  static float SetGravity() { return 30.0f; }
};
