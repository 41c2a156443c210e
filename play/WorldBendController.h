#pragma once
// Swings the world's bend offset between a right and a left bend every 30 s.
#include "platform/core/Object.h"

class WorldBendController : public tl::Component {
public:
  TL_OPS()
  tl::Vec4 curveOffsetValues{0.0f, 0.0f, 0.0f, 0.0f};
  tl::Vec4 targetCurveVector{0.0f, 0.0f, 0.0f, 0.0f};

  void Start() override;
  void Update() override;
  void OnDisable() override;
  void BendToRightCurve();
  void BendToLeftCurve();
};
