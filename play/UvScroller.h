#pragma once
// Scrolls a material's texture at a steady rate, late each frame.
#include <string>

#include "platform/core/Object.h"

class UvScroller : public tl::Component {
public:
  int materialIndex = 0;
  tl::Vec2 uvAnimationRate{1.0f, 0.0f};
  std::string textureName = "_MainTex";
  tl::Vec2 uvOffset{0.0f, 0.0f};
  void LateUpdate() override;
};
