/*
 * Switching the object on starts a flow: it subscribes to the ad answers, shows a rewarded ad and
 * remembers its id. The matching answer, completed or skipped, switches the object off, and
 * OnDisable then frees the button and drops the subscriptions and the refill permission. The flow
 * with no ad to show leaves through the same cleanup.
 */
#include "services/MenuHeartRewardAd.h"

#include "data/MainData.h"
#include "data/TimeManager.h"
#include "platform/core/StaticReset.h"
#include "platform/ui/Ui.h"
#include "screens/MainMenu.h"
#include "screens/PlayerSelection.h"
#include "services/AdvertisingManager.h"

using namespace tl;

TL_OPS_BEGIN(MenuHeartRewardAd, Component)
TL_OP(AppearAndDisappear)
TL_OPS_END()

TL_STATIC_RESET(MenuHeartRewardAd) {
  MenuHeartRewardAd::isReady = false;
  MenuHeartRewardAd::isOneMoreCheckForHeart = false;
  MenuHeartRewardAd::isClicking = false;
}

namespace {
constexpr float kNoticeSeconds = 0.8f;
} // namespace

void MenuHeartRewardAd::OnEnable() {
  SetShown(networkError, false);
  isReady = AdvertisingManager::IsRewardedAdReady();
  AdvertisingManager::RewardedAdCompleted.Add<&MenuHeartRewardAd::RewardedAdCompletedHandler>(*this);
  AdvertisingManager::RewardedAdSkipped.Add<&MenuHeartRewardAd::RewardedAdSkippedHandler>(*this);
  // An id left from an earlier flow would let its late answer pass mine(), so it is cleared before
  // a new ad is asked for.
  shown_ = 0;
  if (isReady) shown_ = AdvertisingManager::ShowRewardedAd();
  if (shown_ != 0) return;
  // Nothing to show: the notice, and the button is free again at once. The delayed call
  // still runs although this object goes off now.
  SetShown(networkError, true);
  Invoke("AppearAndDisappear", kNoticeSeconds);
  gameObject().SetActive(false);
}

void MenuHeartRewardAd::OnDisable() {
  isClicking = false;
  AdvertisingManager::RewardedAdCompleted.Remove<&MenuHeartRewardAd::RewardedAdCompletedHandler>(*this);
  AdvertisingManager::RewardedAdSkipped.Remove<&MenuHeartRewardAd::RewardedAdSkippedHandler>(*this);
  isOneMoreCheckForHeart = false;
}

// Only the answer for the ad this flow showed counts; a late one of another flow is not ours.
bool MenuHeartRewardAd::mine(const AdAnswer& answer) const { return shown_ != 0 && answer.ad == shown_; }

void MenuHeartRewardAd::RewardedAdCompletedHandler(const AdAnswer& answer) {
  if (!mine(answer)) return;
  // The flag has to be up before the refill and falls again in OnDisable, through the SetActive
  // below.
  isOneMoreCheckForHeart = true;
  MainData& data = MainData::Instance();
  data.GetFullPlayCountHeartByAds();
  data.CountWatchAD();
  // Runs after the refill so that the label takes the new heart count; a missing selection or
  // label just skips the text.
  if (PlayerSelection* selection = playerselectionScript.get())
    if (Text* label = selection->PlayCountHeartText.get())
      label->text(std::to_string(MainData::tmpPlayCountHeart));
  TimeManager::countDownNum(0);
  gameObject().SetActive(false);
}

void MenuHeartRewardAd::RewardedAdSkippedHandler(const AdAnswer& answer) {
  if (!mine(answer)) return;
  gameObject().SetActive(false);
}

void MenuHeartRewardAd::AppearAndDisappear() { SetShown(networkError, false); }
