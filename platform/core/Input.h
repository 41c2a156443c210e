#pragma once
// The primary pointer (touch or left mouse), the device back key and a few keys, as the
// game reads them once per frame. Backends and replays queue events; the loop applies
// them at the start of each frame.
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Math.h"

namespace tl {

struct InputEvent {
  enum class Kind { PointerDown, PointerMove, PointerUp, BackDown, BackUp, KeyDown, KeyUp };
  Kind kind;
  Vec2 position{0.0f, 0.0f}; // window pixels, origin top left
  std::string key;
};

class InputState {
public:
  // Room for a burst of events, so a frame's input never grows the queue.
  InputState() { queued_.reserve(64); }
  void queue(InputEvent e) { queued_.push_back(std::move(e)); }
  // Start of frame: clears this frame's edges and applies what was queued.
  void beginFrame(int screenHeight);

  bool pointerDown() const { return down_; }
  bool pointerUp() const { return up_; }
  bool pointerHeld() const { return held_; }
  // Screen pixels, origin bottom left, y up: the convention swipe code expects.
  Vec2 pointerPosition() const { return position_; }
  Vec2 pointerWindowPosition() const { return windowPosition_; }
  bool backDown() const { return backDown_; }
  // A screen over the game answered this frame's back key; the game does not see it.
  void takeBack() { backDown_ = backUp_ = false; }
  bool backUp() const { return backUp_; }
  bool keyDown(std::string_view key) const;
  bool keyHeld(std::string_view key) const;
  Vec3 acceleration() const { return acceleration_; }
  void setAcceleration(const Vec3& a) { acceleration_ = a; }
  void reset();

private:
  std::vector<InputEvent> queued_;
  std::vector<std::string> keysDown_;
  std::vector<std::string> keysHeld_;
  bool down_ = false, up_ = false, held_ = false, backDown_ = false, backUp_ = false;
  Vec2 position_{0.0f, 0.0f};
  Vec2 windowPosition_{0.0f, 0.0f};
  Vec3 acceleration_{0.0f, 0.0f, 0.0f};
};

// What the game calls.
struct Input {
  static bool GetMouseButtonDown(int button);
  static bool GetMouseButtonUp(int button);
  static bool GetMouseButton(int button);
  static Vec3 mousePosition();
  // The device back key (Escape on the desktop).
  static bool GetBackKeyDown();
  // Released this frame; a replay's "back" presses and releases in one frame.
  static bool GetBackKeyUp();
  static bool GetKeyDown(std::string_view key);
  static bool GetKey(std::string_view key);
  static Vec3 acceleration();
};

struct Screen {
  static int width();
  static int height();
  // A new window size; headless, only the reported size changes.
  static void SetResolution(int width, int height, bool fullScreen);
};

// Writes the screen to a PNG file; false (and nothing written) without a window.
bool CaptureScreenshot(const std::string& path, int scale = 1);

} // namespace tl
