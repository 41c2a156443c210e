#include "screens/IngameUIControl.h"

#include <cstdio>

#include "data/MainData.h"
#include "data/SelectedStage.h"
#include "platform/audio/Audio.h"
#include "platform/core/StaticReset.h"
#include "platform/services/Services.h"
#include "play/ObstacleOrderByIndex.h"
#include "play/PlayerCamera.h"
#include "play/PlayerController.h"
#include "play/SoundManager.h"

using namespace tl;

TL_OPS_BEGIN(IngameUIControl, Component)
TL_OP(GameEnd)
TL_OP(ContinueScreen)
TL_OP(OnRespwan)
TL_OP(Diamonds_IngameCount)
TL_OP(ShowStageClearParent)
TL_OP(HideStageClearParent)
TL_OP(SetActivePauseMenu)
TL_OP(SetDeactivePauseMenu)
TL_OPS_END()

TL_STATIC_RESET(IngameUIControl) {
  IngameUIControl::Static.reset();
  IngameUIControl::isRespwanAvailable = true;
}

namespace {
void Show(const Handle<GameObject>& o, bool on) {
  if (o) o->SetActive(on);
}
} // namespace

void IngameUIControl::Awake() {
  if (Static && Static.get() != this) {
    Destroy(gameObject());
    return;
  }
  Static = this;
}

void IngameUIControl::OnEnable() {
  isGameEnd = false;
  isWatchedRewordAd = false;
  isRespwanAvailable = true;
  Diamonds_IngameCount();
}

void IngameUIControl::Start() {
  Show(GameEndMenuParent, false);
  Show(continueScreen, false);
  isWatchedRewordAd = false;
  Static = this;
}

void IngameUIControl::GameEnd() {
  Show(HUD, false);
  Show(continueScreen, false);
  Show(GameEndMenuParent, true);
}

void IngameUIControl::ContinueScreen() {
  if (PlayerCamera::Static) PlayerCamera::Static->currentCam = CameraMode::openUI;
  isGameEnd = true;
  // The continue ad is only offered on a local network, and only once per run.
  if (DeviceServices().reachability() == NetworkReachability::ReachableViaLocalAreaNetwork &&
      isRespwanAvailable) {
    Show(continueScreen, true);
    return;
  }
  GameEnd();
}

void IngameUIControl::OnRespwan() {
  // Until the continue ad's completion flag exists, an open continue decision stands in
  // for it: no respawn without a death waiting for one.
  if (!isGameEnd || !isRespwanAvailable) return;
  isRespwanAvailable = false;
  if (SoundManager::Static && SoundManager::Static->bgSound) SoundManager::Static->bgSound->Play();
  Show(continueScreen, false);
  isGameEnd = false;
  if (playerController) playerController->RespwanPlayer();
  if (PlayerCamera::Static) PlayerCamera::Static->currentCam = CameraMode::NormalCam;
  Show(HUD, true);
}

void IngameUIControl::Diamonds_IngameCount() {
  const int stage = SelectedStage::PlayerIndex;
  const int all = StageTable::Find(stage)
                      ? ObstacleOrderByIndex::inGameAllDiamondLength[static_cast<std::size_t>(stage)]
                      : 0;
  std::snprintf(diamondsText_, sizeof diamondsText_, "%03d/%03d", MainData::tmpInGameDiamondCount, all);
}

void IngameUIControl::ShowStageClearParent() { Show(stageClearParent, true); }
void IngameUIControl::HideStageClearParent() { Show(stageClearParent, false); }
void IngameUIControl::SetActivePauseMenu() { Show(pauseParent, true); }
void IngameUIControl::SetDeactivePauseMenu() { Show(pauseParent, false); }
