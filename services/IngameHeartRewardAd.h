#pragma once
// The result panel's rewarded video for hearts, when none are left: watched to the end it
// refills the hearts to 10 and puts the play-again button back. It is a store component as
// well, so it inherits every operation of the game data store (and its wake step). It lives
// on its own object, switched on by the panel's watch-ad button; it switches itself off when
// the flow ends. Only the answer for the video it showed counts.
#include "data/MainData.h"
#include "platform/services/Advertising.h"

class GameEndMenu;

class IngameHeartRewardAd : public MainData {
public:
  TL_OPS()

  static inline bool isReady = false;
  // Set right before this flow asks the store for the refill; the store refuses it otherwise.
  static inline bool isOneMoreCheckForHeart = false;

  // The network-error notice; it must not lie under this object, which goes off at once.
  tl::Handle<tl::GameObject> networkError;
  tl::Handle<GameEndMenu> gameEndScript;

  void OnEnable() override;
  void OnDisable() override;

  void RewardedAdCompletedHandler(const tl::AdAnswer& answer);
  void RewardedAdSkippedHandler(const tl::AdAnswer& answer);
  // Network-error notice off.
  void AppearAndDisappear();

  tl::AdId shownAd() const { return shownAd_; }

private:
  tl::AdId shownAd_ = 0;
};
