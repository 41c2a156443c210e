#pragma once
// Moves its object's position or scales it from a begin to a finish vector after a delay,
// shaped by an easing curve; may loop or repeat, and sends a message when it finishes.
#include <string>

#include "platform/core/Object.h"
#include "screens/EasingEquations.h"

enum class TweenType { Position = 0, Scale = 1 };

class TransformTween : public tl::Component {
public:
  TL_OPS()

  TweenType selectedType = TweenType::Position;
  tl::Vec3 tweenBegin{0.0f, 0.0f, 0.0f};
  tl::Vec3 tweenFinish{0.0f, 0.0f, 0.0f};
  float startTime = 0;
  float timetoFinishTween = 1;
  float delayTime = 0;
  EaseType ease = EaseType::EaseOutBounce;
  bool UseSlidersForPosition = true;
  float OutX = 1;
  float OutY = 1;
  bool useScaleAmount = false;
  float ScaleAmount = 0;
  bool loopTween = false;
  int tweenRepeatCount = 0;
  bool canDisableScript = false;
  std::string functionName = "OnComplete";
  tl::Handle<tl::GameObject> reciver;

  // Starts a run, unless the previous accepted begin was less than 0.1 s of scene time ago.
  void beginTween();

  void OnEnable() override;
  void Start() override;
  void Update() override;

private:
  void startSteps();
  void applyFinish();

  tl::Transform* thisTransfrom = nullptr;
  int enabledCount = 0;
  int tweenRepeat = 0;
  bool canSendMessageOnComplete = true;
  float lastTime = 0;
  bool hasBegun = false;
};
