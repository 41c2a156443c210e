/*
 * Turns queued input events into a per-frame picture that the game polls. beginFrame clears the
 * one-frame edges, then replays the queue in order, so presses and releases show for a single
 * frame while held states last until their release event. The static Input and Screen calls read
 * it through the current Runtime.
 */
#include "platform/core/Input.h"

#include <algorithm>

#include "platform/core/Runtime.h"

namespace tl {

void InputState::beginFrame(int screenHeight) {
  down_ = up_ = backDown_ = backUp_ = false;
  keysDown_.clear();
  for (const InputEvent& e : queued_) {
    switch (e.kind) {
    // A press and release queued for the same frame leave both edges set and held false, so a
    // quick tap is not lost.
    case InputEvent::Kind::PointerDown: down_ = held_ = true; break;
    case InputEvent::Kind::PointerUp:
      up_ = true;
      held_ = false;
      break;
    case InputEvent::Kind::PointerMove: break;
    case InputEvent::Kind::BackDown: backDown_ = true; break;
    case InputEvent::Kind::BackUp: backUp_ = true; break;
    case InputEvent::Kind::KeyDown:
      keysDown_.push_back(e.key);
      // A repeated KeyDown sets the edge again, but the key is listed as held only once.
      if (std::find(keysHeld_.begin(), keysHeld_.end(), e.key) == keysHeld_.end()) keysHeld_.push_back(e.key);
      break;
    case InputEvent::Kind::KeyUp: std::erase(keysHeld_, e.key); break;
    }
    if (e.kind == InputEvent::Kind::PointerDown || e.kind == InputEvent::Kind::PointerMove ||
        e.kind == InputEvent::Kind::PointerUp) {
      windowPosition_ = e.position;
      // Flips y: with a screen 720 high, a window y of 100 becomes 620.
      position_ = Vec2(e.position.x, static_cast<float>(screenHeight) - e.position.y);
    }
  }
  queued_.clear();
}

bool InputState::keyDown(std::string_view key) const {
  return std::find(keysDown_.begin(), keysDown_.end(), key) != keysDown_.end();
}
bool InputState::keyHeld(std::string_view key) const {
  return std::find(keysHeld_.begin(), keysHeld_.end(), key) != keysHeld_.end();
}
// Also drops queued events and held keys, not just this frame's edges.
void InputState::reset() { *this = InputState(); }

// Only button 0 exists here; any other number reads false.
bool Input::GetMouseButtonDown(int button) { return button == 0 && Runtime::Current().input().pointerDown(); }
bool Input::GetMouseButtonUp(int button) { return button == 0 && Runtime::Current().input().pointerUp(); }
bool Input::GetMouseButton(int button) { return button == 0 && Runtime::Current().input().pointerHeld(); }
Vec3 Input::mousePosition() {
  const Vec2 p = Runtime::Current().input().pointerPosition();
  return {p.x, p.y, 0.0f};
}
bool Input::GetBackKeyDown() { return Runtime::Current().input().backDown(); }
bool Input::GetBackKeyUp() { return Runtime::Current().input().backUp(); }
bool Input::GetKeyDown(std::string_view key) { return Runtime::Current().input().keyDown(key); }
bool Input::GetKey(std::string_view key) { return Runtime::Current().input().keyHeld(key); }
Vec3 Input::acceleration() { return Runtime::Current().input().acceleration(); }

int Screen::width() { return Runtime::Current().screenWidth(); }
int Screen::height() { return Runtime::Current().screenHeight(); }

void Screen::SetResolution(int width, int height, bool fullScreen) {
  Runtime& rt = Runtime::Current();
  if (rt.windowResizer)
    rt.windowResizer(width, height, fullScreen);
  else
    rt.setScreenSize(width, height);
}

bool CaptureScreenshot(const std::string& path, int scale) {
  Runtime& rt = Runtime::Current();
  // With no capture hook the result is false at once; a scale below 1 becomes 1.
  return rt.screenCapture && rt.screenCapture(path, scale < 1 ? 1 : scale);
}

} // namespace tl
