/*
 * Clears the run's diamond count when enabled, then records the chosen stage and books StartGame
 * by name 0.3 s later.
 */
#include "screens/GameplayLoader.h"

#include "data/MainData.h"
#include "data/SelectedStage.h"
#include "platform/core/Runtime.h"
#include "screens/MenuScreenTracker.h"
#include "services/AdvertisingManager.h"

using namespace tl;

TL_OPS_BEGIN(GameplayLoader, Component)
TL_OP(StartGame)
TL_OPS_END()

void GameplayLoader::OnEnable() { MainData::tmpInGameDiamondCount = 0; }

void GameplayLoader::Start() {
  MenuScreenTracker::currentScreen = MenuScreen::Loading;
  MainData::saveStageNumInStageSelection = SelectedStage::PlayerIndex;
  orvantaObj = FindWithTag("Orvanta");
  if (orvantaObj)
    if (auto* ads = orvantaObj->GetComponent<AdvertisingManager>()) ads->StartAutoLoading();
  Invoke("StartGame", 0.3f);
}

void GameplayLoader::StartGame() {
  // The flag turns repeated calls into no-ops, so the play scene is requested once per loader.
  if (!justOnce) SceneManager::LoadSceneAsync("gameplay");
  justOnce = true;
}
