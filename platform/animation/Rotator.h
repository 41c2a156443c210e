#pragma once
// Turns its object at constant rates (degrees per second of game time about the object's
// own x, y and z axes) while it is enabled.
#include "platform/core/Object.h"

namespace tl {

class Rotator : public Component {
public:
  Vec3 degreesPerSecond{0.0f, 0.0f, 0.0f};
  void Update() override;
};

} // namespace tl
