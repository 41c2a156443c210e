#pragma once
// The device back key during a run: it pauses a running cube and resumes a paused run.
#include "platform/core/Handle.h"
#include "platform/core/Object.h"

class IngameUIControl;
class PlayerController;

class BackKeyPause : public tl::Component {
public:
  tl::Handle<IngameUIControl> ingameUiControl;
  tl::Handle<PlayerController> playerController;

  // Acts on the frame the key is released; dead, at the stage end or on the result panel
  // the key does nothing.
  void Update() override;
};
