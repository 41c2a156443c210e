// The menu as a player sees it in a window: the main face, the options and the missions
// panel, the store with the store's confirm sheet and a popup, the game service's screens
// and the banner, each opened through the program's own replay and captured with
// --screenshot-at.
#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include <sys/wait.h>

#include <gtest/gtest.h>

#include "platform/services/Settings.h"
#include "platform/services/StoredFile.h"
#include "support/Harness.h"
#ifdef TRILANE_HAS_WINDOW
#include "platform/gl/PngWriter.h"
#endif

namespace {

#ifdef TRILANE_HAS_WINDOW
struct Shot {
  int w = 0, h = 0;
  std::vector<std::uint8_t> px;
};

class MenuWindowTest : public ::testing::Test {
protected:
  void SetUp() override {
    if (!std::getenv("DISPLAY"))
      GTEST_SKIP() << "no display: windowed tests run under xvfb-run (scripts/test)";
    exe = std::getenv("TRILANE_EXE") ? std::getenv("TRILANE_EXE") : "";
    if (exe.empty()) GTEST_SKIP() << "TRILANE_EXE is not set";
  }
  // The menu `at` seconds after it opens, with `script` replayed first.
  Shot take(const std::string& name, const std::string& script, double at = 1.2) {
    const std::string scriptFile = dir.path() + "/" + name + ".txt";
    const std::string png = dir.path() + "/" + name + ".png";
    EXPECT_TRUE(tl::WriteFileAtomically(scriptFile, script + "9 quit\n"));
    const std::string cmd = "'" + exe + "' --data-dir '" + dir.path() +
                            "/data' --network none --window 270x480" +
                            " --scene MainMenu --frames 80 --script '" + scriptFile + "' --screenshot-at " +
                            std::to_string(at) + ":'" + png + "' >'" + dir.path() + "/out.txt' 2>&1";
    const int rc = std::system(cmd.c_str());
    EXPECT_TRUE(WIFEXITED(rc) && WEXITSTATUS(rc) == 0)
        << tl::ReadWholeFile(dir.path() + "/out.txt").value_or("");
    Shot s;
    std::string error;
    EXPECT_TRUE(tl::ReadPng(png, s.w, s.h, s.px, error)) << error;
    return s;
  }
  static int distinctColours(const Shot& s) {
    std::vector<std::uint32_t> seen;
    for (std::size_t i = 0; i + 3 < s.px.size() && seen.size() < 64;
         i += std::size_t{28}) { // every seventh pixel
      const auto c =
          static_cast<std::uint32_t>((s.px[i] >> 4) << 8 | (s.px[i + 1] >> 4) << 4 | (s.px[i + 2] >> 4));
      if (std::find(seen.begin(), seen.end(), c) == seen.end()) seen.push_back(c);
    }
    return static_cast<int>(seen.size());
  }
  // Share of the pixels between the rows `from` and `to` (fractions of the height, from the
  // top) that are near white: the service screens' sheets and the banner's strip.
  static double lightShare(const Shot& s, double from, double to) {
    const auto y0 = static_cast<std::size_t>(from * s.h), y1 = static_cast<std::size_t>(to * s.h);
    std::size_t light = 0, all = 0;
    for (std::size_t y = y0; y < y1; ++y)
      for (std::size_t x = 0; x < static_cast<std::size_t>(s.w); ++x, ++all) {
        const std::size_t i = (y * static_cast<std::size_t>(s.w) + x) * 4;
        if (s.px[i] > 215 && s.px[i + 1] > 215 && s.px[i + 2] > 215) ++light;
      }
    return all ? static_cast<double>(light) / static_cast<double>(all) : 0;
  }
  // Share of pixels that differ clearly between two pictures of one size.
  static double difference(const Shot& a, const Shot& b) {
    if (a.px.size() != b.px.size() || a.px.empty()) return 0;
    std::size_t differ = 0;
    for (std::size_t i = 0; i + 3 < a.px.size(); i += 4)
      if (std::abs(a.px[i] - b.px[i]) + std::abs(a.px[i + 1] - b.px[i + 1]) +
              std::abs(a.px[i + 2] - b.px[i + 2]) >
          60)
        ++differ;
    return static_cast<double>(differ) / (static_cast<double>(a.px.size()) / 4.0);
  }
  testing_support::TempDir dir;
  std::string exe;
};

TEST_F(MenuWindowTest, FaceOptionsAndMissionsEachShowTheirPanel) {
  const Shot face = take("face", "");
  const Shot options = take("options", "0.5 click Option\n");
  const Shot missions = take("missions", "0.5 click Missions\n");
  for (const Shot* s : {&face, &options, &missions}) {
    ASSERT_EQ(s->w, 270);
    ASSERT_EQ(s->h, 480);
    EXPECT_GT(distinctColours(*s), 6) << "not one flat colour";
  }
  EXPECT_GT(difference(face, options), 0.15);
  EXPECT_GT(difference(face, missions), 0.15);
  EXPECT_GT(difference(options, missions), 0.05);
}

TEST_F(MenuWindowTest, TheStoreItsConfirmSheetAPopupTheServiceScreensAndTheBannerShow) {
  const Shot face = take("face", "");
  const Shot store = take("store", "0.3 click Store\n");
  const Shot confirm = take("confirm", "0.3 click Store\n0.6 click Buy1\n");
  const Shot thanks = take("thanks", "0.3 click Store\n0.5 click Buy1\n0.7 click Confirm\n");
  const Shot awards = take("awards", "0.5 click Achive\n");
  const Shot ranks = take("ranks", "0.5 click Review\n");
  EXPECT_GT(lightShare(face, 0.95, 1.0), 0.6) << "the banner along the bottom edge";
  EXPECT_GT(difference(face, store), 0.15);
  EXPECT_LT(lightShare(store, 0.7, 0.9), 0.1);
  EXPECT_GT(lightShare(confirm, 0.7, 0.9), 0.6) << "the sheet over the lower store";
  EXPECT_GT(difference(store, thanks), 0.05) << "the thanks popup over the store";
  for (const Shot* s : {&awards, &ranks})
    EXPECT_GT(lightShare(*s, 0.3, 0.7), 0.7) << "the list sheet over the menu";
  EXPECT_GT(difference(awards, ranks), 0.01) << "two lists, not one";
}
#endif

} // namespace
