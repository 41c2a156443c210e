// The menu as a player sees it in a window: the main face, the options and the missions
// panel, each opened through the program's own replay and captured with --screenshot-at.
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
  // The menu a second after it opens, with `script` replayed first.
  Shot take(const std::string& name, const std::string& script) {
    const std::string scriptFile = dir.path() + "/" + name + ".txt";
    const std::string png = dir.path() + "/" + name + ".png";
    EXPECT_TRUE(tl::WriteFileAtomically(scriptFile, script + "9 quit\n"));
    const std::string cmd = "'" + exe + "' --data-dir '" + dir.path() +
                            "/data' --network none --window 270x480" +
                            " --scene MainMenu --frames 80 --script '" + scriptFile +
                            "' --screenshot-at 1.2:'" + png + "' >'" + dir.path() + "/out.txt' 2>&1";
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
    for (std::size_t i = 0; i + 3 < s.px.size() && seen.size() < 64; i += 4 * 7) {
      const std::uint32_t c = (s.px[i] >> 4) << 8 | (s.px[i + 1] >> 4) << 4 | (s.px[i + 2] >> 4);
      if (std::find(seen.begin(), seen.end(), c) == seen.end()) seen.push_back(c);
    }
    return static_cast<int>(seen.size());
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
    return static_cast<double>(differ) / static_cast<double>(a.px.size() / 4);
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
#endif

} // namespace
