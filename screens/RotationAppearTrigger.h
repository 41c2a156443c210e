#pragma once
// Plays its animator's appear turn whenever its object is shown.
#include "platform/animation/Animation.h"
#include "platform/core/Object.h"

class RotationAppearTrigger : public tl::Component {
public:
  tl::Handle<tl::Animator> rotationAnim;
  void OnEnable() override;
};
