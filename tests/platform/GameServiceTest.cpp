// The local online game service: achievements and best scores kept beside the settings.
#include <gtest/gtest.h>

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
  std::string file() const { return dir.path() + "/game_service.json"; }
  TempDir dir;
};

TEST_F(GameService, UnlocksAndBestScoresAreKeptAcrossLaunches) {
  {
    LocalGameService s(file());
    EXPECT_TRUE(s.isInitialized());
    EXPECT_TRUE(s.isSignedIn());
    s.unlockAchievement("Novice_Watcher");
    s.unlockAchievement("StageClear01");
    s.reportScore("Great_Challenger", 30);
    s.reportScore("Diamond_Collector", 21474836470LL); // beyond 32 bits
  }
  LocalGameService s(file());
  EXPECT_TRUE(s.isUnlocked("Novice_Watcher"));
  EXPECT_TRUE(s.isUnlocked("StageClear01"));
  EXPECT_FALSE(s.isUnlocked("StageClear02"));
  EXPECT_FALSE(s.isUnlocked("novice_watcher")) << "names compare exactly";
  EXPECT_EQ(s.bestScore("Great_Challenger"), 30);
  EXPECT_EQ(s.bestScore("Diamond_Collector"), 21474836470LL);
  EXPECT_EQ(s.bestScore("Perpect_Play"), 0);
  const nlohmann::json doc = nlohmann::json::parse(ReadText(file()));
  EXPECT_EQ(doc["achievements"], nlohmann::json::array({"Novice_Watcher", "StageClear01"}));
  EXPECT_EQ(doc["leaderboards"]["Great_Challenger"], 30);
}

TEST_F(GameService, ALeaderboardKeepsTheHighestScoreReported) {
  struct Case {
    std::vector<std::int64_t> reports;
    std::int64_t best;
  };
  for (const Case& c : {Case{{10, 30, 20}, 30}, Case{{30, 10}, 30}, Case{{0}, 0}, Case{{-5, -2}, -2},
                        Case{{INT64_MAX, 1}, INT64_MAX}}) {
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
  EXPECT_EQ(s.requests(), (std::vector<std::string>{"unlock A", "unlock A", "score B 5", "score B 1"}));
}

TEST_F(GameService, ABrokenRecordFileIsSetAsideAndTheServiceStartsEmpty) {
  WriteText(file(), "{\"achievements\": [\"A\"");
  tl::LogCapture log;
  LocalGameService s(file());
  EXPECT_FALSE(s.isUnlocked("A"));
  EXPECT_EQ(log.count(tl::LogLevel::Warning), 1);
  EXPECT_TRUE(log.contains(file() + ".broken-1"));
  EXPECT_EQ(ReadText(file() + ".broken-1"), "{\"achievements\": [\"A\"");
}

TEST_F(GameService, OddEntriesInTheFileAreSkippedNotFatal) {
  WriteText(file(), R"({"achievements": ["A", 3, null], "leaderboards": {"B": 7, "C": "x"}, "extra": 1})");
  tl::LogCapture log;
  LocalGameService s(file());
  EXPECT_TRUE(s.isUnlocked("A"));
  EXPECT_EQ(s.bestScore("B"), 7);
  EXPECT_EQ(s.bestScore("C"), 0);
  EXPECT_EQ(log.lines().size(), 0u);
}

TEST_F(GameService, TheRuntimeKeepsItsRecordsBesideTheSettings) {
  tl::RuntimeConfig config;
  config.dataDir = dir.path();
  {
    tl::Runtime rt(config);
    tl::Social().unlockAchievement("Master_Diamond_Collector");
  }
  EXPECT_TRUE(std::filesystem::exists(file()));
  tl::Runtime rt(config);
  EXPECT_TRUE(tl::Social().isUnlocked("Master_Diamond_Collector"));
}

} // namespace
