#pragma once
// One course row: which pot pieces and obstacles a course group is built from. Stored as
// four floats as the course data always was; every reader drops the fraction.
#include "platform/core/Math.h"

struct BlockOrder : tl::Vec4 {
  BlockOrder() : tl::Vec4(0.0f) {}
  BlockOrder(float potType, float landPosition, float level, float addOn)
      : tl::Vec4(potType, landPosition, level, addOn) {}

  // 0 or 1: which pot piece list and piece-index table the level uses.
  int potTypeNum() const { return static_cast<int>(x); }
  // 0 to 2: the lane arrangement of pot, obstacle and third piece.
  int potLandPosition() const { return static_cast<int>(y); }
  // The pattern level that chooses the pieces.
  int playLevel() const { return static_cast<int>(z); }
  // 0 to 14: the add-on kind (double pot, add-on pot or obstacle).
  int isDoubleDia() const { return static_cast<int>(w); }
};
