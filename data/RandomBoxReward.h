#pragma once
// The stage-clear reward box.
#include "platform/core/Handle.h"
#include "platform/core/Object.h"

class RandomBoxReward : public tl::Component {
public:
  // The box of the open play scene; none outside it.
  static inline tl::Handle<RandomBoxReward> Static;
  // Which reveal the box plays next, 0 to 8; kept from one box to the next.
  static inline int setIntAnimNum = 0;

  void Awake() override;
  // Sets the box up for the reveal that setIntAnimNum selects.
  void ShowRandomBox();
  // The reveal this box is set up for; -1 until a draw shows it.
  int reveal = -1;
};
