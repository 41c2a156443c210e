#pragma once
// The play camera: trails the followed target along the course at x 0 and height 12,
// applies the graphics switch to the bloom pass and plays the pot-hit effect.
#include <string>

#include "platform/core/Handle.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"

namespace tl {
class Animator;
class Camera;
class Bloom;
} // namespace tl

class PlayerCamera : public tl::Component {
public:
  TL_OPS()

  enum class CameraMode { StartingCam, NormalCam, flyModeCam, openUI };

  static inline tl::Handle<PlayerCamera> Static;
  // The follow goal; kept across scene loads.
  static inline tl::Vec3 moveDirection{0.0f, 0.0f, 1.0f};

  tl::Handle<tl::GameObject> targetTrans;
  // The object the follow moves (the camera object itself).
  tl::Handle<tl::GameObject> thisTransform;
  tl::Handle<tl::Camera> thisCamera;
  tl::Handle<tl::Bloom> postProcessing;
  tl::Handle<tl::Animator> hitEffectAnim;
  std::string hitPotTriggerString = "HitPot";
  int correctZ = 25;
  // Recorded by the in-game screens; the follow is the same in every mode.
  CameraMode currentCam = CameraMode::StartingCam;

  void Start() override;
  void FixedUpdate() override;

  // One "HitPot" per effect: hits while it plays add nothing.
  void potCubeHitEffect();

private:
  int effectState_ = 0;
};

using CameraMode = PlayerCamera::CameraMode;
