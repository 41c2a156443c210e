/*
 * Reads a replay script and plays it into the runtime's input queue. ParseScript checks the whole
 * text first, so a bad line stops the launch before any frame runs, and it hands over events
 * sorted by time. ScriptPlayer walks that list with one index and keeps a separate list of drags
 * that are still moving. feed has to be called once a frame, before the step, with a time that
 * never goes back.
 */
#include "app/Script.h"

#include <algorithm>
#include <cfloat>
#include <charconv>
#include <cmath>
#include <sstream>

#include "platform/core/Log.h"
#include "platform/core/Runtime.h"

namespace app {
namespace {
// from_chars accepts "inf" and "nan", hence the finite check: a NaN time would pass the test for
// negative times and leave the sort without a valid order.
bool ParseDouble(const std::string& text, double& out) {
  const char* end = text.data() + text.size();
  auto [p, ec] = std::from_chars(text.data(), end, out);
  return ec == std::errc() && p == end && std::isfinite(out);
}

// Splits on any white space, which also drops the carriage return of a file with Windows line
// ends.
std::vector<std::string> Words(const std::string& line) {
  std::istringstream in(line);
  std::vector<std::string> out;
  for (std::string w; in >> w;)
    out.push_back(w);
  return out;
}
} // namespace

ScriptParse ParseScript(const std::string& text) {
  ScriptParse result;
  std::istringstream in(text);
  std::string raw;
  int lineNo = 0;
  // Clears the events already read, so a failed parse never carries half a script. The line number
  // is the one being read at the time of the call.
  auto fail = [&](const std::string& what) {
    result.events.clear();
    result.error = "line " + std::to_string(lineNo) + ": " + what;
    return result;
  };
  while (std::getline(in, raw)) {
    ++lineNo;
    // The cut comes before the split into words, so a '#' inside a name ends the name as well.
    if (const auto hash = raw.find('#'); hash != std::string::npos) raw.resize(hash);
    const auto w = Words(raw);
    if (w.empty()) continue;
    ScriptEvent e;
    e.line = lineNo;
    if (!ParseDouble(w[0], e.time) || e.time < 0) return fail("'" + w[0] + "' is not a time in seconds");
    if (w.size() < 2) return fail("an event is missing after the time");
    const std::string& verb = w[1];
    // n counts the words after the time and the verb: a drag needs 5, so 7 words in all, with its
    // SECONDS in w[6]. Names cannot hold spaces, since "1 click Play Again" has one word too many.
    auto needArgs = [&](std::size_t n) { return w.size() == n + 2; };
    auto coord = [&](std::size_t i, float& out) {
      double d = 0;
      // Past a float's range a coordinate would become infinite in the input queue.
      if (!ParseDouble(w[i], d) || std::fabs(d) > static_cast<double>(FLT_MAX)) return false;
      out = static_cast<float>(d);
      return true;
    };
    // A press off the screen would reach nothing and be dropped without a word.
    auto onScreen = [](tl::Vec2 p) {
      // The far edges count as inside, so 1080 and 1920 are accepted.
      return p.x >= 0 && p.y >= 0 && p.x <= kScriptWidth && p.y <= kScriptHeight;
    };
    const std::string screen = "the replay screen of 1080 x 1920 (origin top left)";
    if (verb == "down" || verb == "move" || verb == "up") {
      if (!needArgs(2)) return fail(verb + " needs X Y");
      if (!coord(2, e.from.x) || !coord(3, e.from.y))
        return fail(verb + ": X and Y must be numbers a float can hold");
      if (!onScreen(e.from)) return fail(tl::Str(verb, " ", w[2], " ", w[3], " lies outside ", screen));
      e.kind = verb == "down"   ? ScriptEvent::Kind::Down
               : verb == "move" ? ScriptEvent::Kind::Move
                                : ScriptEvent::Kind::Up;
    } else if (verb == "drag") {
      if (!needArgs(5)) return fail("drag needs X1 Y1 X2 Y2 SECONDS");
      if (!coord(2, e.from.x) || !coord(3, e.from.y) || !coord(4, e.to.x) || !coord(5, e.to.y))
        return fail("drag: coordinates must be numbers a float can hold");
      if (!onScreen(e.from) || !onScreen(e.to)) return fail("drag: a point lies outside " + screen);
      if (!ParseDouble(w[6], e.seconds) || e.seconds < 0)
        return fail("drag: SECONDS must be a number of 0 or more");
      e.kind = ScriptEvent::Kind::Drag;
    } else if (verb == "back" || verb == "quit") {
      if (!needArgs(0)) return fail(verb + " takes nothing after it");
      e.kind = verb == "back" ? ScriptEvent::Kind::Back : ScriptEvent::Kind::Quit;
    } else if (verb == "key" || verb == "click") {
      if (!needArgs(1)) return fail(verb + " needs one NAME");
      e.name = w[2];
      e.kind = verb == "key" ? ScriptEvent::Kind::Key : ScriptEvent::Kind::Click;
    } else {
      return fail("unknown event '" + verb + "'");
    }
    result.events.push_back(std::move(e));
  }
  // Lines may stand in any order in the file. Events with equal times keep their file order, so a
  // down and an up written for the same second are not swapped.
  std::stable_sort(result.events.begin(), result.events.end(),
                   [](const ScriptEvent& a, const ScriptEvent& b) { return a.time < b.time; });
  return result;
}

ScriptPlayer::ScriptPlayer(std::vector<ScriptEvent> events) : events_(std::move(events)) {}

// A drag outlives its event, so the index alone is not enough: a replay that stopped there would
// end before the pointer is lifted.
bool ScriptPlayer::finished() const { return next_ >= events_.size() && drags_.empty(); }

ScriptPlayer::Status ScriptPlayer::feed(tl::Runtime& rt, double now) {
  using tl::InputEvent;
  // Replay points to window pixels; a control's own centre is in window pixels already.
  const tl::Vec2 toWindow{static_cast<float>(rt.screenWidth()) / kScriptWidth,
                          static_cast<float>(rt.screenHeight()) / kScriptHeight};
  // Scales a replay point to the window: at 540 x 960 both factors are 0.5, so (1080, 960) becomes
  // (540, 480).
  auto pointer = [&](InputEvent::Kind k, tl::Vec2 p) { rt.input().queue({k, p * toWindow, {}}); };
  auto pointerAt = [&](InputEvent::Kind k, tl::Vec2 windowPixel) { rt.input().queue({k, windowPixel, {}}); };
  // Drags in progress move first, so a drag ending now lifts before later presses.
  for (auto it = drags_.begin(); it != drags_.end();) {
    // Progress counts from the event's scheduled time, not from the frame that noticed it. A drag
    // at 2 s lasting 0.5 s is at 0.2 when now is 2.1. A length of 0 is taken as complete, which
    // avoids a division by zero.
    const double t = it->seconds <= 0 ? 1.0 : std::min(1.0, (now - it->start) / it->seconds);
    const tl::Vec2 p = it->from + (it->to - it->from) * static_cast<float>(t);
    if (t >= 1.0) {
      // A frame can jump past the end of the drag, so the pointer is first put on the exact end
      // point and then lifted.
      pointer(InputEvent::Kind::PointerMove, it->to);
      pointer(InputEvent::Kind::PointerUp, it->to);
      it = drags_.erase(it);
    } else {
      pointer(InputEvent::Kind::PointerMove, p);
      ++it;
    }
  }
  // The small slack absorbs rounding in written times: 0.0166666667 is slightly more than 1/60,
  // yet it still plays in frame 1. The index moves on before the event is handled, so no event
  // plays twice.
  while (next_ < events_.size() && events_[next_].time <= now + 1e-9) {
    const ScriptEvent& e = events_[next_++];
    switch (e.kind) {
    case ScriptEvent::Kind::Down: pointer(InputEvent::Kind::PointerDown, e.from); break;
    case ScriptEvent::Kind::Move: pointer(InputEvent::Kind::PointerMove, e.from); break;
    case ScriptEvent::Kind::Up: pointer(InputEvent::Kind::PointerUp, e.from); break;
    case ScriptEvent::Kind::Drag:
      pointer(InputEvent::Kind::PointerDown, e.from);
      // The loop over active drags has already run in this call, so the first move comes with the
      // next feed. Even a drag of 0 seconds has its press and its lift in different frames.
      drags_.push_back({e.from, e.to, e.time, e.seconds});
      break;
    case ScriptEvent::Kind::Back:
      rt.input().queue({InputEvent::Kind::BackDown, {}, {}});
      rt.input().queue({InputEvent::Kind::BackUp, {}, {}});
      break;
    case ScriptEvent::Kind::Key:
      rt.input().queue({InputEvent::Kind::KeyDown, {}, e.name});
      rt.input().queue({InputEvent::Kind::KeyUp, {}, e.name});
      break;
    case ScriptEvent::Kind::Click: {
      std::optional<tl::Vec2> at;
      // The control is looked up when the click is due, because it only has to be there at that
      // moment. Without a locator it counts as not found.
      if (rt.controlLocator) at = rt.controlLocator(e.name);
      if (!at && skipMissing_) {
        tl::Log::Warning(tl::Str("Script line ", e.line, ": no visible, interactable control sends ", e.name,
                                 "; skipped"));
        // Leaves only the switch; other events due in this frame still play.
        break;
      }
      if (!at) {
        missing_ = e.name;
        // The name a control sends is not always the text it shows: say what could be clicked.
        std::string visible;
        if (rt.controlNames)
          for (const std::string& n : rt.controlNames())
            visible += (visible.empty() ? "" : ", ") + n;
        tl::Log::Error(tl::Str("Script line ", e.line, ": no visible, interactable control sends ", e.name,
                               "; on screen: ", visible.empty() ? "none" : visible));
        return Status::MissingControl;
      }
      pointerAt(InputEvent::Kind::PointerDown, *at);
      pointerAt(InputEvent::Kind::PointerUp, *at);
      break;
    }
    // Run leaves its loop on this status without stepping, so input queued earlier in the same
    // call is not processed by a frame.
    case ScriptEvent::Kind::Quit: return Status::Quit;
    }
  }
  return Status::Running;
}

} // namespace app
