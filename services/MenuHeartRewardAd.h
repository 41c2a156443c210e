#pragma once
// The menu's rewarded ad that refills the hearts.
#include "platform/core/Object.h"

class MenuHeartRewardAd : public tl::Component {
public:
  // Set right before this flow asks the store for the refill; the store refuses it otherwise.
  static inline bool isOneMoreCheckForHeart = false;
  // Set while an ad asked for from the stage selection is under way, so a second tap
  // starts no second one; the stage selection clears it when it opens.
  static inline bool isClicking = false;
};
