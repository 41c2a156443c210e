#include "services/IngameHeartRewardAd.h"

#include "platform/core/StaticReset.h"

TL_STATIC_RESET(IngameHeartRewardAd) { IngameHeartRewardAd::isOneMoreCheckForHeart = false; }
