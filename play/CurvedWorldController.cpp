/*
 * Moves two curvature values toward their targets each frame and hands them to the shaders as
 * global floats. Awake sets the starting curve and schedules SetCurveValue, which picks new
 * targets from the selected stage's bend. The two isTrunCheck flags carry the pattern's position
 * from one call to the next.
 */
#include "play/CurvedWorldController.h"

#include <algorithm>

#include "data/SelectedStage.h"
#include "platform/core/StaticReset.h"
#include "platform/core/Time.h"
#include "platform/render/Render.h"

using namespace tl;

TL_OPS_BEGIN(CurvedWorldController, Component)
TL_OP(SetCurveValue)
TL_OP(XCurve)
TL_OP(YCurve)
TL_OPS_END()

TL_STATIC_RESET(CurvedWorldController) { CurvedWorldController::Static.reset(); }

void CurvedWorldController::Awake() {
  Static = Handle<CurvedWorldController>(this);
  CurveX = TargetX = startX;
  CurveY = TargetY = startY;
  writeGlobals();
  // EndY is negated here: with the defaults the Y target becomes -0.001, equal to startY, so that
  // curve holds still until SetCurveValue changes it.
  TargetX = EndX;
  TargetY = -EndY;
  if (const StageRow* stage = SelectedStage::Find()) {
    delayTime = stage->bendDelay;
    if (stage->tilted) transform().Rotate(Vec3(16, 0, 0));
  }
  InvokeRepeating("SetCurveValue", static_cast<float>(delayTime), 4.0f);
}

void CurvedWorldController::Update() {
  // The clamp makes a very long frame land on the target instead of passing it.
  const float t = std::clamp(SpeedToChange * Time::deltaTime(), 0.0f, 1.0f);
  CurveX += (TargetX - CurveX) * t;
  CurveY += (TargetY - CurveY) * t;
  writeGlobals();
}

void CurvedWorldController::writeGlobals() const {
  Shader::SetGlobalFloat("_CurvatureX", CurveX);
  Shader::SetGlobalFloat("_CurvatureY", CurveY);
}

bool CurvedWorldController::alternate() {
  isTrunCheck = !isTrunCheck;
  return isTrunCheck; // true: this call takes the first value
}

void CurvedWorldController::swingTurn() {
  const bool right = alternate();
  // One side goes on as the other goes off, for world and effect camera alike, so opposite
  // rotators do not run together. Unset handles are skipped.
  for (auto* r : {&rotateRightScript, &effectCameraRotateRightScript})
    if (*r) (*r)->setEnabled(right);
  for (auto* r : {&rotateLeftScript, &effectCameraRotateLeftScript})
    if (*r) (*r)->setEnabled(!right);
}

void CurvedWorldController::SetCurveValue() {
  const StageRow* stage = SelectedStage::Find();
  if (!stage) return;
  switch (stage->bend) {
  case StageBend::Dip: TargetY = -0.002f; break;
  case StageBend::Sway:
    SpeedToChange = 0.1f;
    TargetY = -0.002f;
    TargetX = alternate() ? -0.001f : 0.001f;
    break;
  case StageBend::Wind:
    SpeedToChange = 0.1f;
    // The two flags give a cycle of four calls: X goes -0.0015, 0.0015, -0.0015, 0.0014 while Y
    // goes 0, -0.002, 0, 0.002.
    if (!isTrunCheck) {
      isTrunCheck = true;
      TargetX = -0.0015f;
      TargetY = 0;
    } else {
      isTrunCheck = false;
      if (!isTrunCheck2) {
        isTrunCheck2 = true;
        TargetX = 0.0015f;
        TargetY = -0.002f;
      } else {
        isTrunCheck2 = false;
        TargetX = 0.0014f;
        TargetY = 0.002f;
      }
    }
    break;
  case StageBend::Rise:
    SpeedToChange = 0.4f;
    TargetY = 0.001f;
    break;
  case StageBend::RiseSway:
    SpeedToChange = 0.4f;
    TargetY = 0.001f;
    TargetX = alternate() ? -0.001f : 0.001f;
    break;
  case StageBend::Turn:
    TargetY = -0.002f;
    setEnabled(true);
    swingTurn();
    break;
  }
}
