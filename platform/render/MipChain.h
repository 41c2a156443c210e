#pragma once
// A texture's smaller sizes, each half the one before down to 1x1, made on the CPU. The
// driver's own mipmap step costs a software GL hundreds of milliseconds the first time
// (it builds a blit shader), always in the frame that first draws the texture; averaging
// the few thousand pixels of our textures here takes microseconds. Backend-free, so the
// chain can be checked headless.
#include <cstddef>
#include <cstdint>
#include <vector>

namespace tl {

class MipChain {
public:
  struct Level {
    int width = 0, height = 0;
    std::size_t offset = 0; // into data(), in bytes
  };

  // Level 0 is the picture as given (RGBA, tightly packed rows); each next level averages
  // 2x2 pixels of the one before, an odd last row or column folding into its neighbour.
  // Keeps its storage from one build to the next.
  void Build(const std::uint8_t* rgba, int width, int height);

  const std::vector<Level>& levels() const { return levels_; }
  const std::uint8_t* data(const Level& level) const { return data_.data() + level.offset; }

private:
  std::vector<Level> levels_;
  std::vector<std::uint8_t> data_;
};

} // namespace tl
