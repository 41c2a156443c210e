/*
 * Enabling the object subscribes to both ad answers and shows the rewarded video; the answer that
 * carries its id ends the flow by switching the object off, and disabling unsubscribes and forgets
 * the id. A video that cannot be shown ends the flow at once, with the error notice and the
 * game-end menu.
 */
#include "services/IngameHeartRewardAd.h"

#include "platform/core/StaticReset.h"
#include "screens/GameEndMenu.h"
#include "screens/IngameUIControl.h"
#include "services/AdvertisingManager.h"

using namespace tl;

TL_OPS_BEGIN(IngameHeartRewardAd, MainData)
TL_OP(AppearAndDisappear)
TL_OPS_END()

TL_STATIC_RESET(IngameHeartRewardAd) {
  IngameHeartRewardAd::isReady = false;
  IngameHeartRewardAd::isOneMoreCheckForHeart = false;
}

namespace {
void ShowGameEndMenu() {
  if (IngameUIControl::Static) IngameUIControl::Static->ShowGameEndMenu();
}
} // namespace

void IngameHeartRewardAd::OnEnable() {
  if (networkError) networkError->SetActive(false);
  isReady = AdvertisingManager::IsRewardedAdReady();
  AdvertisingManager::RewardedAdCompleted.Add<&IngameHeartRewardAd::RewardedAdCompletedHandler>(*this);
  AdvertisingManager::RewardedAdSkipped.Add<&IngameHeartRewardAd::RewardedAdSkippedHandler>(*this);
  if (isReady) {
    // A ready ad can still yield 0, meaning nothing was shown; then the code falls through to the
    // notice.
    shownAd_ = AdvertisingManager::ShowRewardedAd();
    if (shownAd_ != 0) return;
  }
  if (networkError) networkError->SetActive(true);
  Invoke("AppearAndDisappear", 0.8f);
  ShowGameEndMenu();
  gameObject().SetActive(false);
}

void IngameHeartRewardAd::OnDisable() {
  AdvertisingManager::RewardedAdCompleted.Remove<&IngameHeartRewardAd::RewardedAdCompletedHandler>(*this);
  AdvertisingManager::RewardedAdSkipped.Remove<&IngameHeartRewardAd::RewardedAdSkippedHandler>(*this);
  isOneMoreCheckForHeart = false;
  shownAd_ = 0;
}

void IngameHeartRewardAd::RewardedAdCompletedHandler(const AdAnswer& answer) {
  // 0 is the idle value, so it must be ruled out first: an answer with id 0 would otherwise match
  // a flow that shows nothing.
  if (shownAd_ == 0 || answer.ad != shownAd_) return;
  isOneMoreCheckForHeart = true;
  GetFullPlayCountHeartByAds();
  ShowGameEndMenu();
  MainData::Instance().CountWatchAD();
  if (gameEndScript) gameEndScript->showButtons();
  gameObject().SetActive(false);
}

void IngameHeartRewardAd::RewardedAdSkippedHandler(const AdAnswer& answer) {
  if (shownAd_ == 0 || answer.ad != shownAd_) return;
  // The panel keeps its watch-ad button: pressing it starts the flow again.
  ShowGameEndMenu();
  gameObject().SetActive(false);
}

void IngameHeartRewardAd::AppearAndDisappear() {
  if (networkError) networkError->SetActive(false);
}
