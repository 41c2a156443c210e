#pragma once
// Eases the world's two curvature values toward targets that a per-stage pattern picks
// every 4 s; on the later stages it also swings the world's turn between right and left.
#include "platform/animation/Rotator.h"
#include "platform/core/Object.h"

class CurvedWorldController : public tl::Component {
public:
  TL_OPS()
  static inline tl::Handle<CurvedWorldController> Static;

  float startX = 0;
  float startY = -0.001f;
  float EndX = 0;
  float EndY = 0.001f;
  float CurveX = 0;
  float CurveY = 0;
  float TargetX = 0;
  float TargetY = 0;
  float SpeedToChange = 0.1f;
  int delayTime = 4;
  bool isTrunCheck = false;
  bool isTrunCheck2 = false;
  tl::Handle<tl::Rotator> rotateRightScript;
  tl::Handle<tl::Rotator> rotateLeftScript;
  tl::Handle<tl::Rotator> effectCameraRotateRightScript;
  tl::Handle<tl::Rotator> effectCameraRotateLeftScript;

  void Awake() override;
  void Update() override;
  // One re-targeting step of the stage's pattern; run as the repeating call "SetCurveValue".
  void SetCurveValue();
  void XCurve() { TargetX = -TargetX; }
  void YCurve() { TargetY = -TargetY; }

private:
  void writeGlobals() const;
  void swingTurn();
  // The alternation of the patterns: false -> first value (and set), true -> second.
  bool alternate();
};
