#include "play/GameController.h"

#include "platform/StaticReset.h"
#include "play/SoundManager.h"

using namespace tl;

TL_OPS_BEGIN(GameController, Component)
TL_OP(ON_GAME_Start_Continue)
TL_OP(ONGameEnd)
TL_OPS_END()

TL_STATIC_RESET(GameController) { GameController::isStopCreateNewWay = true; }

void GameController::ON_GAME_Start_Continue() { isStopCreateNewWay = true; }

void GameController::ONGameEnd() {
  if (SoundManager* sound = SoundManager::Static.get()) {
    sound->playSoundFromName("GameOver");
    sound->StopBgSound();
  }
  isStopCreateNewWay = false;
}
