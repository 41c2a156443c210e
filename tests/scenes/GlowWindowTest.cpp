// The graphics switch in a desktop-sized window (far below the phone rule's 1400 pixels):
// the glow shows when it is on, and leaves a light stage and a dark one readable. A real
// window under Xvfb; without a display it skips.
#if TRILANE_HAS_WINDOW

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/gl/PngWriter.h"
#include "platform/render/Renderer.h"
#include "platform/services/Settings.h"
#include "support/StageBot.h"
#include "support/WindowedRuntimeTest.h"

namespace {

class GlowWindowTest : public testing_support::WindowedRuntimeTest {
protected:
  // A fresh launch on the window with the switch stored, a second and a half into the stage.
  std::vector<std::uint8_t> Picture(int stage, int graphicOnOff, int& w, int& h) {
    runtime.reset();
    makeRuntime();
    window->Attach(*runtime);
    std::string error;
    auto backend = window->CreateRenderBackend(error);
    EXPECT_TRUE(backend) << error;
    renderer().setBackend(std::move(backend));
    runtime->settings().SetInt("graphicOnOff", graphicOnOff);
    EXPECT_TRUE(testing_support::StageBot::LoadStage(*runtime, stage));
    frames(90);
    const std::string shot =
        dir.path() + "/glow" + std::to_string(stage) + "-" + std::to_string(graphicOnOff) + ".png";
    renderer().RequestScreenshot(shot);
    frames(1);
    std::vector<std::uint8_t> px;
    EXPECT_TRUE(tl::ReadPng(shot, w, h, px, error)) << error;
    return px;
  }
};

// Pixels whose every channel is nearly full: white, where the picture has washed out.
double WashedOut(const std::vector<std::uint8_t>& px) {
  int n = 0;
  for (std::size_t i = 0; i + 3 < px.size(); i += 4)
    n += px[i] >= 245 && px[i + 1] >= 245 && px[i + 2] >= 245;
  return static_cast<double>(n) / (static_cast<double>(px.size()) / 4.0);
}

TEST_F(GlowWindowTest, TheSwitchShowsTheGlowAndEveryStageStaysReadable) {
  for (int stage : {0, 8, 6}) { // a pastel dawn, a sunny noon, the black void
    SCOPED_TRACE("stage " + std::to_string(stage));
    int w = 0, h = 0;
    const std::vector<std::uint8_t> off = Picture(stage, 1, w, h);
    const std::vector<std::uint8_t> on = Picture(stage, 0, w, h);
    ASSERT_EQ(off.size(), on.size());
    ASSERT_FALSE(off.empty());
    int brighter = 0;
    for (std::size_t i = 0; i + 3 < on.size(); i += 4) {
      const int d = (on[i] + on[i + 1] + on[i + 2]) - (off[i] + off[i + 1] + off[i + 2]);
      brighter += d >= 24;
    }
    // The glow is there: a part of the picture is clearly lighter with it on ...
    EXPECT_GT(brighter, static_cast<int>(on.size() / 4 / 100)) << "the switch changed nothing";
    // ... and it washes out no more than a sliver more of the picture.
    EXPECT_LT(WashedOut(on), WashedOut(off) + 0.03);
  }
}

} // namespace

#endif
