#pragma once
// How a window smooths the edges of what it draws: a setting of the window, chosen by the
// app's --edges and passed down to the GL backend.
#include <array>
#include <optional>
#include <string_view>

namespace tl {

enum class EdgeSmoothing {
  // Four samples a pixel on a GPU. On a software rasteriser (Mesa's llvmpipe under Xvfb),
  // where four samples cost as much again as the whole rest of the frame, the post pass.
  Auto,
  // Four samples a pixel, resolved once at the end of the frame; the post pass where the
  // context refuses a multisampled framebuffer.
  Multisample,
  // One full-screen pass over the finished picture that finds edges by their contrast and
  // blends along them (FXAA).
  PostPass,
  Off,
};

struct EdgeSmoothingName {
  EdgeSmoothing mode;
  std::string_view name;
};

// The names the command line takes and the log prints.
inline constexpr std::array<EdgeSmoothingName, 4> kEdgeSmoothingNames{{
    {EdgeSmoothing::Auto, "auto"},
    {EdgeSmoothing::Multisample, "msaa"},
    {EdgeSmoothing::PostPass, "fxaa"},
    {EdgeSmoothing::Off, "off"},
}};

constexpr std::string_view NameOf(EdgeSmoothing mode) {
  for (const EdgeSmoothingName& n : kEdgeSmoothingNames)
    if (n.mode == mode) return n.name;
  return "?";
}

constexpr std::optional<EdgeSmoothing> EdgeSmoothingNamed(std::string_view name) {
  for (const EdgeSmoothingName& n : kEdgeSmoothingNames)
    if (n.name == name) return n.mode;
  return std::nullopt;
}

} // namespace tl
