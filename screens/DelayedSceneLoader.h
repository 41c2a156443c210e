#pragma once
// The whole of the short restart scene: opens the play scene again 0.2 s after it starts.
#include "platform/core/Object.h"

class DelayedSceneLoader : public tl::Component {
public:
  TL_OPS()
  bool justOnce = false;
  void Start() override;
  // Starts loading build index 2 the first time only; run as the delayed call "PlayGame".
  void PlayGame();
};
