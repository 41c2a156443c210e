#pragma once
// Replays of timed input: one event a line, "#" starts a comment, times in seconds since
// launch (headless: frame count / 60). Pointer positions are in a portrait screen of
// kScriptWidth x kScriptHeight points, origin top left, stretched over the window at play
// time, so a replay presses the same place whatever the window's size.
//   T down X Y | T move X Y | T up X Y          the primary pointer
//   T drag X1 Y1 X2 Y2 SECONDS                  down, moves over that time, up
//   T back | T key NAME | T click NAME | T quit
#include <optional>
#include <string>
#include <vector>

#include "platform/core/Math.h"

namespace tl {
class Runtime;
}

namespace app {

inline constexpr float kScriptWidth = 1080.0f;
inline constexpr float kScriptHeight = 1920.0f;

struct ScriptEvent {
  enum class Kind { Down, Move, Up, Drag, Back, Key, Click, Quit };
  double time = 0;
  Kind kind = Kind::Quit;
  tl::Vec2 from{0.0f, 0.0f};
  tl::Vec2 to{0.0f, 0.0f};
  double seconds = 0;
  std::string name;
  int line = 0;
};

struct ScriptParse {
  std::vector<ScriptEvent> events; // sorted by time, stable
  std::string error;               // "line N: what is wrong"
  bool ok() const { return error.empty(); }
};

ScriptParse ParseScript(const std::string& text);

// Feeds a parsed script into a runtime, frame by frame.
class ScriptPlayer {
public:
  explicit ScriptPlayer(std::vector<ScriptEvent> events);
  enum class Status { Running, Quit, MissingControl };
  // Queues every event due at time `now` (seconds since launch) before the frame runs.
  Status feed(tl::Runtime& runtime, double now);
  bool finished() const;
  // Random-input runs only: a click on a control that is not on screen is logged and the
  // replay goes on, where a written replay ends with MissingControl.
  void skipMissingControls(bool on) { skipMissing_ = on; }
  const std::string& missingControl() const { return missing_; }

private:
  struct ActiveDrag {
    tl::Vec2 from, to;
    double start, seconds;
  };
  std::vector<ScriptEvent> events_;
  std::size_t next_ = 0;
  std::vector<ActiveDrag> drags_;
  std::string missing_;
  bool skipMissing_ = false;
};

} // namespace app
