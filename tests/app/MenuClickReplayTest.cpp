// A replay clicks the real menu's controls by the names they send, through the program as
// a player runs it: the control is found where it is drawn, pressed and released.
#include <gtest/gtest.h>

#include <cstdlib>

#include "support/Harness.h"

namespace {
using testing_support::ReadText;
using testing_support::RunProgram;
using testing_support::TempDir;
using testing_support::WriteText;

class MenuClickReplay : public ::testing::Test {
protected:
  void SetUp() override {
    const char* exe = std::getenv("TRILANE_EXE");
    ASSERT_NE(exe, nullptr) << "TRILANE_EXE names the program under test";
    exe_ = exe;
  }
  // Without a network the start-up scene opens the menu 3 s after launch.
  testing_support::RunResult replay(const std::string& text) {
    WriteText(dir.path() + "/replay.txt", text);
    return RunProgram(exe_, {"--headless", "--data-dir", dir.path() + "/data", "--log", log(), "--network",
                             "none", "--script", dir.path() + "/replay.txt"});
  }
  std::string log() const { return dir.path() + "/run.log"; }
  std::string exe_;
  TempDir dir;
};

TEST_F(MenuClickReplay, ExitThenYesQuitsTheGame) {
  const auto r = replay("4 click Exit\n5 click Yes\n");
  EXPECT_EQ(r.status, 0) << ReadText(log());
  const std::string text = ReadText(log());
  EXPECT_NE(text.find("Loaded scene 1 \"MainMenu\""), std::string::npos) << text;
  EXPECT_NE(text.find("Quit"), std::string::npos) << text;
}

TEST_F(MenuClickReplay, AControlThatIsNotOnScreenEndsTheReplayWithStatusThree) {
  // "Yes" belongs to the exit popup, which is not open; names are case-sensitive.
  for (const char* script : {"4 click Yes\n", "4 click exit\n"}) {
    const auto r = replay(script);
    EXPECT_EQ(r.status, 3) << script;
    EXPECT_NE(ReadText(log()).find("no visible, interactable control sends"), std::string::npos) << script;
    // The names a replay could have used, as the menu's face sends them.
    EXPECT_NE(ReadText(log()).find("CreditsBtn"), std::string::npos) << ReadText(log());
    EXPECT_NE(ReadText(log()).find("Play"), std::string::npos) << ReadText(log());
  }
}

} // namespace
