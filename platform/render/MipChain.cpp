/*
 * Builds the chain in two passes: the first works out the size and byte offset of each level, the
 * second fills each level from the one before. All levels share one buffer, so level order
 * matters: a level must be complete before the next reads it.
 */
#include "platform/render/MipChain.h"

#include <algorithm>

namespace tl {

void MipChain::Build(const std::uint8_t* rgba, int width, int height) {
  levels_.clear();
  if (width <= 0 || height <= 0) {
    data_.clear();
    return;
  }
  std::size_t total = 0;
  // A 5x3 picture gives 5x3, 2x1 and 1x1 at offsets 0, 60 and 68, 72 bytes in all.
  for (int w = width, h = height;; w = std::max(1, w / 2), h = std::max(1, h / 2)) {
    levels_.push_back({w, h, total});
    total += static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 4;
    if (w == 1 && h == 1) break;
  }
  // Sized once here, so src and dst below stay valid.
  data_.resize(total);
  std::copy_n(rgba, static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4, data_.begin());
  for (std::size_t l = 1; l < levels_.size(); ++l) {
    const Level& from = levels_[l - 1];
    const Level& to = levels_[l];
    const std::uint8_t* src = data_.data() + from.offset;
    std::uint8_t* dst = data_.data() + to.offset;
    const auto at = [&](int x, int y) {
      return src + (static_cast<std::size_t>(y) * static_cast<std::size_t>(from.width) +
                    static_cast<std::size_t>(x)) *
                       4;
    };
    for (int y = 0; y < to.height; ++y) {
      // An odd last row or column of the level before folds into the last pixel; a side
      // already 1 long stays one row or column.
      const int y0 = 2 * y, y1 = y == to.height - 1 ? from.height - 1 : 2 * y + 1;
      for (int x = 0; x < to.width; ++x) {
        // From 5 columns to 2, pixel 0 averages columns 0-1 and pixel 1 columns 2-4.
        const int x0 = 2 * x, x1 = x == to.width - 1 ? from.width - 1 : 2 * x + 1;
        const int n = (x1 - x0 + 1) * (y1 - y0 + 1);
        std::uint8_t* out = dst + (static_cast<std::size_t>(y) * static_cast<std::size_t>(to.width) +
                                   static_cast<std::size_t>(x)) *
                                      4;
        for (std::size_t c = 0; c < 4; ++c) {
          int sum = 0;
          for (int sy = y0; sy <= y1; ++sy)
            for (int sx = x0; sx <= x1; ++sx)
              sum += at(sx, sy)[c];
          // Adding n / 2 rounds to nearest: a sum of 10 over 4 pixels gives 3, not 2.
          out[c] = static_cast<std::uint8_t>((sum + n / 2) / n);
        }
      }
    }
  }
}

} // namespace tl
