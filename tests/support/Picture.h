#pragma once
// A window's picture read back from its PNG, and what the windowed tests measure on it: how
// much of a region lies near a colour.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/Math.h"
#include "platform/gl/PngWriter.h"

namespace testing_support {

struct Picture {
  int w = 0, h = 0;
  std::vector<std::uint8_t> px; // RGBA, rows top to bottom

  // The PNG at path; an empty picture, with the reason in error, when it cannot be read.
  static Picture Read(const std::string& path, std::string& error) {
    Picture p;
    if (!tl::ReadPng(path, p.w, p.h, p.px, error)) p = {};
    return p;
  }

  // Whether the pixel at (x, y) is within tolerance of c in each of red, green and blue.
  bool near(int x, int y, tl::Color c, int tolerance) const {
    const std::uint8_t* p =
        &px[(static_cast<std::size_t>(y) * static_cast<std::size_t>(w) + static_cast<std::size_t>(x)) * 4];
    const auto close = [&](std::uint8_t v, float channel) {
      return std::abs(static_cast<float>(v) - channel * 255.0f) < static_cast<float>(tolerance);
    };
    return close(p[0], c.r) && close(p[1], c.g) && close(p[2], c.b);
  }

  // Share of the pixels near c within the fractions [x0, x1) x [y0, y1) of the picture.
  double share(tl::Color c, double x0, double y0, double x1, double y1, int tolerance = 36) const {
    int n = 0, all = 0;
    for (int y = static_cast<int>(y0 * h); y < static_cast<int>(y1 * h); ++y)
      for (int x = static_cast<int>(x0 * w); x < static_cast<int>(x1 * w); ++x, ++all)
        n += near(x, y, c, tolerance) ? 1 : 0;
    return all ? static_cast<double>(n) / static_cast<double>(all) : 0.0;
  }

  // Pixels near c in the window-pixel rectangle [x0, x1) x [y0, y1), clipped to the picture.
  int count(tl::Color c, int x0, int y0, int x1, int y1, int tolerance = 40) const {
    int n = 0;
    for (int y = y0; y < y1 && y < h; ++y)
      for (int x = x0; x < x1 && x < w; ++x)
        n += near(x, y, c, tolerance) ? 1 : 0;
    return n;
  }
};

} // namespace testing_support
