#pragma once
// Turns mouse and touch into the one primary pointer the game reads. Mouse events that
// the system makes up from touches are dropped (the touch itself already counts), the
// first finger down is the pointer until it lifts, and mouse and finger never overlap.
#include <cstdint>

#include "platform/core/Input.h"

namespace tl {

class PointerTracker {
public:
  // Positions in window pixels, origin top left.
  void mouseDown(Vec2 at, bool fromTouch, InputState& input);
  void mouseUp(Vec2 at, bool fromTouch, InputState& input);
  void mouseMove(Vec2 at, bool fromTouch, InputState& input);
  void fingerDown(std::int64_t finger, Vec2 at, InputState& input);
  void fingerMove(std::int64_t finger, Vec2 at, InputState& input);
  void fingerUp(std::int64_t finger, Vec2 at, InputState& input);

private:
  bool mouseDown_ = false;
  bool fingerDown_ = false;
  std::int64_t finger_ = 0;
};

} // namespace tl
