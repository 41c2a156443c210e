#pragma once
// The missions, one row per family: the lifetime counter it watches, the stored level it
// steps, and per level the counter's threshold, the reward, the achievement it unlocks and
// the texts of the missions panel, and the leaderboard the counter is reported to. The
// store's mission steps and reports, the panel's labels, the menu's builder and the game
// service's catalogue all read this table.
#include <array>
#include <string_view>

#include "data/StoredKeys.h"

enum class MissionReward { Hearts, Diamonds };

struct MissionLevel {
  int threshold;                // the counter a claim of this level needs
  int reward;                   // hearts or diamonds a claim pays
  std::string_view achievement; // unlocked by the claim
  std::string_view title;       // the row's title while this level is the next claim
  std::string_view line;        // the row's level line while this level is the next and locked
};

struct MissionFamily {
  const StoredInt* counter; // the lifetime counter
  const StoredInt* level;   // claims made, 0 to 4
  MissionReward reward;
  std::array<MissionLevel, 4> levels;
  std::string_view doneTitle; // the title once every level is claimed
  std::string_view doneLine;  // the level line then
  std::string_view goal;      // what the counter counts, on the panel
  std::string_view claimOp;   // the panel's claim operation
  // The game service's leaderboard the counter is reported to (ten points a count), and what
  // the service's screen calls it.
  std::string_view leaderboard;
  std::string_view leaderboardTitle;
};

inline constexpr int kMissionLevels = 4;

// The families' rows in the table.
inline constexpr int kChallenger = 0, kPerfectionist = 1, kWatcher = 2, kDiamondCollector = 3;

inline constexpr std::array<MissionFamily, 4> kMissions{{
    {&stored::IngameJumpCount,
     &stored::IngameDieCountClear00,
     MissionReward::Hearts,
     {{{20, 20, "Novice_Challenger", "Novice Challenger", " "},
       {60, 30, "Advanced_Challenger", "Advance Challenger", "Lv1 Novice Challenger"},
       {120, 40, "Proficient_Challenger", "Proficient Challenger", "Lv2 Advanced Challenger"},
       {200, 50, "Master_Challenger", "Master Challenger", "Lv3 Proficient Challenger"}}},
     "Master",
     "Lv4 Master Challenger",
     "Deaths",
     "OnMission00",
     "Great_Challenger",
     "Great Challenger"},
    {&stored::IngameClearCount,
     &stored::IngameClearCountClear00,
     MissionReward::Diamonds,
     {{{10, 1000, "Novice_Perfectionist", "Novice Perfectionist", " "},
       {20, 2000, "Advanced_Perfectionist", "Advance Perfectionist", "Lv1 Novice Perfectionist"},
       {40, 3000, "Proficient_Perfectionist", "Proficient Perfectionist", "Lv2 Advanced Perfectionist"},
       {100, 4000, "Master_Perfectionist", "Master Perfectionist", "Lv3 Proficient Perfectionist"}}},
     "Master Perfectionist",
     "Lv4 Master Perfectionist",
     "Perfect runs",
     "OnMission01",
     "Perpect_Play",
     "Perfect Play"},
    {&stored::WatchADCount,
     &stored::IngameWatchADCountClear00,
     MissionReward::Hearts,
     {{{10, 20, "Novice_Watcher", "Novice Watcher", " "},
       {30, 30, "Advanced_Watcher", "Advance Watcher", "Lv1 Novice Watcher"},
       {60, 40, "Proficient_Watcher", "Proficient Watcher", "Lv2 Advanced Watcher"},
       {100, 50, "Master_Watcher", "Master Watcher", "Lv3 Proficient Watcher"}}},
     "Master Watcher",
     "Lv4 Master Watcher",
     "Videos watched",
     "OnMission02",
     "GiveMe_OneMoreChance",
     "Give Me One More Chance"},
    {&stored::IngameHitDiaCount,
     &stored::IngameHitDiaCountClear00,
     MissionReward::Diamonds,
     {{{1000, 500, "Novice_Diamond_Collector", "Novice Diamond Collector", " "},
       {2500, 1000, "Advanced_Diamond_Collector", "Advance Diamond Collector",
        "Lv1 Novice Diamond Collector"},
       {4500, 1500, "Proficient_Diamond_Collector", "Proficient Diamond Collector",
        "Lv2 Advanced Diamond Collector"},
       {7000, 3000, "Master_Diamond_Collector", "Master Diamond Collector",
        "Lv3 Proficient Diamond Collector"}}},
     "Master Diamond Collector",
     "Lv4 Master Diamond Collector",
     "Pots hit",
     "OnMission03",
     "Diamond_Collector",
     "Diamond Collector"},
}};
