#include "services/MenuHeartRewardAd.h"

#include "platform/StaticReset.h"

TL_STATIC_RESET(MenuHeartRewardAd) {
  MenuHeartRewardAd::isOneMoreCheckForHeart = false;
  MenuHeartRewardAd::isClicking = false;
}
