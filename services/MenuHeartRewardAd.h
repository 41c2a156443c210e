#pragma once
// The stage selection's rewarded ad for hearts: its object is switched on by the
// "WatchADForHeart" button. A ready ad is shown and its answer awaited; with none ready the
// network-error notice shows for 0.8 s and the object switches itself off at once.
// Completed, the hearts refill to 10 and the countdown ends at its next tick; skipped,
// nothing is given. Either way the button works again.
#include "platform/core/Handle.h"
#include "platform/core/Object.h"
#include "platform/services/Advertising.h"

class PlayerSelection;
class TimeManager;

class MenuHeartRewardAd : public tl::Component {
public:
  TL_OPS()

  // Whether a rewarded ad was ready when the object was switched on.
  static inline bool isReady = false;
  // Set right before this flow asks the store for the refill; the store refuses it otherwise.
  static inline bool isOneMoreCheckForHeart = false;
  // Set while an ad asked for from the stage selection is under way, so a second tap
  // starts no second one; the stage selection clears it when it opens.
  static inline bool isClicking = false;

  tl::Handle<tl::GameObject> networkError;
  tl::Handle<PlayerSelection> playerselectionScript;
  // Scene data the flow does not use.
  tl::Handle<tl::GameObject> noHeartParentObj;
  tl::Handle<TimeManager> timeManagerScript;

  void OnEnable() override;
  void OnDisable() override;

  void RewardedAdCompletedHandler(const tl::AdAnswer& answer);
  void RewardedAdSkippedHandler(const tl::AdAnswer& answer);
  // Hides the network-error notice (called by name 0.8 s after it showed).
  void AppearAndDisappear();

private:
  bool mine(const tl::AdAnswer& answer) const;
  tl::AdId shown_ = 0;
};
