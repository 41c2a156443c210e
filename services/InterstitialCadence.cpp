/*
 * Counts every switch-on, ready ad or not, and takes the count modulo 3 to pick the runs that may
 * show an interstitial.
 */
#include "services/InterstitialCadence.h"

#include "data/MainData.h"
#include "platform/core/Log.h"
#include "platform/core/StaticReset.h"
#include "services/AdvertisingManager.h"

TL_STATIC_RESET(InterstitialCadence) {
  InterstitialCadence::endCount = 0;
  InterstitialCadence::endCountremainder = 0;
  InterstitialCadence::isReady = false;
}

void InterstitialCadence::OnEnable() {
  isReady = AdvertisingManager::IsInterstitialAdReady();
  ++endCount;
  // Counts 1, 2, 3 and 4 give 1, 2, 0 and 1, so the third passes.
  endCountremainder = endCount % 3;
  if (isReady && endCountremainder == 0 && MainData::tmpPlayCountHeart != 0) {
    AdvertisingManager::ShowInterstitialAd();
    return;
  }
  tl::Log::Info(tl::Str("Interstitial ad has not showed.", endCount));
}
