#pragma once
// The start gate of the play scene. The run controller switches it off when the first-run
// tutorial has been played before. The tutorial's lesson steps are not part of this build:
// where they would run, the gate opens the run at once the way the finished tutorial does.
#include "platform/core/Object.h"

class GameController;

class TutorialController : public tl::Component {
public:
  TL_OPS()
  tl::Handle<GameController> GCScript;

  void Start() override;
  // Starts the run: counts the tutorial as played, time back to normal, run controller go.
  void ActivateCountDown();
};
