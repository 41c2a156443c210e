#pragma once
// The run controller of the play scene. Only what the player cube calls for now; the
// course side fills in the run start and the ground pieces.
#include "platform/Object.h"

class GameController : public tl::Component {
public:
  TL_OPS()

  // Class-wide: true lets ground pieces be placed.
  static inline bool isStopCreateNewWay = true;

  // Ground placement on again after a continue.
  void ON_GAME_Start_Continue();
  // At an obstacle hit: "GameOver", music paused, ground placement off.
  void ONGameEnd();
};
