// The real program, run as its own process: options, replays, exit statuses, the log
// and where it keeps its files.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "platform/services/StoredFile.h"
#include "support/Harness.h"
#include "support/LoopbackSntp.h"

namespace {
namespace fs = std::filesystem;
using testing_support::LoopbackSntp;
using testing_support::ReadText;
using testing_support::RunProgram;
using testing_support::RunResult;
using testing_support::TempDir;
using testing_support::WriteText;

// Keeps the data folder, log and replay script of a test inside its own TempDir, so runs of
// different tests share no files. Tests that need other defaults call RunProgram directly instead
// of run().
class Program : public ::testing::Test {
protected:
  void SetUp() override {
    const char* exe = std::getenv("TRILANE_EXE");
    // A fatal failure in SetUp keeps the test body from running, and exe_ is not built from a null
    // pointer.
    ASSERT_NE(exe, nullptr) << "TRILANE_EXE names the program under test";
    exe_ = exe;
  }
  std::string data() const { return dir.path() + "/data"; }
  std::string logFile() const { return dir.path() + "/run.log"; }
  std::string script(const std::string& text) const {
    // There is one script file per test: a second call overwrites the first, so a run must end
    // before the next script is written.
    std::string path = dir.path() + "/replay.txt";
    WriteText(path, text);
    return path;
  }
  // Headless in the test's own folder; no network, so a run never waits on one.
  RunResult run(std::vector<std::string> args) {
    std::vector<std::string> all{"--headless", "--data-dir", data(), "--log", logFile(), "--network", "none"};
    all.insert(all.end(), args.begin(), args.end());
    return RunProgram(exe_, all);
  }
  std::string exe_;
  TempDir dir;
};

TEST_F(Program, HelpListsEveryOption) {
  const RunResult r = RunProgram(exe_, {"--help"});
  EXPECT_EQ(r.status, 0);
  for (const char* flag :
       {"--help", "--headless", "--data-dir", "--seed", "--frames", "--window", "--log", "--script"})
    EXPECT_NE(r.out.find(flag), std::string::npos) << flag;
}

TEST_F(Program, BadCommandLinesAreRefusedWithStatusTwoAndTheReason) {
  struct Case {
    std::vector<std::string> args;
    const char* reason;
  };
  // The reason is the part of the error text that must appear: the flag, or for a script that does
  // not exist its path.
  for (const Case& c : {Case{{"--bogus"}, "--bogus"}, Case{{"--frames", "-3"}, "--frames"},
                        Case{{"--frames"}, "--frames needs a value"}, Case{{"--seed", "x"}, "--seed"},
                        Case{{"--window", "100"}, "--window"}, Case{{"--window", "0x10"}, "--window"},
                        Case{{"--data-dir", ""}, "--data-dir"}, Case{{"--script", ""}, "--script"},
                        Case{{"--script", "/no/such/replay.txt"}, "/no/such/replay.txt"}}) {
    // No --headless or data folder is added here, so the refusal has to come from the command line
    // alone.
    const RunResult r = RunProgram(exe_, c.args);
    EXPECT_EQ(r.status, 2) << c.args[0];
    EXPECT_NE(r.err.find(c.reason), std::string::npos) << c.args[0] << ": " << r.err;
  }
}

// Options that once ran with status 0 while keeping nothing (a data folder that is a file),
// replaying nothing (a folder as the script) or pointing nowhere.
TEST_F(Program, OptionsThatCannotWorkAreRefusedWithStatusTwo) {
  const std::string file = dir.path() + "/file.txt";
  WriteText(file, "mine");
  struct Case {
    std::vector<std::string> args;
    const char* reason;
  };
  // A path below a plain file cannot become a folder either, so file + "/sub" must fail like the
  // file itself.
  for (const Case& c :
       {Case{{"--data-dir", file}, "--data-dir: cannot keep files in"},
        Case{{"--data-dir", file + "/sub"}, "--data-dir: cannot keep files in"},
        Case{{"--script", dir.path()}, "not a regular file"}, Case{{"--log", ""}, "--log needs a file"},
        Case{{"--time-server", "localhost:123:456x"}, "--time-server"}}) {
    // The lambda runs on the spot and builds the list for this case. --frames 5 keeps the run
    // short should an option be accepted after all.
    const RunResult r = RunProgram(exe_, [&] {
      std::vector<std::string> all{"--headless", "--frames", "5", "--network", "none"};
      // The data-dir cases bring their own folder; adding the test's as well would give the flag
      // twice.
      if (c.args[0] != "--data-dir") all.insert(all.end(), {"--data-dir", data()});
      all.insert(all.end(), c.args.begin(), c.args.end());
      return all;
    }());
    EXPECT_EQ(r.status, 2) << c.args[0] << " " << c.args[1];
    EXPECT_NE(r.err.find(c.reason), std::string::npos) << c.args[1] << ": " << r.err;
  }
  EXPECT_EQ(ReadText(file), "mine");
}

// Two games on one data folder would each write their own picture of the progress.
TEST_F(Program, ASecondGameOnTheSameDataFolderSaysSoAndExitsFour) {
  // The lock is taken by the test before any game has run, so the folder has to be made here.
  fs::create_directories(data());
  {
    std::string error;
    // The test's own process plays the first game. The lock lives until the block closes, so the
    // child run inside is turned away and the run after it gets the folder.
    const auto held = tl::DataFolderLock::Acquire(data(), error);
    ASSERT_TRUE(held) << error;
    const RunResult r = run({"--frames", "5"});
    EXPECT_EQ(r.status, 4);
    EXPECT_NE(r.err.find("another game is running on the data folder " + data()), std::string::npos) << r.err;
    EXPECT_FALSE(fs::exists(data() + "/settings.json")) << "the second game wrote nothing";
  }
  EXPECT_EQ(run({"--frames", "5"}).status, 0) << "the folder is free once the first game is gone";
}

TEST_F(Program, AReplayRunsToItsEndAndExitsZero) {
  // No --frames limit is given, so the run has to stop by itself once the last event, at 0.9 s, is
  // done.
  const RunResult r = run({"--script", script("0.1 down 540 1500\n"
                                              "0.2 move 600 1500\n"
                                              "0.3 up 600 1500\n"
                                              "0.4 drag 540 1500 900 1500 0.2\n"
                                              "0.8 back\n"
                                              "0.9 key Space\n")});
  EXPECT_EQ(r.status, 0) << r.err;
  const std::string log = ReadText(logFile());
  EXPECT_NE(log.find("Loaded scene 0"), std::string::npos) << log;
  EXPECT_TRUE(fs::is_directory(data()));
}

TEST_F(Program, TheExactReplayCommandWorksWithItsDefaults) {
  // Called without run(), so that the log and network options keep their defaults.
  const RunResult r =
      RunProgram(exe_, {"--headless", "--data-dir", data(), "--script", script("0.5 back\n")});
  EXPECT_EQ(r.status, 0) << r.err;
}

TEST_F(Program, AMalformedReplayIsRefusedBeforeTheGameStarts) {
  const RunResult r = run({"--script", script("0.1 down 1 2\n# ok\n0.3 swipe left\n")});
  EXPECT_EQ(r.status, 2);
  EXPECT_NE(r.err.find("line 3"), std::string::npos) << r.err;
  EXPECT_NE(r.err.find("swipe"), std::string::npos) << r.err;
  EXPECT_EQ(ReadText(logFile()).find("Loaded scene"), std::string::npos) << "nothing ran";
  EXPECT_FALSE(fs::exists(data() + "/settings.json"));
}

TEST_F(Program, AClickOnAMissingControlLogsItsNameAndExitsThree) {
  const RunResult r = run({"--script", script("0.5 click NoSuchControl\n")});
  EXPECT_EQ(r.status, 3);
  const std::string log = ReadText(logFile());
  EXPECT_NE(log.find("[error]"), std::string::npos) << log;
  EXPECT_NE(log.find("NoSuchControl"), std::string::npos) << log;
}

// Random input (the monkey test) clicks names that are often not on screen: with the
// option such a click is logged and skipped, and the run still ends with status 0.
TEST_F(Program, MonkeysSkipAMissingControlAndGoOn) {
  const RunResult r = run({"--skip-missing-controls", "--script",
                           script("0.5 click NoSuchControl\n1 click AlsoMissing\n1.5 back\n")});
  EXPECT_EQ(r.status, 0) << r.err;
  const std::string log = ReadText(logFile());
  EXPECT_NE(log.find("NoSuchControl; skipped"), std::string::npos) << log;
  EXPECT_NE(log.find("AlsoMissing; skipped"), std::string::npos) << log;
  // A skipped click must not be logged as an error, unlike the fatal one in the test above.
  EXPECT_EQ(log.find("[error]"), std::string::npos) << log;
}

TEST_F(Program, FramesAndQuitEndARunBeforeLaterEvents) {
  // Reaching the missing control would give status 3, so 0 proves the run ended before 5 s. Ten
  // frames last about 0.17 s at 60 frames per second.
  EXPECT_EQ(run({"--frames", "10", "--script", script("5 click NoSuchControl\n")}).status, 0);
  EXPECT_EQ(run({"--script", script("0.2 quit\n5 click NoSuchControl\n")}).status, 0);
  EXPECT_EQ(run({"--frames", "0"}).status, 0);
}

TEST_F(Program, TheLogGoesToItsFileNotToStandardError) {
  const RunResult r = run({"--frames", "3"});
  EXPECT_EQ(r.status, 0);
  // First shows that the line was written at all; otherwise its absence from standard error would
  // prove nothing.
  EXPECT_NE(ReadText(logFile()).find("Loaded scene 0"), std::string::npos);
  EXPECT_EQ(r.err.find("Loaded scene"), std::string::npos) << r.err;
}

TEST_F(Program, AGarbageSettingsFileIsSetAsideWithOneWarningAndTheGameRuns) {
  fs::create_directories(data());
  WriteText(data() + "/settings.json", "{\"playCountHeart\": 7,,, garbage");
  const RunResult r = run({"--frames", "30"});
  EXPECT_EQ(r.status, 0) << r.err;
  const std::string log = ReadText(logFile());
  std::size_t warnings = 0;
  // Counts the matches by searching on from one character after each hit, so a repeated warning is
  // seen as well.
  for (std::size_t at = log.find("Stored settings"); at != std::string::npos;
       at = log.find("Stored settings", at + 1))
    ++warnings;
  EXPECT_EQ(warnings, 1u) << log;
  EXPECT_NE(log.find(data() + "/settings.json.broken-1"), std::string::npos) << log;
  // The unreadable text must be kept unchanged under the new name, so its content can still be
  // looked at.
  EXPECT_EQ(ReadText(data() + "/settings.json.broken-1"), "{\"playCountHeart\": 7,,, garbage");
}

TEST_F(Program, WithoutADataDirTheFilesGoToTheXdgDataFolder) {
  const std::string xdg = dir.path() + "/xdg";
  // The variable points into the test's folder, so the run leaves the real user's data folder
  // alone.
  const RunResult r =
      RunProgram(exe_, {"--headless", "--frames", "2", "--network", "none"}, {{"XDG_DATA_HOME", xdg}});
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_TRUE(fs::is_directory(xdg + "/trilane"));
}

// Outside answers come in real time: a headless run against a real time server waits for
// it as a window does, instead of counting its timeout in frames that pass in microseconds.
TEST_F(Program, AHeadlessRunHearsARealTimeServerAndStoresTheStartTime) {
  LoopbackSntp server;
  server.replyDelayMs = 5;
  // The server must answer while RunProgram waits for the child, hence the background.
  server.serveInBackground();
  // One second of game time.
  const RunResult r = RunProgram(exe_, {"--headless", "--data-dir", data(), "--log", logFile(), "--network",
                                        "local", "--time-server", server.address(), "--frames", "60"});
  EXPECT_EQ(r.status, 0) << r.err;
  const std::string log = ReadText(logFile());
  // Without a network the menu opens only after 3 s, so seeing it within 60 frames shows that the
  // server's answer was heard.
  EXPECT_NE(log.find("Loaded scene 1"), std::string::npos) << "the menu within a second:\n" << log;
  EXPECT_NE(ReadText(data() + "/settings.json").find("2026-12-31T02:12:03Z"), std::string::npos)
      << ReadText(data() + "/settings.json");
}

} // namespace
