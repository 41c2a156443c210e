#include "services/GameServicesManager.h"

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

void GameServicesManager::Awake() {
  const ServiceSettings& settings = ServiceSettings::Current();
  GameService& service = Social();
  for (const auto& [name, id] : settings.achievementIds)
    service.alias(name, id);
  for (const auto& [name, id] : settings.leaderboardIds)
    service.alias(name, id);
}

void GameServicesManager::Start() {
  if (!ServiceSettings::Current().autoInitialize) return;
  if (SceneManager::activeSceneName() != "MainMenu") return;
  StartCoroutine(AutoInitialize(), "AutoInitialize");
}

Routine GameServicesManager::AutoInitialize() {
  co_await WaitForSeconds{ServiceSettings::Current().initializeDelay};
  ++autoInitializations;
  Social().authenticate();
}
