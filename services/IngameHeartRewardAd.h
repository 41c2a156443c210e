#pragma once
// The play scene's rewarded ad that refills the hearts. It is a store component as well,
// so it inherits every operation of the game data store.
#include "data/MainData.h"

class IngameHeartRewardAd : public MainData {
public:
  // Set right before this flow asks the store for the refill; the store refuses it otherwise.
  static inline bool isOneMoreCheckForHeart = false;
};
