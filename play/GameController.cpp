/*
 * Starts and stops a run and keeps the ground going ahead of the player. A routine begun in Start
 * watches the player's z and calls placeGroundPiece, which takes a switched-off piece from World1
 * and moves it to the next slot. The piece's GroundDestroyer later switches it off, which makes it
 * drawable again. The class-wide isStopCreateNewWay gates the routine, but not a direct
 * CreateNewWay call.
 */
#include "play/GameController.h"

#include <cstddef>

#include "data/MainData.h"
#include "data/StoredKeys.h"
#include "platform/core/Log.h"
#include "platform/core/StaticReset.h"
#include "platform/core/Time.h"
#include "platform/render/Render.h"
#include "platform/services/Random.h"
#include "platform/services/Settings.h"
#include "play/GroundDestroyer.h"
#include "play/ObstacleGenerator.h"
#include "play/PlayerController.h"
#include "play/SoundManager.h"
#include "screens/TutorialController.h"

using namespace tl;

TL_OPS_BEGIN(GameController, Component)
TL_OP(ON_GAME_Start)
TL_OP(ON_GAME_Start_Continue)
TL_OP(ONGameEnd)
TL_OP(ClickSplitBtn)
TL_OP(DestroyStartingWorld)
TL_OP(DeActiveHitEffect)
TL_OP(CreateNewWay)
TL_OPS_END()

TL_STATIC_RESET(GameController) {
  GameController::isStopCreateNewWay = true;
  GameController::distancePositionZ = 20;
}

void GameController::Awake() {
  // With a stored value of 1 or more the tutorial is switched off and the run starts at once;
  // otherwise another caller has to start it.
  if (stored::tutorials.get() >= 1) {
    if (tutorials) tutorials->setEnabled(false);
    ON_GAME_Start();
  }
}

void GameController::OnEnable() {
  const int graphics = MainData::graphicOnOff();
  if (!postProcessing) return;
  if (graphics == 0)
    postProcessing->setEnabled(true);
  else if (graphics == 1)
    postProcessing->setEnabled(false);
}

void GameController::Start() {
  playerTransform = player ? &player->transform() : nullptr;
  lastPlayerPosition = playerTransform ? playerTransform->position().z : 0.0f;
  StartCoroutine(NewWayRoutine(), "NewWayRoutine");
}

void GameController::ON_GAME_Start() {
  // The tutorial, the start countdown and this controller's wake step may each start the
  // run; a second spawn chain would double the beat, so only the first call counts.
  if (runStarted_) {
    Log::Debug("GameController: the run has already started");
    return;
  }
  runStarted_ = true;
  // The flag is class-wide, so an earlier ONGameEnd may have left it false.
  isStopCreateNewWay = true;
  if (obstacleGen) obstacleGen->CreateNewObstacle();
}

void GameController::ON_GAME_Start_Continue() { isStopCreateNewWay = true; }

void GameController::ONGameEnd() {
  if (SoundManager* sound = SoundManager::Static.get()) {
    sound->playSoundFromName("GameOver");
    sound->StopBgSound();
  }
  isStopCreateNewWay = false;
}

void GameController::ClickSplitBtn() {
  if (playerScript) playerScript->ChangeCubeState();
}

void GameController::DestroyStartingWorld() {
  if (StartingWorldGroup) Destroy(*StartingWorldGroup);
}

void GameController::DeActiveHitEffect() {
  if (!potHitEffect.empty() && potHitEffect.front()) potHitEffect.front()->SetActive(false);
}

void GameController::CreateNewWay() { placeGroundPiece(); }

bool GameController::placeGroundPiece() {
  const int count = static_cast<int>(World1.size());
  // An empty pool counts as placed, so the routine moves its mark on instead of trying again at
  // every step.
  if (count == 0) return true;
  // The draw never gives the list's last piece (a single piece is drawn all the same).
  const int drawable = count > 1 ? count - 1 : 1;
  auto isFree = [&](int i) {
    const GameObject* piece = World1[static_cast<std::size_t>(i)].get();
    return piece && !piece->activeSelf();
  };
  // This scan must come before the random draw below, whose loop would never end with no free
  // piece.
  bool anyFree = false;
  for (int i = 0; i < drawable && !anyFree; ++i)
    anyFree = isFree(i);
  if (!anyFree) return false;

  // With the defaults, index 3 gives z = 90 and the next placement 120. It is set only once a
  // piece is known to be free, because the routine measures its lead from this position.
  lastObjPosition = Vec3(0.0f, 0.0f, NewWayDistance * static_cast<float>(newWay_Index));
  do {
    selectedGroundIndex = Random::Range(0, count - 1);
  } while (!isFree(selectedGroundIndex));
  GameObject& piece = *World1[static_cast<std::size_t>(selectedGroundIndex)];
  piece.SetActive(true);
  piece.transform().setPosition(lastObjPosition);
  // Arms the piece's own switch-off. Without the flag CheckStatus leaves the piece on and it never
  // becomes free again.
  if (static_cast<std::size_t>(selectedGroundIndex) < groundDestroyerScript.size())
    if (GroundDestroyer* d = groundDestroyerScript[static_cast<std::size_t>(selectedGroundIndex)].get())
      d->canBeDestroyed = true;
  ++newWay_Index;
  return true;
}

Routine GameController::NewWayRoutine() {
  for (;;) {
    if (player && playerTransform) {
      const float pz = playerTransform->position().z;
      // Slots are 30 apart but 20 units of travel allow a placement, so the lead grows until the
      // 70 limit holds it back. For example, with the last piece at 180 and the player at 101 the
      // lead is 79, and placement waits until the player passes 110.
      if (pz - lastPlayerPosition > distancePositionZ && lastObjPosition.z - pz < 70.0f &&
          isStopCreateNewWay) {
        // The mark moves only on success, so a full pool is tried again at the next step.
        if (placeGroundPiece()) lastPlayerPosition = pz;
      }
    }
    const float wait = 0.4f * Time::deltaTime();
    co_await WaitForSeconds{wait};
  }
}
