/*
 * Merges mouse and finger events into one stream of pointer events, queued on the caller's
 * InputState. Two flags hold the state: a press is taken only while neither is set, and the
 * matching release clears its own flag.
 */
#include "platform/sdl/PointerTracker.h"

namespace tl {

void PointerTracker::mouseDown(Vec2 at, bool fromTouch, InputState& input) {
  if (fromTouch || fingerDown_ || mouseDown_) return;
  mouseDown_ = true;
  input.queue({InputEvent::Kind::PointerDown, at, {}});
}

void PointerTracker::mouseUp(Vec2 at, bool fromTouch, InputState& input) {
  if (fromTouch || !mouseDown_) return;
  mouseDown_ = false;
  input.queue({InputEvent::Kind::PointerUp, at, {}});
}

void PointerTracker::mouseMove(Vec2 at, bool fromTouch, InputState& input) {
  if (fromTouch || fingerDown_) return;
  input.queue({InputEvent::Kind::PointerMove, at, {}});
}

void PointerTracker::fingerDown(std::int64_t finger, Vec2 at, InputState& input) {
  if (fingerDown_ || mouseDown_) return;
  fingerDown_ = true;
  finger_ = finger;
  input.queue({InputEvent::Kind::PointerDown, at, {}});
}

void PointerTracker::fingerMove(std::int64_t finger, Vec2 at, InputState& input) {
  if (!fingerDown_ || finger != finger_) return;
  input.queue({InputEvent::Kind::PointerMove, at, {}});
}

// Other fingers lifting leave the press alone: with finger 5 down, an up from 7 is ignored and an
// up from 5 frees the pointer.
void PointerTracker::fingerUp(std::int64_t finger, Vec2 at, InputState& input) {
  if (!fingerDown_ || finger != finger_) return;
  fingerDown_ = false;
  input.queue({InputEvent::Kind::PointerUp, at, {}});
}

} // namespace tl
