/*
 * Declares components with little or no behaviour; the only state shared between instances is
 * static, and InertComponents.cpp resets it.
 */
#pragma once
// Components that scene data may carry and no code reads; they keep such data valid.
#include <memory>

#include "platform/core/Object.h"

class WeightMarker : public tl::Component {
public:
  int weight = 1;
};

class EmptyMarker5 : public tl::Component {};
class EmptyMarker6 : public tl::Component {};

class EmptyMarker7 : public tl::Component {
public:
  void Start() override {}
  void Update() override {}
};

class FirstObjectHolder : public tl::Component {
public:
  tl::Handle<tl::GameObject> firstObject;
  void OnEnable() override {}
};

class PowerUpGate : public tl::Component {
public:
  static inline bool canGivePowerUps = false;
  static inline float lasTime = 0;
};

namespace tl {
// A forward declaration is enough, since shared_ptr members may point to an incomplete type.
class Texture;
}

class SameButtonTextures : public tl::Component {
public:
  static inline tl::Handle<SameButtonTextures> Static;
  std::shared_ptr<tl::Texture> SameButtonDown;
  std::shared_ptr<tl::Texture> SameButtonUp;
  // The instance enabled last replaces any earlier one.
  void OnEnable() override { Static = tl::Handle<SameButtonTextures>(this); }
};
