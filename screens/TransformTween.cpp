#include "screens/TransformTween.h"

#include <cmath>

#include "platform/core/Time.h"

using namespace tl;

TL_OPS_BEGIN(TransformTween, Component)
TL_OP(beginTween)
TL_OPS_END()

void TransformTween::OnEnable() {
  if (enabledCount != 0) {
    startSteps();
    ++enabledCount;
  } else {
    enabledCount = 1; // the first time, the scene start runs the start steps
  }
  tweenRepeat = tweenRepeatCount;
  thisTransfrom = &transform();
}

void TransformTween::Start() { startSteps(); }

void TransformTween::startSteps() {
  if (selectedType != TweenType::Position || !UseSlidersForPosition) {
    UseSlidersForPosition = false;
  } else {
    const Vec3 p = transform().position();
    tweenFinish = p;
    tweenBegin = Vec3(p.x * OutX, p.y * OutY, p.z);
    if (delayTime != 0) transform().setPosition(tweenBegin);
  }
  if (useScaleAmount) {
    tweenBegin = transform().localScale() * ScaleAmount;
    tweenFinish = transform().localScale();
  }
  beginTween();
}

void TransformTween::beginTween() {
  const float sceneTime = Time::timeSinceLevelLoad();
  // The guard only throttles repeated begins; the first begin of a tween always counts,
  // even right after its scene loaded, or it would never play and jump to its end.
  if (hasBegun && sceneTime - lastTime < 0.1f) return;
  hasBegun = true;
  lastTime = sceneTime;
  startTime = Time::time();
  canSendMessageOnComplete = true;
}

void TransformTween::applyFinish() {
  if (selectedType == TweenType::Scale)
    transform().setLocalScale(tweenFinish);
  else
    transform().setPosition(tweenFinish);
}

void TransformTween::Update() {
  const float now = Time::time();
  // A zero, negative or broken duration has no motion to show: the object sits at its finish.
  if (!(timetoFinishTween > 0) || !std::isfinite(timetoFinishTween)) {
    applyFinish();
    return;
  }
  const float delay = std::isfinite(delayTime) ? delayTime : 0.0f;
  if (now > startTime + delay + timetoFinishTween) {
    applyFinish();
    if (loopTween) beginTween();
    if (tweenRepeat >= 2 && selectedType == TweenType::Scale) {
      beginTween();
      --tweenRepeat;
    }
    if (canSendMessageOnComplete) {
      if (!reciver) reciver = Handle<GameObject>(gameObject());
      reciver->SendMessage(functionName, false);
      canSendMessageOnComplete = false;
    }
    if (canDisableScript && tweenRepeatCount == 1) setEnabled(false);
  } else if (now > startTime + delay) {
    const Vec3 v = EasingEquations::ChangeVector(now - startTime - delay, tweenBegin,
                                                 tweenFinish - tweenBegin, timetoFinishTween, ease);
    if (selectedType == TweenType::Scale)
      transform().setLocalScale(v);
    else
      transform().setPosition(v);
  }
}
