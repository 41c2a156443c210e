/*
 * Builds mip chains from small four-channel pictures and checks the size, byte offset and pixels
 * of their levels. Build takes a pixel pointer and a size; levels() then describes the chain from
 * full size down, and data() gives the bytes of one level. Building again on the same chain
 * replaces what it held.
 */
#include <cstdint>
#include <vector>

#include <gtest/gtest.h>

#include "platform/render/MipChain.h"

namespace {

// Four bytes a pixel, alpha included, all set to v.
std::vector<std::uint8_t> Grey(int w, int h, std::uint8_t v) {
  return std::vector<std::uint8_t>(static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 4, v);
}

struct SizeCase {
  int w, h;
  // Expected width and height of each level, full size first.
  std::vector<std::pair<int, int>> levels;
};

void PrintTo(const SizeCase& c, std::ostream* os) { *os << c.w << "x" << c.h; }

class MipChainSizes : public testing::TestWithParam<SizeCase> {};

// Every size halves (rounding down, never below 1) until 1x1: GL samples a texture with a
// shorter chain as black.
TEST_P(MipChainSizes, HalveDownToOnePixel) {
  const SizeCase& c = GetParam();
  tl::MipChain chain;
  const auto px = Grey(c.w, c.h, 7);
  chain.Build(px.data(), c.w, c.h);
  // Must stop the test on a mismatch, since the loop indexes both lists by the expected count.
  ASSERT_EQ(chain.levels().size(), c.levels.size());
  std::size_t offset = 0;
  for (std::size_t l = 0; l < c.levels.size(); ++l) {
    EXPECT_EQ(chain.levels()[l].width, c.levels[l].first) << "level " << l;
    EXPECT_EQ(chain.levels()[l].height, c.levels[l].second) << "level " << l;
    EXPECT_EQ(chain.levels()[l].offset, offset) << "level " << l;
    // Levels lie end to end, counted in bytes: 4x4 starts at 0, 2x2 at 64, 1x1 at 80.
    offset += static_cast<std::size_t>(c.levels[l].first * c.levels[l].second) * 4;
    // A flat picture stays flat at every size.
    EXPECT_EQ(chain.data(chain.levels()[l])[0], 7);
  }
}

INSTANTIATE_TEST_SUITE_P(Sizes, MipChainSizes,
                         testing::Values(SizeCase{1, 1, {{1, 1}}}, SizeCase{4, 4, {{4, 4}, {2, 2}, {1, 1}}},
                                         SizeCase{8, 2, {{8, 2}, {4, 1}, {2, 1}, {1, 1}}},
                                         SizeCase{1, 5, {{1, 5}, {1, 2}, {1, 1}}},
                                         SizeCase{5, 3, {{5, 3}, {2, 1}, {1, 1}}}),
                         [](const testing::TestParamInfo<SizeCase>& param) {
                           return std::to_string(param.param.w) + "x" + std::to_string(param.param.h);
                         });

TEST(MipChain, EachPixelAveragesTheFourBelowItPerChannel) {
  // 2x2: red, green / blue, white with alphas 0, 255 / 255, 255.
  const std::vector<std::uint8_t> px = {255, 0, 0, 0, 0, 255, 0, 255, 0, 0, 255, 255, 255, 255, 255, 255};
  tl::MipChain chain;
  chain.Build(px.data(), 2, 2);
  ASSERT_EQ(chain.levels().size(), 2u);
  const std::uint8_t* top = chain.data(chain.levels()[0]);
  EXPECT_EQ(std::vector<std::uint8_t>(top, top + 16), px);
  const std::uint8_t* one = chain.data(chain.levels()[1]);
  EXPECT_EQ(one[0], 128); // (255 + 0 + 0 + 255) / 4, rounded
  EXPECT_EQ(one[1], 128);
  EXPECT_EQ(one[2], 128);
  // Alpha is 765 / 4 = 191.25. The colours are not weighted by it: the red pixel has alpha 0 and
  // still counts in full.
  EXPECT_EQ(one[3], 191);
}

TEST(MipChain, AnOddLastColumnFoldsIntoTheLastPixelNotDropped) {
  // 3x1: 0, 0, 240 in every channel. Halved to 1x1 the bright column still counts.
  std::vector<std::uint8_t> px(12, 0);
  // Bytes 8 to 11 are the third pixel. (0 + 0 + 240) / 3 = 80, while dropping it would give 0.
  for (std::size_t c = 8; c < 12; ++c)
    px[c] = 240;
  tl::MipChain chain;
  chain.Build(px.data(), 3, 1);
  ASSERT_EQ(chain.levels().size(), 2u);
  EXPECT_EQ(chain.data(chain.levels()[1])[0], 80);
}

TEST(MipChain, ARebuildForgetsTheLastPicture) {
  tl::MipChain chain;
  const auto big = Grey(16, 16, 200);
  chain.Build(big.data(), 16, 16);
  const auto small = Grey(2, 1, 10);
  chain.Build(small.data(), 2, 1);
  ASSERT_EQ(chain.levels().size(), 2u);
  EXPECT_EQ(chain.data(chain.levels()[1])[0], 10);
  // A zero size empties the chain even though the pointer is valid.
  chain.Build(small.data(), 0, 0);
  EXPECT_TRUE(chain.levels().empty());
}

} // namespace
