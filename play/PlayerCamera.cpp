/*
 * Moves the camera a fixed share of the way to its goal in each physics step, which makes it lag
 * behind a moving target. Start must run first, since it publishes the handle and hashes the
 * effect state.
 */
#include "play/PlayerCamera.h"

#include <algorithm>

#include "data/MainData.h"
#include "platform/animation/Animation.h"
#include "platform/core/StaticReset.h"
#include "platform/core/Time.h"
#include "platform/render/Render.h"

using namespace tl;

TL_OPS_BEGIN(PlayerCamera, Component)
TL_OP(potCubeHitEffect)
TL_OPS_END()

TL_STATIC_RESET(PlayerCamera) {
  PlayerCamera::Static.reset();
  PlayerCamera::moveDirection = Vec3(0.0f, 0.0f, 1.0f);
}

void PlayerCamera::Start() {
  Static = this;
  effectState_ = Animator::StringToHash("Base Layer.EffectCameraAnim");
  // A stored 1 turns the bloom off and 0 turns it on; other values leave it as the scene has it.
  const int graphics = MainData::graphicOnOff();
  if (postProcessing) {
    if (graphics == 1)
      postProcessing->setEnabled(false);
    else if (graphics == 0)
      postProcessing->setEnabled(true);
  }
  if (thisCamera) thisCamera->fieldOfView(60.0f);
  transform().setPosition(Vec3(0.0f, 12.0f, -static_cast<float>(correctZ)));
}

void PlayerCamera::FixedUpdate() {
  if (!targetTrans || !thisTransform) return;
  moveDirection = Vec3(0.0f, 12.0f, targetTrans->transform().position().z);
  // A 0.02 second step closes 4% of the gap; the clamp keeps a long step from overshooting.
  const float t = std::clamp(2.0f * Time::fixedDeltaTime(), 0.0f, 1.0f);
  const Vec3 from = transform().position();
  thisTransform->transform().setPosition(from + (moveDirection - from) * t);
}

void PlayerCamera::potCubeHitEffect() {
  if (!hitEffectAnim) return;
  if (hitEffectAnim->GetCurrentAnimatorStateInfo(0).fullPathHash == effectState_) return;
  hitEffectAnim->SetTrigger(hitPotTriggerString);
}
