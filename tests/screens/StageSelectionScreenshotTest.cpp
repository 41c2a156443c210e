// The stage card as the program draws it in a window, under Xvfb with Mesa when there is
// no display of our own (scripts/test does that). Without a display they skip.
#if TRILANE_HAS_WINDOW
#include <cstdlib>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "data/StageTable.h"
#include "platform/core/Math.h"
#include "platform/services/Settings.h"
#include "platform/services/StoredFile.h"
#include "support/Harness.h"
#include "support/Picture.h"

namespace {
using tl::Color;

using testing_support::Picture;

// The gold of the select control and of the padlock.
const Color kGold = Color::Rgb(255, 196, 40);

class StageCardScreenshotTest : public ::testing::Test {
protected:
  void SetUp() override {
    if (!std::getenv("DISPLAY"))
      GTEST_SKIP() << "no display: windowed tests run under xvfb-run (scripts/test)";
    exe = std::getenv("TRILANE_EXE") ? std::getenv("TRILANE_EXE") : "";
    if (exe.empty()) GTEST_SKIP() << "TRILANE_EXE is not set";
  }
  // Opens the menu, taps "Play", then "Next" `steps` times, and pictures the card.
  Picture shoot(int steps) {
    std::string script = "0.5 click Play\n";
    for (int i = 1; i <= steps; ++i)
      script += std::to_string(0.5 + 0.5 * i) + " click Next\n";
    const std::string scriptFile = dir.path() + "/script.txt";
    EXPECT_TRUE(tl::WriteFileAtomically(scriptFile, script));
    const double at = 1.3 + 0.5 * steps;
    const std::string png = dir.path() + "/card.png";
    const std::string cmd = "SDL_AUDIODRIVER=dummy '" + exe + "' --data-dir '" + dir.path() +
                            "/data' --network none --window 540x960 --scene MainMenu --script '" +
                            scriptFile + "' --screenshot-at " + std::to_string(at) + ":" + png +
                            " --frames " + std::to_string(static_cast<int>((at + 0.5) * 60)) + " >'" +
                            dir.path() + "/out.txt' 2>&1";
    EXPECT_EQ(std::system(cmd.c_str()), 0) << tl::ReadWholeFile(dir.path() + "/out.txt").value_or("");
    std::string error;
    Picture p = Picture::Read(png, error);
    EXPECT_TRUE(error.empty()) << error;
    return p;
  }
  // Window pixels of the select control (canvas units halved at 540 x 960) and of the
  // padlock of the lock overlay.
  static int selectGold(const Picture& p) { return p.count(kGold, 170, 770, 370, 820); }
  static int padlockGold(const Picture& p) { return p.count(kGold, 230, 300, 310, 400); }

  testing_support::TempDir dir;
  std::string exe;
};

TEST_F(StageCardScreenshotTest, TheFirstStageShowsItsCardAndTheSelectControl) {
  const Picture p = shoot(0);
  ASSERT_EQ(p.w, 540);
  EXPECT_GT(selectGold(p), 3000);
  EXPECT_LT(padlockGold(p), 200);
  // The first card's sky, in the first stage's own colours (between its horizon and its
  // sky's top), fills the top.
  const StageLook& look = StageTable::Row(0).look;
  const Color between{(look.horizon.r + look.skyTop.r) * 0.5f, (look.horizon.g + look.skyTop.g) * 0.5f,
                      (look.horizon.b + look.skyTop.b) * 0.5f, 1.0f};
  EXPECT_GT(p.count(between, 0, 240, 540, 300), 10000);
}

TEST_F(StageCardScreenshotTest, TheLockedSixthStageShowsThePadlockOverItsSelectControl) {
  const Picture p = shoot(5);
  ASSERT_EQ(p.w, 540);
  EXPECT_GT(padlockGold(p), 2000);
  EXPECT_LT(selectGold(p), 300);
}

} // namespace

#endif
