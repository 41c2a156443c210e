/*
 * Start() begins the sign-in and both ad loads without waiting for results, so the leaderboard
 * button checks the sign-in state anew at each press and signs in if needed.
 */
#include "services/ServicesStarter.h"

#include "platform/services/Services.h"
#include "services/AdvertisingManager.h"

using namespace tl;

TL_OPS_BEGIN(ServicesStarter, Component)
TL_OP(LeaderboardShow)
TL_OPS_END()

void ServicesStarter::Start() {
  Social().authenticate();
  AdvertisingManager::LoadRewardedAd();
  AdvertisingManager::LoadInterstitialAd();
}

void ServicesStarter::LeaderboardShow() {
  GameService& service = Social();
  if (service.isInitialized() && service.isSignedIn())
    service.showLeaderboardUI();
  else
    service.authenticate();
}
