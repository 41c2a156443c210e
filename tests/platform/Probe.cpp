/*
 * Logs what a component goes through, so that tests can check order and timing afterwards. Hooks
 * and operations append label-prefixed lines to a shared journal, while ticks and routine resumes
 * are recorded as frame numbers. Optional callbacks let a test act from inside a hook, a tick or a
 * resume. The logs are static and shared by all probes, so the reset block has to empty them or
 * entries would carry over.
 */
#include "Probe.h"

#include <stdexcept>

#include "platform/StaticReset.h"
#include "platform/Time.h"

TL_STATIC_RESET(Probe) {
  Probe::journal.clear();
  Probe::ticks.clear();
  Probe::resumes.clear();
  Probe::quietUpdates = false;
}

TL_OPS_BEGIN(Probe, tl::Component)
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

void Probe::hook(const char* name, const Action& action) {
  const std::string_view n(name);
  const bool perFrame = n == "Update" || n == "FixedUpdate" || n == "LateUpdate";
  // Quieting drops just the journal line of the three per-frame hooks; the action below still
  // runs.
  if (!(perFrame && quietUpdates)) journal.push_back(label + "." + name);
  if (action) action(*this);
}

void Probe::Tick() {
  ticks.push_back(tl::Time::frameCount());
  journal.push_back(label + ".Tick");
  if (onTick) onTick(*this);
}

void Probe::Other() { journal.push_back(label + ".Other"); }
void Probe::Say(std::string text) { journal.push_back(label + ".Say " + text); }
void Probe::Count(int n) { journal.push_back(label + ".Count " + std::to_string(n)); }

tl::Routine Probe::Waits() {
  journal.push_back(label + ".WaitsBegin");
  for (double w : waits) {
    co_await tl::WaitForSeconds{w};
    resumes.push_back(tl::Time::frameCount());
    if (onResume) onResume(*this);
  }
  journal.push_back(label + ".WaitsDone");
}

tl::Routine Probe::Forever() {
  for (;;) {
    // This await is the loop's sole exit to the caller; the routine never finishes by itself.
    co_await tl::NextFrame{};
    resumes.push_back(tl::Time::frameCount());
    ++resumed;
  }
}

tl::Routine Probe::NextFrames() {
  for (int i = 0; i < 3; ++i) {
    co_await tl::NextFrame{};
    resumes.push_back(tl::Time::frameCount());
    ++resumed;
  }
}

tl::Routine Probe::RealWaits() {
  for (double w : waits) {
    co_await tl::WaitForSecondsRealtime{w};
    resumes.push_back(tl::Time::frameCount());
  }
}

tl::Routine Probe::Fails() {
  // Waiting first makes the exception surface on a later resume, not before the first suspension.
  co_await tl::NextFrame{};
  throw std::runtime_error("broken");
}
