#pragma once
// The game's front end to the online game service: it tells the service the game's ids
// (service settings) and the achievements and leaderboards its screens list, and, in the
// menu scene only, signs in by itself a moment after the scene opens. Every other sign-in
// is the game's own call.
#include "platform/core/Object.h"

class GameServicesManager : public tl::Component {
public:
  TL_OPS()

  void Awake() override;
  void Start() override;
  tl::Routine AutoInitialize();
  // Requests of the automatic sign-in so far (tests).
  static inline int autoInitializations = 0;
};
