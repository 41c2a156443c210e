#include "services/IngameHeartRewardAd.h"

#include "platform/StaticReset.h"

TL_STATIC_RESET(IngameHeartRewardAd) { IngameHeartRewardAd::isOneMoreCheckForHeart = false; }
