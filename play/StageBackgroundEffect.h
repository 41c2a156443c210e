#pragma once
// Sets the stage's fog colour and starts its background animation.
#include <vector>

#include "platform/animation/Animation.h"
#include "platform/core/Object.h"

class StageBackgroundEffect : public tl::Component {
public:
  std::vector<tl::Color> fogColor; // one per stage
  tl::Handle<tl::Animator> backEffectAnim;
  void Start() override;
};
