/*
 * Hooks and named operations append lines to one journal, while Tick and the waiting routines
 * except Fails note the frames they ran in. A hook writes its line before it runs the test's
 * action, so lines the action causes come after it. The lists are static and shared by all probes;
 * labels tell journal lines apart, but frame numbers carry no label.
 */
#include "HookProbe.h"

#include <stdexcept>

#include "platform/core/StaticReset.h"
#include "platform/core/Time.h"

// A static member added to the probe has to be reset here too, or its value carries over.
TL_STATIC_RESET(HookProbe) {
  HookProbe::journal.clear();
  HookProbe::ticks.clear();
  HookProbe::resumes.clear();
  HookProbe::failedFramesFreed = 0;
  HookProbe::quietUpdates = false;
}

TL_OPS_BEGIN(HookProbe, tl::Component)
TL_OP(Tick)
TL_OP(Other)
TL_OP_TEXT(Say)
TL_OP_INT(Count)
TL_ROUTINE(Waits)
TL_ROUTINE(RealWaits)
TL_ROUTINE(Fails)
TL_ROUTINE(Forever)
TL_ROUTINE(NextFrames)
TL_OPS_END()

void HookProbe::hook(const char* name, const Action& action) {
  const std::string_view n(name);
  const bool perFrame = n == "Update" || n == "FixedUpdate" || n == "LateUpdate";
  if (!(perFrame && quietUpdates)) journal.push_back(label + "." + name);
  if (action) action(*this);
}

void HookProbe::Tick() {
  ticks.push_back(tl::Time::frameCount());
  journal.push_back(label + ".Tick");
  if (onTick) onTick(*this);
}

void HookProbe::Other() { journal.push_back(label + ".Other"); }
void HookProbe::Say(const std::string& text) { journal.push_back(label + ".Say " + text); }
void HookProbe::Count(int n) { journal.push_back(label + ".Count " + std::to_string(n)); }

tl::Routine HookProbe::Waits() {
  journal.push_back(label + ".WaitsBegin");
  // The loop keeps its place in waits across each suspension, so onResume must not resize that
  // list.
  for (double w : waits) {
    co_await tl::WaitForSeconds{w};
    resumes.push_back(tl::Time::frameCount());
    if (onResume) onResume(*this);
  }
  journal.push_back(label + ".WaitsDone");
}

tl::Routine HookProbe::Forever() {
  for (;;) {
    co_await tl::NextFrame{};
    resumes.push_back(tl::Time::frameCount());
    ++resumed;
  }
}

tl::Routine HookProbe::NextFrames() {
  for (int i = 0; i < 3; ++i) {
    co_await tl::NextFrame{};
    resumes.push_back(tl::Time::frameCount());
    ++resumed;
  }
}

tl::Routine HookProbe::RealWaits() {
  for (double w : waits) {
    co_await tl::WaitForSecondsRealtime{w};
    resumes.push_back(tl::Time::frameCount());
  }
}

namespace {
struct CountsItsEnd {
  ~CountsItsEnd() { ++HookProbe::failedFramesFreed; }
};
} // namespace

// The local lives in the coroutine's frame, so its destructor counts when the exception unwinds
// the body.
tl::Routine HookProbe::Fails() {
  const CountsItsEnd frame;
  co_await tl::NextFrame{};
  throw std::runtime_error("broken");
}
