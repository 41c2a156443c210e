/*
 * Records lines with an expiry in game time and the frame they were drawn in, and drops the
 * expired ones in afterUpdate.
 */
#include "platform/core/Debug.h"

#include <algorithm>
#include <cmath>

namespace tl {

void Debug::DrawLine(const Vec3& start, const Vec3& end, const Color& color, float duration) {
  Runtime& rt = Runtime::Current();
  // A NaN or infinite duration counts as 0.
  const double keep = std::isfinite(duration) ? std::max(0.0f, duration) : 0.0f;
  rt.Module<DebugLines>().add({start, end, color, rt.time().time + keep, rt.time().frameCount});
}

void Debug::DrawRay(const Vec3& start, const Vec3& dir, const Color& color, float duration) {
  DrawLine(start, start + dir, color, duration);
}

std::span<const DebugLine> Debug::Lines() { return Runtime::Current().Module<DebugLines>().lines(); }

DebugLines::DebugLines(Runtime& runtime) : runtime_(runtime) { lines_.reserve(kCapacity); }

void DebugLines::add(const DebugLine& line) {
  if (lines_.size() == kCapacity) lines_.erase(lines_.begin());
  lines_.push_back(line);
}

void DebugLines::afterUpdate() {
  const double now = runtime_.time().time;
  const long long frame = runtime_.time().frameCount;
  // Both tests must pass: a zero-duration line survives its own frame, and stays while game time
  // stands still.
  std::erase_if(lines_, [now, frame](const DebugLine& l) { return l.until < now && l.frame < frame; });
}

} // namespace tl
