#pragma once
// Probes for obstacles beside its object with two short rays.
#include "platform/core/Object.h"

class ObstacleSideSensor : public tl::Component {
public:
  TL_OPS()
  tl::Vec3 charPositionOffset{0.0f, 0.0f, 0.0f};
  bool firstHit = false;
  bool SecondHIt = false;
  bool CheckRightSide();
  bool CheckLeftSide();

private:
  bool check(const tl::Vec3& direction);
};
