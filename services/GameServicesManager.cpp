/*
 * Sets up the online game service when the component wakes and may sign in a little later. Awake()
 * hands over the id aliases and then the catalogue, which is built from the mission and stage
 * tables. Start() checks the setting and the scene before it launches the delayed sign-in.
 */
#include "services/GameServicesManager.h"

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "data/MissionTable.h"
#include "data/StageTable.h"
#include "platform/core/Log.h"
#include "platform/core/Routine.h"
#include "platform/core/Runtime.h"
#include "platform/core/StaticReset.h"
#include "platform/services/Services.h"
#include "services/ServiceSettings.h"

using namespace tl;

TL_OPS_BEGIN(GameServicesManager, Component)
TL_ROUTINE(AutoInitialize)
TL_OPS_END()

TL_STATIC_RESET(GameServicesManager) { GameServicesManager::autoInitializations = 0; }

namespace {

// "Advanced_Diamond_Collector" as a player reads it.
std::string Spaced(std::string_view name) {
  std::string s(name);
  std::replace(s.begin(), s.end(), '_', ' ');
  return s;
}

// The first entry with an id wins; a later one with the same id is dropped along with its title
// and detail.
void Add(std::vector<GameServiceEntry>& list, std::string id, std::string title, std::string detail = {}) {
  // Captures id by reference, which works because the search is over before id is moved into the
  // list.
  const auto same = [&id](const GameServiceEntry& e) { return e.id == id; };
  if (std::none_of(list.begin(), list.end(), same))
    list.push_back({std::move(id), std::move(title), std::move(detail)});
}

// What the service's screens list, from what the game reports: each mission level's
// achievement and each family's leaderboard (the mission table), each stage's first perfect
// run (the stage table). Listed by the game's names; the service maps them to its ids.
void DescribeCatalogue(GameService& service) {
  std::vector<GameServiceEntry> achievements;
  std::vector<GameServiceEntry> leaderboards;
  for (const MissionFamily& family : kMissions) {
    for (const MissionLevel& level : family.levels)
      Add(achievements, std::string(level.achievement), Spaced(level.achievement));
    Add(leaderboards, std::string(family.leaderboard), std::string(family.leaderboardTitle),
        Str(family.goal, ", ten points each"));
  }
  // Stages come after the missions, so an award that shares its id with a mission achievement
  // keeps the mission's title. Stages without an award add nothing.
  for (const StageRow& stage : StageTable::Rows())
    if (stage.perfectAward) Add(achievements, stage.perfectAward, Str("Perfect run: ", stage.title));
  service.describe(std::move(achievements), std::move(leaderboards));
}

} // namespace

void GameServicesManager::Awake() {
  const ServiceSettings& settings = ServiceSettings::Current();
  GameService& service = Social();
  // Tells the service which of its ids belongs to each name the game uses. Achievements and
  // leaderboards go through the same alias() call.
  for (const auto& [name, id] : settings.achievementIds)
    service.alias(name, id);
  for (const auto& [name, id] : settings.leaderboardIds)
    service.alias(name, id);
  DescribeCatalogue(service);
}

void GameServicesManager::Start() {
  if (!ServiceSettings::Current().autoInitialize) return;
  // Compares the exact scene name, so renaming that scene ends the automatic sign-in without any
  // error.
  if (SceneManager::activeSceneName() != "MainMenu") return;
  StartCoroutine(AutoInitialize(), "AutoInitialize");
}

Routine GameServicesManager::AutoInitialize() {
  // The setting and the scene were checked before this wait and are not checked again after it.
  co_await WaitForSeconds{ServiceSettings::Current().initializeDelay};
  // Counts the request, not its success: it goes up before the service is asked.
  ++autoInitializations;
  Social().authenticate();
}
