#pragma once
// Slides its object to a local position at a steady speed and stops there.
#include "platform/core/Object.h"

class MoveToTarget : public tl::Component {
public:
  tl::Vec3 targetPosition{0.0f, 0.0f, 0.0f};
  float speed = 0;

  void Start() override;
  void Update() override;

private:
  tl::Transform* thisTrans = nullptr;
};
