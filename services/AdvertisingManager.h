#pragma once
// The game's front end to the advertising service (tl::Ads()). Every call is class-wide, so
// a flow in any scene reaches it without the front end's object; that object (tagged
// "Orvanta", kept across scene loads) carries what needs a component: the automatic
// loading loop and the banner, which come with the menu's ad glue.
//
// The rewarded events are global: every subscribed flow hears every answer. An answer
// names the ad it is for (AdAnswer::ad, the id ShowRewardedAd returned), so a flow can
// tell its own ad's answer from a late one or another flow's.
#include <cstdint>
#include <vector>

#include "platform/core/Handle.h"
#include "platform/core/Object.h"
#include "platform/services/Advertising.h"

// One rewarded-ad event: components subscribe a member `void T::M(const tl::AdAnswer&)`.
// A raise calls the handlers subscribed when it began that are still subscribed when
// their turn comes; a destroyed receiver is skipped.
class RewardedAdEvent {
public:
  using Handler = void (*)(tl::Component& receiver, const tl::AdAnswer& answer);

  template <auto Method, typename T> void Add(T& receiver) { add(receiver, &Call<Method, T>); }
  template <auto Method, typename T> void Remove(T& receiver) { remove(receiver, &Call<Method, T>); }
  void Raise(const tl::AdAnswer& answer);
  int subscriberCount() const;
  void Clear() { entries_.clear(); }

private:
  struct Entry {
    tl::Handle<tl::Component> receiver;
    const tl::Component* identity;
    Handler handler;
    std::uint64_t serial;
  };
  template <auto Method, typename T> static void Call(tl::Component& c, const tl::AdAnswer& a) {
    (static_cast<T&>(c).*Method)(a);
  }
  void add(tl::Component& receiver, Handler handler);
  void remove(const tl::Component& receiver, Handler handler);
  bool subscribed(std::uint64_t serial) const;

  std::vector<Entry> entries_;
  std::uint64_t serial_ = 0;
};

class AdvertisingManager : public tl::Component {
public:
  TL_OPS()

  // Ads removed (a purchase some games sell): the loop asks for no more interstitials. The
  // game never sets it.
  static inline bool adsRemoved = false;
  // The front end's object of this launch (tagged "Orvanta", kept across scene loads).
  static inline tl::Handle<AdvertisingManager> instance;
  // Whether automatic loading is on, as the front end remembers it.
  bool autoLoad = false;

  // One front end per launch: a later one (the menu opened again) goes.
  void Awake() override;
  // With automatic loading on in the settings, starts the loop unless it runs.
  void Start() override;
  void OnDisable() override { loopRunning_ = false; }
  // The same start, asked for by each loading panel; a running loop is left alone.
  void StartAutoLoading();
  // Once a second of game time: asks for every missing ad, and follows the settings' switch.
  tl::Routine CRAutoLoadAds();
  bool loopRunning() const { return loopRunning_; }
  // The bottom banner from the one network the game uses for it.
  static void ShowBanner();
  static constexpr std::string_view kBannerNetwork = "Local";
  static inline RewardedAdEvent RewardedAdCompleted;
  static inline RewardedAdEvent RewardedAdSkipped;

  static void LoadRewardedAd();
  static void LoadInterstitialAd();
  static bool IsRewardedAdReady();
  static bool IsInterstitialAdReady();
  // The id of the ad now on screen, 0 when none was ready (nothing shown, no answer comes).
  static tl::AdId ShowRewardedAd();
  static tl::AdId ShowInterstitialAd();

  // Where the service's answers enter the game. Every call above and every subscription
  // connects it, so a fresh launch needs no set-up step.
  static void Deliver(const tl::AdAnswer& answer);
  static void Connect();

private:
  static tl::Advertising& Service();
  bool loopRunning_ = false;
};
