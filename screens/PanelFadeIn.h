#pragma once
// Fades a panel's images in whenever the panel is shown; its labels show at once. Runs on
// real time, so a panel shown during a pause still fades in.
#include "platform/core/Object.h"

class PanelFadeIn : public tl::Component {
public:
  float TimeToFadeIN = 4;

  void OnEnable() override;
  void Start() override;

private:
  void fade();
  int enabledCount = 0;
};
