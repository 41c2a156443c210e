#pragma once
// The continue after a death: a rewarded video on the player's "yes", a respawn when it
// was watched to the end. It lives on its own object, which the in-game UI switches on at
// the offer's acceptance and which switches itself off when the flow ends (no video
// ready, completed, skipped). Only the answer for the video this flow showed counts: a
// late one, or one for another flow's video, is ignored.
#include "platform/core/Handle.h"
#include "platform/core/Object.h"
#include "platform/services/Advertising.h"

class ContinueRewardAd : public tl::Component {
public:
  TL_OPS()

  // Whether a rewarded video was ready when the flow started.
  static inline bool isReady = false;
  // From the completion until the object goes off: the in-game UI respawns only then.
  static inline bool isOneMoreCheck = false;
  // While the continue video is on screen the continue box does not close into the result panel.
  static inline bool isNotCallEndMenu = false;

  // The network-error notice; it must not lie under this object, which goes off at once.
  tl::Handle<tl::GameObject> networkError;

  void OnEnable() override;
  void OnDisable() override;

  void RewardedAdCompletedHandler(const tl::AdAnswer& answer);
  void RewardedAdSkippedHandler(const tl::AdAnswer& answer);
  // The completion without a service (a control may be bound to it); nothing calls it.
  void KestrelEditorRewardedAdCompleted();
  // Network-error notice off.
  void AppearAndDisappear();

  // The video this flow is waiting for, 0 when none.
  tl::AdId shownAd() const { return shownAd_; }

private:
  void completed();
  tl::AdId shownAd_ = 0;
};
