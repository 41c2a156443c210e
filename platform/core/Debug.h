#pragma once
// Diagnostic lines (ray probes and the like). They are recorded, so tests can read them,
// and a renderer may draw them; they never change play.
#include <cstddef>
#include <span>
#include <vector>

#include "platform/core/Math.h"
#include "platform/core/Runtime.h"

namespace tl {

struct DebugLine {
  Vec3 start{0.0f, 0.0f, 0.0f};
  Vec3 end{0.0f, 0.0f, 0.0f};
  Color color;
  double until = 0;    // game time after which it goes
  long long frame = 0; // drawn in this frame; kept at least through it
};

struct Debug {
  // A line kept for duration seconds of game time (0: until the next frame).
  static void DrawLine(const Vec3& start, const Vec3& end, const Color& color = {}, float duration = 0.0f);
  // A line from start along dir; its length is dir's length.
  static void DrawRay(const Vec3& start, const Vec3& dir, const Color& color = {}, float duration = 0.0f);
  // The lines alive now, oldest first.
  static std::span<const DebugLine> Lines();
};

// Holds the lines of one runtime. A fixed number are kept; a new line beyond that pushes
// the oldest out, so a gizmo drawing every frame never grows the list.
class DebugLines : public RuntimeModule {
public:
  static constexpr std::size_t kCapacity = 512;
  explicit DebugLines(Runtime& runtime);
  void add(const DebugLine& line);
  std::span<const DebugLine> lines() const { return lines_; }
  void afterUpdate() override;

private:
  Runtime& runtime_;
  std::vector<DebugLine> lines_;
};

} // namespace tl
