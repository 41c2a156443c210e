#pragma once
// A spinning projectile that breaks on obstacles and never outlives 2 s or the screen.
#include "platform/core/Object.h"
#include "platform/core/Scene.h"

class ShurikenProjectile : public tl::Component {
public:
  TL_OPS()
  float speed = 0;
  // Copied as the break effect.
  tl::Prefab particalEffect;

  void Start() override;
  void Update() override;
  void OnCollisionEnter(const tl::Collision& contact) override;
  void OnBecameInvisible() override;
  // The 2-s end; a timed call, so switching the projectile off in between does not save it.
  void DestroyObject();
};
