#include "services/MenuHeartRewardAd.h"

#include "platform/core/StaticReset.h"

TL_STATIC_RESET(MenuHeartRewardAd) {
  MenuHeartRewardAd::isOneMoreCheckForHeart = false;
  MenuHeartRewardAd::isClicking = false;
}
