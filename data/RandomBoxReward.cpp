#include "data/RandomBoxReward.h"

#include "platform/core/StaticReset.h"

TL_STATIC_RESET(RandomBoxReward) {
  RandomBoxReward::Static = nullptr;
  RandomBoxReward::setIntAnimNum = 0;
}

void RandomBoxReward::Awake() { Static = this; }

// The box's animator takes the number when the panel's animator is wired in.
void RandomBoxReward::ShowRandomBox() { reveal = setIntAnimNum; }
