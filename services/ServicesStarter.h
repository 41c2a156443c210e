#pragma once
// When the menu opens: signs in to the game service and asks for one rewarded and one
// interstitial ad. Its leaderboard button shows the leaderboards once signed in.
#include "platform/core/Object.h"

class ServicesStarter : public tl::Component {
public:
  TL_OPS()
  void Start() override;
  // Signed in: the leaderboards screen; else only the sign-in starts.
  void LeaderboardShow();
};
