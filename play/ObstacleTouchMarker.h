#pragma once
// A hidden marker that flashes red when an obstacle touches it.
#include "platform/core/Object.h"

class ObstacleTouchMarker : public tl::Component {
public:
  TL_OPS()
  float lastTime = 0;
  void OnEnable() override;
  void OnTriggerEnter(tl::Collider& other) override;
  void OnTriggerExit(tl::Collider& other) override;
  void lateDeactive();

private:
  void paint(const tl::Color& c);
};
