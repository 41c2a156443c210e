#pragma once
// Leans its object with the device's sideways tilt (still on the desktop).
#include "platform/core/Object.h"

class AccelerometerTilt : public tl::Component {
public:
  float target = 0;
  void Update() override;
};
