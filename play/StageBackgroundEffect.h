#pragma once
// Sets the stage's fog colour and starts its background animation.
#include <vector>

#include "platform/Animation.h"
#include "platform/Object.h"

class StageBackgroundEffect : public tl::Component {
public:
  std::vector<tl::Color> fogColor; // one per stage
  tl::Handle<tl::Animator> backEffectAnim;
  void Start() override;
};
