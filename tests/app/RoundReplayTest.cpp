// A round replayed through the program as a player plays it, from a fresh install: the
// launch on a local network, Play and Select, the tutorial skipped, a run without a single
// swipe (the cube meets the course's first blocks), the continue by rewarded ad watched to
// its end with "--ads ok", the second death that goes straight to the result panel, and
// Home. The stored file must hold what that round earned, once.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cstdlib>
#include <string>

#include "support/Harness.h"
#include "support/LoopbackSntp.h"

namespace {
using testing_support::LoopbackSntp;
using testing_support::ReadText;
using testing_support::RunProgram;
using testing_support::TempDir;
using testing_support::WriteText;

// The times fit a run that is not steered: its first death comes at about 17.5 s, the
// continue box stays 5 s, the ad lasts 5 s and the second death opens the result panel by
// 30.5 s. Each click has a few seconds of room either way.
constexpr const char* kRound = R"(# a whole round without a swipe
5.0 click Play
5.5 click Select
7.0 click TutorialSkip
7.2 click SkipYes
19.0 click WatchADYesBtn
40.0 click Home
42.0 quit
)";

TEST(RoundReplay, ADeathAContinueByAdAndASecondDeathEndOnTheMenuWithTheRunStoredOnce) {
  const char* exe = std::getenv("TRILANE_EXE");
  ASSERT_NE(exe, nullptr) << "TRILANE_EXE names the program under test";
  TempDir dir;
  LoopbackSntp server;
  server.replyDelayMs = 5;
  server.serveInBackground();
  WriteText(dir.path() + "/round.txt", kRound);
  const std::string log = dir.path() + "/run.log";
  const auto r = RunProgram(exe, {"--headless", "--data-dir", dir.path() + "/data", "--log", log, "--network",
                                  "local", "--time-server", server.address(), "--ads", "ok", "--script",
                                  dir.path() + "/round.txt"});
  const std::string text = ReadText(log);
  ASSERT_EQ(r.status, 0) << r.err << text;
  // The menu twice: at the launch and after Home.
  const auto first = text.find("Loaded scene 1 \"MainMenu\"");
  ASSERT_NE(first, std::string::npos) << text;
  EXPECT_NE(text.find("Loaded scene 1 \"MainMenu\"", text.find("Loaded scene 2 \"gameplay\"")),
            std::string::npos)
      << "Home from the result panel:\n"
      << text;
  EXPECT_NE(text.find("Interstitial ad has not showed.1"), std::string::npos) << "one run end:\n" << text;

  const auto stored = nlohmann::json::parse(ReadText(dir.path() + "/data/settings.json"));
  EXPECT_EQ(stored.value("playCountHeart", -1), 19) << "Select spent one heart, and the continue none";
  EXPECT_EQ(stored.value("WatchADCount", -1), 1) << "the continue's ad, watched to its end";
  EXPECT_EQ(stored.value("IngameJumpCount", -1), 2) << "two deaths";
  EXPECT_EQ(stored.value("tutorials", -1), 1);
  const int diamonds = stored.value("inGameDiamondCount00", -1);
  EXPECT_GT(diamonds, 0) << "the middle lane has diamonds before its first block";
  EXPECT_EQ(stored.value("totalDiamonds", -1), diamonds) << "the run's diamonds, added once";
  EXPECT_GT(stored.value("progressHighNumIndex00", -1), 0);
  EXPECT_EQ(stored.value("stageClear00", 0), 0);
}

} // namespace
