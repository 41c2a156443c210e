/*
 * Two methods take turns setting a target bend and booking each other 30 seconds ahead, while
 * Update walks the current bend toward that target and publishes it to shaders as the global
 * _Offset.
 */
#include "play/WorldBendController.h"

#include <glm/geometric.hpp>

#include "platform/render/Render.h"

using namespace tl;

TL_OPS_BEGIN(WorldBendController, Component)
TL_OP(BendToRightCurve)
TL_OP(BendToLeftCurve)
TL_OPS_END()

namespace {
// A fixed distance per frame, so the swing goes on during a pause.
constexpr float kStepPerFrame = 0.04f;
} // namespace

void WorldBendController::Start() { BendToRightCurve(); }

void WorldBendController::BendToRightCurve() {
  targetCurveVector = Vec4(18, -12, 0, 0);
  Invoke("BendToLeftCurve", 30.0f);
}

void WorldBendController::BendToLeftCurve() {
  targetCurveVector = Vec4(-18, -12, 0, 0);
  Invoke("BendToRightCurve", 30.0f);
}

void WorldBendController::Update() {
  const Vec4 toGoal = targetCurveVector - curveOffsetValues;
  const float distance = glm::length(toGoal);
  // Snapping within one step prevents overshoot and a division by zero once the target is reached;
  // a full swing of 36 units takes 900 frames.
  curveOffsetValues =
      distance <= kStepPerFrame ? targetCurveVector : curveOffsetValues + toGoal / distance * kStepPerFrame;
  Shader::SetGlobalVector("_Offset", curveOffsetValues);
}

void WorldBendController::OnDisable() { Shader::SetGlobalVector("_Offset", Vec4(0, 0, 0, 0)); }
