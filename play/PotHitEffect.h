#pragma once
// Flashes one of two effect objects when the cube hits a diamond pot.
#include <array>

#include "platform/core/Object.h"

class PotHitEffect : public tl::Component {
public:
  TL_OPS()
  std::array<tl::Handle<tl::GameObject>, 2> potHitEffect1;
  void OnTriggerEnter(tl::Collider& other) override;
  void DeActiveEffect();
  void DeActiveEffect2();
};
