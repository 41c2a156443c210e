#pragma once
// The menu's rewarded ad that refills the hearts.
#include "platform/Object.h"

class MenuHeartRewardAd : public tl::Component {
public:
  // Set right before this flow asks the store for the refill; the store refuses it otherwise.
  static inline bool isOneMoreCheckForHeart = false;
};
