/*
 * Passes ad requests to the advertising service and hands its rewarded answers to the components
 * that subscribed. The static calls go through Service(), which hooks Deliver() into the service
 * on first use; Deliver() then raises either the completed or the skipped event. The component
 * itself adds a loop that asks for missing ads, with loopRunning_ keeping a second one from
 * starting. The two events, the instance handle and adsRemoved are class-wide, so the static reset
 * has to put them back.
 */
#include "services/AdvertisingManager.h"

#include <algorithm>

#include "platform/core/Log.h"
#include "platform/core/Routine.h"
#include "platform/core/StaticReset.h"
#include "platform/services/Services.h"
#include "services/ServiceSettings.h"

using namespace tl;

TL_OPS_BEGIN(AdvertisingManager, Component)
TL_ROUTINE(CRAutoLoadAds)
TL_OPS_END()

TL_STATIC_RESET(AdvertisingManager) {
  AdvertisingManager::adsRemoved = false;
  AdvertisingManager::instance = nullptr;
  AdvertisingManager::RewardedAdCompleted.Clear();
  AdvertisingManager::RewardedAdSkipped.Clear();
}

// ---- RewardedAdEvent --------------------------------------------------------------------

void RewardedAdEvent::add(Component& receiver, Handler handler) {
  AdvertisingManager::Connect();
  // Each subscription gets a new serial, even for the same receiver and handler. A handler that
  // removes and re-adds itself during a raise therefore counts as new and waits for the next
  // raise.
  entries_.push_back({Handle<Component>(receiver), &receiver, handler, ++serial_});
}

void RewardedAdEvent::remove(const Component& receiver, Handler handler) {
  // Searches from the newest entry, so a component that subscribed the same handler twice loses
  // only its latest subscription. The match is on the stored address and needs no live handle.
  for (auto it = entries_.rbegin(); it != entries_.rend(); ++it)
    if (it->identity == &receiver && it->handler == handler) {
      // A reverse iterator's base() lies one element further on, hence the std::next. For the last
      // of three entries, it.base() is end(), while std::next(it).base() is index 2, the entry to
      // erase.
      entries_.erase(std::next(it).base());
      return;
    }
}

bool RewardedAdEvent::subscribed(std::uint64_t serial) const {
  return std::any_of(entries_.begin(), entries_.end(),
                     [serial](const Entry& e) { return e.serial == serial; });
}

void RewardedAdEvent::Raise(const AdAnswer& answer) {
  // Answers are rare; a copy lets handlers subscribe and leave while the raise runs.
  const std::vector<Entry> now = entries_;
  for (const Entry& e : now) {
    // The copy may still hold entries that an earlier handler removed, so the live list is asked
    // again before each call.
    if (!subscribed(e.serial)) continue;
    if (Component* c = e.receiver.get()) e.handler(*c, answer);
  }
}

int RewardedAdEvent::subscriberCount() const {
  return static_cast<int>(std::count_if(entries_.begin(), entries_.end(),
                                        [](const Entry& e) { return e.receiver.get() != nullptr; }));
}

// ---- AdvertisingManager -----------------------------------------------------------------

Advertising& AdvertisingManager::Service() {
  Connect();
  return Ads();
}

void AdvertisingManager::Connect() {
  Advertising& ads = Ads();
  // The hook doubles as the "already connected" mark, so the placements are sent only when it was
  // empty.
  if (ads.onAnswer) return;
  ads.onAnswer = &AdvertisingManager::Deliver;
  const AdPlacements& p = ServiceSettings::Current().placements;
  ads.placements(p.interstitial, p.rewarded, p.banner);
}

void AdvertisingManager::Deliver(const AdAnswer& answer) {
  // Interstitial answers stop here. For a rewarded ad, every outcome other than Completed counts
  // as skipped.
  if (answer.format != AdFormat::Rewarded) return;
  if (answer.outcome == AdOutcome::Completed)
    RewardedAdCompleted.Raise(answer);
  else
    RewardedAdSkipped.Raise(answer);
}

void AdvertisingManager::LoadRewardedAd() { Service().Load(AdFormat::Rewarded); }
void AdvertisingManager::LoadInterstitialAd() { Service().Load(AdFormat::Interstitial); }
bool AdvertisingManager::IsRewardedAdReady() { return Service().IsReady(AdFormat::Rewarded); }
bool AdvertisingManager::IsInterstitialAdReady() { return Service().IsReady(AdFormat::Interstitial); }

AdId AdvertisingManager::ShowRewardedAd() {
  const AdId id = Service().Show(AdFormat::Rewarded);
  if (id == 0) Log::Info("No rewarded ad to show");
  return id;
}

AdId AdvertisingManager::ShowInterstitialAd() {
  const AdId id = Service().Show(AdFormat::Interstitial);
  if (id == 0) Log::Info("No interstitial ad to show");
  return id;
}

// ---- The front end's object -------------------------------------------------------------

void AdvertisingManager::Awake() {
  if (instance && instance.get() != this) {
    Destroy(gameObject());
    return;
  }
  instance = *this;
  DontDestroyOnLoad(gameObject());
}

void AdvertisingManager::Start() { StartAutoLoading(); }

void AdvertisingManager::StartAutoLoading() {
  if (!ServiceSettings::Current().autoLoadAds || loopRunning_) return;
  autoLoad = true;
  loopRunning_ = true;
  StartCoroutine(CRAutoLoadAds(), "CRAutoLoadAds");
}

Routine AdvertisingManager::CRAutoLoadAds() {
  Log::Info("CRAutoLoadAdsCoroutine");
  for (;;) {
    // The banner needs nothing; then interstitial, then rewarded.
    if (!IsInterstitialAdReady() && !adsRemoved) LoadInterstitialAd();
    if (!IsRewardedAdReady()) LoadRewardedAd();
    // The switch is read after the requests, so the pass that finds it off has already asked for
    // missing ads.
    const bool wanted = ServiceSettings::Current().autoLoadAds;
    if (wanted != autoLoad) {
      autoLoad = wanted;
      if (!wanted) {
        // Lowered before leaving, or StartAutoLoading() would take the ended loop for a running
        // one and never start another.
        loopRunning_ = false;
        co_return;
      }
    }
    co_await WaitForSeconds{1.0};
  }
}

void AdvertisingManager::ShowBanner() { Service().ShowBanner(kBannerNetwork); }
