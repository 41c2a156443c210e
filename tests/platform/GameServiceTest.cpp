// The local online game service: achievements and best scores kept beside the settings.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include <nlohmann/json.hpp>

#include "platform/core/Log.h"
#include "platform/core/Runtime.h"
#include "platform/services/GameService.h"
#include "platform/services/Services.h"
#include "support/Harness.h"

namespace {
using testing_support::ReadText;
using testing_support::TempDir;
using testing_support::WriteText;
using tl::LocalGameService;

class GameService : public ::testing::Test {
protected:
  // The file name has to be the one the runtime picks for itself, since the last test looks for
  // the runtime's own records at this path.
  std::string file() const { return dir.path() + "/game_service.json"; }
  TempDir dir;
};

TEST_F(GameService, UnlocksAndBestScoresAreKeptAcrossLaunches) {
  {
    // The block ends this service before the next one opens the file, as a relaunch would, so the
    // second can know only what was written.
    LocalGameService s(file());
    EXPECT_TRUE(s.isInitialized());
    EXPECT_TRUE(s.isSignedIn());
    s.unlockAchievement("Novice_Watcher");
    s.unlockAchievement("StageClear01");
    s.reportScore("Great_Challenger", 30);
    // This is ten times the largest 32-bit int. Cut to 32 bits it would come back as -10.
    s.reportScore("Diamond_Collector", 21474836470LL); // beyond 32 bits
  }
  LocalGameService s(file());
  EXPECT_TRUE(s.isUnlocked("Novice_Watcher"));
  EXPECT_TRUE(s.isUnlocked("StageClear01"));
  EXPECT_FALSE(s.isUnlocked("StageClear02"));
  EXPECT_FALSE(s.isUnlocked("novice_watcher")) << "names compare exactly";
  EXPECT_EQ(s.bestScore("Great_Challenger"), 30);
  EXPECT_EQ(s.bestScore("Diamond_Collector"), 21474836470LL);
  // A board with no report reads as 0, the same as a board whose best is 0.
  EXPECT_EQ(s.bestScore("Perpect_Play"), 0);
  // The file itself is checked too, as its layout is what later launches read. Comparing arrays is
  // sensitive to order, so the names must stand in the order they were unlocked.
  const nlohmann::json doc = nlohmann::json::parse(ReadText(file()));
  EXPECT_EQ(doc["achievements"], nlohmann::json::array({"Novice_Watcher", "StageClear01"}));
  EXPECT_EQ(doc["leaderboards"]["Great_Challenger"], 30);
}

TEST_F(GameService, ALeaderboardKeepsTheHighestScoreReported) {
  struct Case {
    std::vector<std::int64_t> reports;
    std::int64_t best;
  };
  // The pair -5, -2 must give -2: a best that began at 0 would refuse both reports and read 0. In
  // the last pair a later 1 must not replace the largest value the type can hold.
  for (const Case& c : {Case{{10, 30, 20}, 30}, Case{{30, 10}, 30}, Case{{0}, 0}, Case{{-5, -2}, -2},
                        Case{{INT64_MAX, 1}, INT64_MAX}}) {
    // Each case has a folder of its own, because all of them report to the same board and a best
    // left by one would hide the next.
    TempDir here;
    {
      LocalGameService s(here.path() + "/game_service.json");
      for (std::int64_t r : c.reports)
        s.reportScore("Board", r);
    }
    LocalGameService s(here.path() + "/game_service.json");
    EXPECT_EQ(s.bestScore("Board"), c.best) << c.reports.front();
  }
}

TEST_F(GameService, EveryRequestIsNotedInOrderEvenRepeats) {
  LocalGameService s(file());
  s.unlockAchievement("A");
  s.unlockAchievement("A");
  s.reportScore("B", 5);
  s.reportScore("B", 1);
  // The second unlock changes nothing and the 1 is below the best of 5, yet both are listed: this
  // is a record of calls, not of changes.
  EXPECT_EQ(s.requests(), (std::vector<std::string>{"unlock A", "unlock A", "score B 5", "score B 1"}));
}

TEST_F(GameService, ABrokenRecordFileIsSetAsideAndTheServiceStartsEmpty) {
  // The text stops before the list is closed, so it does not parse. Nothing is salvaged from it,
  // not even the name that can be read, but the copy set aside must hold the text exactly as
  // found.
  WriteText(file(), "{\"achievements\": [\"A\"");
  tl::LogCapture log;
  LocalGameService s(file());
  EXPECT_FALSE(s.isUnlocked("A"));
  EXPECT_EQ(log.count(tl::LogLevel::Warning), 1);
  EXPECT_TRUE(log.contains(file() + ".broken-1"));
  EXPECT_EQ(ReadText(file() + ".broken-1"), "{\"achievements\": [\"A\"");
}

TEST_F(GameService, OddEntriesInTheFileAreSkippedNotFatal) {
  // This parses, but 3 and null are no achievement names and "x" is no score. They are passed over
  // one by one, so A and B still load, C reads as if never reported, and nothing is logged.
  WriteText(file(), R"({"achievements": ["A", 3, null], "leaderboards": {"B": 7, "C": "x"}, "extra": 1})");
  tl::LogCapture log;
  LocalGameService s(file());
  EXPECT_TRUE(s.isUnlocked("A"));
  EXPECT_EQ(s.bestScore("B"), 7);
  EXPECT_EQ(s.bestScore("C"), 0);
  EXPECT_EQ(log.lines().size(), 0u);
}

// What the service does not understand (another version's keys, entries of another type) is
// written back as it came at the next write, never dropped.
TEST_F(GameService, WhatItDoesNotUnderstandSurvivesItsNextWrite) {
  struct Case {
    const char* name;
    const char* file;
    const char* kept; // a JSON pointer that must hold the same value after a write
  };
  // The score 18446744073709551615 is the largest unsigned 64-bit number: it parses as an integer
  // but is too big for the signed score type.
  for (const Case& c : {
           Case{"an unknown key", R"({"achievements": [], "leaderboards": {}, "saves": {"slot": [1, 2]}})",
                "/saves"},
           Case{"only an unknown key", R"({"version": 3})", "/version"},
           Case{"an achievement that is not a name", R"({"achievements": ["A", 3, {"id": "B"}]})",
                "/achievements/1"},
           Case{"a score that is a text", R"({"leaderboards": {"C": "x"}})", "/leaderboards/C"},
           Case{"a score that is a fraction", R"({"leaderboards": {"C": 2.5}})", "/leaderboards/C"},
           Case{"a score past 64 bits", R"({"leaderboards": {"C": 18446744073709551615}})",
                "/leaderboards/C"},
           Case{"a null", R"({"leaderboards": {"C": null}, "x": null})", "/x"},
       }) {
    TempDir here;
    const std::string path = here.path() + "/game_service.json";
    WriteText(path, c.file);
    const nlohmann::json::json_pointer at(c.kept);
    const nlohmann::json before = nlohmann::json::parse(c.file).at(at);
    tl::LogCapture log;
    {
      LocalGameService s(path);
      // One request for each section, so both get written even where the file came without them,
      // as with {"version": 3}.
      s.unlockAchievement("New_One");
      s.reportScore("Great_Challenger", 40);
    }
    EXPECT_EQ(log.lines().size(), 0u) << c.name;
    const nlohmann::json after = nlohmann::json::parse(ReadText(path));
    // For /leaderboards/C the parent is an object, so the same path must still hold the value. For
    // /achievements/1 the parent is a list, where a new name may shift the positions, so the value
    // is searched for instead.
    if (at.parent_pointer().empty() || !after.at(at.parent_pointer()).is_array()) {
      EXPECT_EQ(after.at(at), before) << c.name << ": " << after.dump();
    } else { // a list keeps the entry, wherever it stands
      const nlohmann::json& list = after.at(at.parent_pointer());
      EXPECT_NE(std::find(list.begin(), list.end(), before), list.end()) << c.name << ": " << after.dump();
    }
    LocalGameService again(path);
    EXPECT_TRUE(again.isUnlocked("New_One")) << c.name;
    EXPECT_EQ(again.bestScore("Great_Challenger"), 40) << c.name;
  }
}

// A section of its own in a form it cannot add to would have to be replaced: the file is set
// aside first, with a warning, and what could be read is kept.
TEST_F(GameService, ASectionItCannotKeepSetsTheFileAsideBeforeWriting) {
  // Each text has one section in the wrong container: achievements as an object, then leaderboards
  // as an array.
  for (const char* text : {R"({"achievements": {"A": true}, "leaderboards": {"B": 7}})",
                           R"({"achievements": ["A"], "leaderboards": [7]})"}) {
    TempDir here;
    const std::string path = here.path() + "/game_service.json";
    WriteText(path, text);
    tl::LogCapture log;
    LocalGameService s(path);
    // The warning and the copy must be there once the service is built, before any request gives
    // it a reason to write.
    ASSERT_EQ(log.count(tl::LogLevel::Warning), 1) << text;
    EXPECT_TRUE(log.contains(path + ".broken-1")) << log.lines()[0].text;
    EXPECT_EQ(ReadText(path + ".broken-1"), text);
    s.unlockAchievement("C");
    LocalGameService again(path);
    EXPECT_TRUE(again.isUnlocked("C"));
    // The capture also covers the second service, so a count still at 1 means the rewritten file
    // loaded without complaint.
    EXPECT_EQ(log.count(tl::LogLevel::Warning), 1) << text;
  }
}

TEST_F(GameService, AFileNestedPastTheBoundIsSetAsideNotACrash) {
  // The brackets balance, so this is valid JSON and only its depth is wrong. A reader that
  // recursed once per bracket could run out of stack.
  WriteText(file(),
            R"({"achievements": ["A"], "x": )" + std::string(100000, '[') + std::string(100000, ']') + "}");
  tl::LogCapture log;
  LocalGameService s(file());
  EXPECT_FALSE(s.isUnlocked("A"));
  EXPECT_TRUE(log.contains("nested deeper than"));
  EXPECT_TRUE(std::filesystem::exists(file() + ".broken-1"));
}

TEST_F(GameService, TheRuntimeKeepsItsRecordsBesideTheSettings) {
  tl::RuntimeConfig config;
  config.dataDir = dir.path();
  {
    // The first runtime must end before the second is made, so that the unlock can come only from
    // the file.
    tl::Runtime rt(config);
    tl::Social().unlockAchievement("Master_Diamond_Collector");
  }
  EXPECT_TRUE(std::filesystem::exists(file()));
  tl::Runtime rt(config);
  EXPECT_TRUE(tl::Social().isUnlocked("Master_Diamond_Collector"));
}

} // namespace
