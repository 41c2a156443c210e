#pragma once
// On every ground piece: switches its piece off once the player is well past it, which
// frees the piece for the run controller's next placement.
#include "platform/core/Object.h"

class GroundDestroyer : public tl::Component {
public:
  TL_OPS()

  // Set when the run controller places the piece; a piece the scene starts with stays.
  bool canBeDestroyed = false;
  tl::Transform* thisTrans = nullptr;

  void Start() override;

  // Switches the piece off when the player is more than 20 units beyond it.
  void CheckStatus();
};
