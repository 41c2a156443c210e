/*
 * Runs one continue offer each time its object is switched on. OnEnable() subscribes to the
 * rewarded events and shows a video; a completed one leads to a respawn, while a skipped or
 * unavailable one leads to the game end menu. Each ending switches the object off, and OnDisable()
 * then unsubscribes and forgets the video. The static flags tell other code how far the flow has
 * got.
 */
#include "services/ContinueRewardAd.h"

#include "data/MainData.h"
#include "platform/core/StaticReset.h"
#include "screens/IngameUIControl.h"
#include "services/AdvertisingManager.h"

using namespace tl;

TL_OPS_BEGIN(ContinueRewardAd, Component)
TL_OP(KestrelEditorRewardedAdCompleted)
TL_OP(AppearAndDisappear)
TL_OPS_END()

TL_STATIC_RESET(ContinueRewardAd) {
  ContinueRewardAd::isReady = false;
  ContinueRewardAd::isOneMoreCheck = false;
  ContinueRewardAd::isNotCallEndMenu = false;
}

namespace {
void ShowGameEndMenu() {
  if (IngameUIControl::Static) IngameUIControl::Static->ShowGameEndMenu();
}
} // namespace

void ContinueRewardAd::OnEnable() {
  if (networkError) networkError->SetActive(false);
  isReady = AdvertisingManager::IsRewardedAdReady();
  AdvertisingManager::RewardedAdCompleted.Add<&ContinueRewardAd::RewardedAdCompletedHandler>(*this);
  AdvertisingManager::RewardedAdSkipped.Add<&ContinueRewardAd::RewardedAdSkippedHandler>(*this);
  if (isReady) {
    isNotCallEndMenu = true;
    shownAd_ = AdvertisingManager::ShowRewardedAd();
    if (shownAd_ != 0) return;
    // Ready, yet the service showed nothing (another ad is on screen): as not ready.
  }
  // Reached when no video was ready and also when the show returned 0, in which case the flag
  // raised above has to come down again.
  isNotCallEndMenu = false;
  if (networkError) networkError->SetActive(true);
  // The method is named by a string, so a rename has to change this text too.
  Invoke("AppearAndDisappear", 0.8f);
  ShowGameEndMenu();
  gameObject().SetActive(false);
}

void ContinueRewardAd::OnDisable() {
  AdvertisingManager::RewardedAdCompleted.Remove<&ContinueRewardAd::RewardedAdCompletedHandler>(*this);
  AdvertisingManager::RewardedAdSkipped.Remove<&ContinueRewardAd::RewardedAdSkippedHandler>(*this);
  isOneMoreCheck = false;
  shownAd_ = 0;
}

void ContinueRewardAd::RewardedAdCompletedHandler(const AdAnswer& answer) {
  // Zero stands for "no video", so it is tested first: an answer carrying id 0 must not match a
  // flow that is waiting for nothing.
  if (shownAd_ == 0 || answer.ad != shownAd_) return;
  completed();
}

void ContinueRewardAd::KestrelEditorRewardedAdCompleted() {
  if (isActiveAndEnabled()) completed();
}

void ContinueRewardAd::completed() {
  // Has to be up before OnRespwan() is called. Switching the object off comes last, because
  // OnDisable() lowers the flag again.
  isOneMoreCheck = true;
  isNotCallEndMenu = false;
  if (IngameUIControl::Static) IngameUIControl::Static->OnRespwan();
  MainData::Instance().CountWatchAD();
  gameObject().SetActive(false);
}

void ContinueRewardAd::RewardedAdSkippedHandler(const AdAnswer& answer) {
  if (shownAd_ == 0 || answer.ad != shownAd_) return;
  isNotCallEndMenu = false;
  ShowGameEndMenu();
  gameObject().SetActive(false);
}

void ContinueRewardAd::AppearAndDisappear() {
  if (networkError) networkError->SetActive(false);
}
