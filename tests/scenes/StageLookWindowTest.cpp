// The stages as a player sees them, a few seconds into a run: the program in a window
// under Xvfb, its screenshots read back. Without a display they skip.
#if TRILANE_HAS_WINDOW

#include <algorithm>
#include <array>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

#include <sys/wait.h>

#include <gtest/gtest.h>

#include "platform/gl/PngWriter.h"
#include "support/Harness.h"

namespace {

// The most common colour of a picture, in cells of 32 levels per channel, and its share.
struct Dominant {
  int cell = -1;
  double share = 0;
};

Dominant DominantColour(const std::vector<std::uint8_t>& px) {
  std::map<int, int> counts;
  for (std::size_t i = 0; i + 3 < px.size(); i += 4)
    ++counts[(px[i] / 32) * 64 + (px[i + 1] / 32) * 8 + px[i + 2] / 32];
  Dominant d;
  int best = 0;
  for (const auto& [cell, n] : counts)
    if (n > best) {
      best = n;
      d.cell = cell;
    }
  const std::size_t pixels = px.size() / 4;
  d.share = static_cast<double>(best) / static_cast<double>(pixels);
  return d;
}

class StageLookWindowTest : public ::testing::Test {
protected:
  void SetUp() override {
    if (!std::getenv("DISPLAY"))
      GTEST_SKIP() << "no display: windowed tests run under xvfb-run (scripts/test)";
    exe = std::getenv("TRILANE_EXE") ? std::getenv("TRILANE_EXE") : "";
    if (exe.empty()) GTEST_SKIP() << "TRILANE_EXE is not set";
  }
  testing_support::TempDir dir;
  std::string exe;
};

TEST_F(StageLookWindowTest, ThreeStagesShowThreeDifferentWorlds) {
  std::vector<Dominant> seen;
  for (int stage : {0, 4, 9}) {
    const std::string shot = dir.path() + "/stage" + std::to_string(stage) + ".png";
    const testing_support::RunResult r =
        testing_support::RunProgram(exe, {"--data-dir", dir.path() + "/data", "--network", "none", "--window",
                                          "180x320", "--frames", "220", "--scene", "gameplay", "--stage",
                                          std::to_string(stage), "--screenshot-at", "3:" + shot});
    ASSERT_EQ(r.status, 0) << r.err;
    int w = 0, h = 0;
    std::vector<std::uint8_t> px;
    std::string error;
    ASSERT_TRUE(tl::ReadPng(shot, w, h, px, error)) << error << r.err;
    const Dominant d = DominantColour(px);
    EXPECT_LT(d.share, 0.6) << "stage " << stage << " is mostly one colour";
    seen.push_back(d);
  }
  EXPECT_NE(seen[0].cell, seen[1].cell);
  EXPECT_NE(seen[0].cell, seen[2].cell);
  EXPECT_NE(seen[1].cell, seen[2].cell);
}

} // namespace

#endif
