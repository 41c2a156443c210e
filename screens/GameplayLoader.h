#pragma once
// The loading panel of the menu: shown by "Select", it remembers the stage, lets the ads
// top themselves up and opens the play scene a moment later. It also carries the cube's
// movement constants, which the player reads each time it is switched on.
#include "platform/core/Handle.h"
#include "platform/core/Object.h"

class GameplayLoader : public tl::Component {
public:
  TL_OPS()

  static float SetSpeed() { return 36.0f; }
  static float SetJumpSpeed() { return 29.0f; }
  static float SetGravity() { return 30.0f; }

  // The advertising front end's object, when the scene has one.
  tl::Handle<tl::GameObject> orvantaObj;
  // The play scene has been asked for.
  bool justOnce = false;

  void OnEnable() override;
  void Start() override;
  // Starts loading "gameplay" once; only ever run as the delayed call "StartGame".
  void StartGame();
};
