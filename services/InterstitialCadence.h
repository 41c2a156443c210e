#pragma once
// Every third run end of a launch shows an interstitial, when one is ready and the player
// still has hearts. It sits on the result panel, which is switched on once per run end; a
// missed third run end is not made up at the next one.
#include "platform/core/Object.h"

class InterstitialCadence : public tl::Component {
public:
  // Class-wide for the whole launch.
  static inline int endCount = 0;
  static inline int endCountremainder = 0;
  static inline bool isReady = false;

  void OnEnable() override;
};
