/*
 * Drives the course as a chain of timed steps: a first delay, then one step per beat until the
 * loop is stopped by name. Each step copies the next row into the class-wide slot, switches on the
 * next pooled group so that it builds itself from that row, and moves the group ahead. Two cursors
 * go round the same pool, one switching groups on and one switching them off five steps behind.
 * The row tables and the distance come from ObstacleOrderByIndex, which must have been enabled
 * before the first step.
 */
#include "play/ObstacleGenerator.h"

#include <cstddef>

#include "data/SelectedStage.h"
#include "platform/core/StaticReset.h"
#include "play/ObjectGroupCreator.h"
#include "play/ObstacleOrderByIndex.h"
#include "play/PlayerController.h"
#include "play/ProgressCheckCounter.h"
#include "play/SoundManager.h"
#include "screens/GameEndMenu.h"

using namespace tl;

// The chain is started and stopped by name, so both routine names here must match the strings held
// in the header.
TL_OPS_BEGIN(ObstacleGenerator, Component)
TL_OP(CreateNewObstacle)
TL_OP(StopCreateNewObstacle)
TL_OP(SetActiveFalseAllObstacle)
TL_OP(ContinueGenerateObstacle)
TL_ROUTINE(WaitingForObstacle)
TL_ROUTINE(CreateNewObstacleCoroutine)
TL_OPS_END()

TL_STATIC_RESET(ObstacleGenerator) {
  ObstacleGenerator::Static.reset();
  ObstacleGenerator::presentBlockOrder = BlockOrder();
  ObstacleGenerator::presentBlockOrderAdd = Vec3(0.0f);
  ObstacleGenerator::ObjCount = 0;
  ObstacleGenerator::ObjSetActiveNum = 0;
  ObstacleGenerator::ObjNumDeactiveCount = 0;
  ObstacleGenerator::countForDeactiveNum = 0;
  ObstacleGenerator::invokeStartTime = 0;
  ObstacleGenerator::invokeRepeatTime = 0;
}

namespace {} // namespace

void ObstacleGenerator::Awake() { Static = Handle<ObstacleGenerator>(this); }

void ObstacleGenerator::OnEnable() {
  transform().setPosition(Vec3(0.0f));
  GameEndMenu::isOverGenerate = false;
  // These counters are class-wide and outlive the scene, so without this a new run would go on
  // from the row and pool position of the last one.
  ObjCount = 0;
  ObjSetActiveNum = 0;
  ObjNumDeactiveCount = 0;
  countForDeactiveNum = 0;

  // An index that names no stage runs the first stage's course, so it takes that beat too
  // rather than running a chain with no beat at all.
  const StageRow& stage = SelectedStage::Row();
  obstaclesGroup = obstaclesGroupPlayerIndex00;
  // This is a last index, not a count: eight groups give 7, and an empty pool gives -1, so the
  // clearing loop does not run.
  obstaclesGroupLength = static_cast<int>(obstaclesGroup.size()) - 1;
  invokeStartTime = stage.beatStart;
  invokeRepeatTime = stage.beatRepeat;

  // Raised only once the pool and both times are set, because the chain reads them. A held request
  // is cleared before it is started, so it runs once.
  setUp_ = true;
  if (startPending_) {
    startPending_ = false;
    StartCoroutine(waitingForObstacleString);
  }
}

void ObstacleGenerator::CreateNewObstacle() {
  if (!setUp_) {
    // A flag, not a counter: several early calls still start one chain.
    startPending_ = true;
    return;
  }
  StartCoroutine(waitingForObstacleString);
}

void ObstacleGenerator::StopCreateNewObstacle() {
  StopCoroutine(createNewObstacleString);
  if (SoundManager* sound = SoundManager::Static.get()) sound->StopBgSound();
}

void ObstacleGenerator::SetActiveFalseAllObstacle() {
  for (int i = 0; i <= obstaclesGroupLength; ++i) {
    if (static_cast<std::size_t>(i) < ObjectgroupCreatorScript.size())
      if (ObjectGroupCreator* placer = ObjectgroupCreatorScript[static_cast<std::size_t>(i)].get())
        placer->setDeactiveAll();
    if (GameObject* g = group(i)) g->SetActive(false);
  }
  // Both cursors go back to 0 together with the step count, so the next five steps again switch
  // nothing off.
  ObjSetActiveNum = 0;
  countForDeactiveNum = 0;
  ObjNumDeactiveCount = 0;
}

void ObstacleGenerator::ContinueGenerateObstacle() {
  // ObjCount runs ahead of the player by the rows already placed. With 12 placed and progressCount
  // at 8, rows 8 to 11 are placed again.
  ObjCount = ProgressCheckCounter::progressCount;
  StartCoroutine(waitingForObstacleString);
  if (SoundManager* sound = SoundManager::Static.get()) sound->StartBgSound();
}

Routine ObstacleGenerator::WaitingForObstacle() {
  const float delay = invokeStartTime;
  co_await WaitForSeconds{delay};
  StartCoroutine(createNewObstacleString);
}

// One step per beat. The chain keeps to one routine rather than starting a fresh one each
// beat, so a running stage allocates nothing; stopping it by name still stops it mid-wait.
Routine ObstacleGenerator::CreateNewObstacleCoroutine() {
  for (;;) {
    step();
    const float beat = invokeRepeatTime;
    co_await WaitForSeconds{beat};
  }
}

// Steps 1 to 5 only place groups 0 to 4; step 6 places group 5 and then switches off group 0. The
// pool therefore needs at least six groups: with five, step 6 would place group 0 and switch it
// off at once.
void ObstacleGenerator::step() {
  ++countForDeactiveNum;
  if (ObjCount < ObstacleOrderByIndex::currentInGameProgressLength) {
    // The row goes in before the group is switched on: its placer reads it at once.
    const auto& rows = ObstacleOrderByIndex::blockOrderByPlayerIndex;
    if (static_cast<std::size_t>(ObjCount) < rows.size())
      presentBlockOrder = rows[static_cast<std::size_t>(ObjCount)];
    if (GameObject* g = group(ObjSetActiveNum)) {
      g->SetActive(true);
      const float ahead = obstacleOrderByIndexScript ? obstacleOrderByIndexScript->DistanceFromPlayer : 0.0f;
      // Measured from this object's own z at the time of the step. The pieces are children of the
      // group, so they move with it.
      g->transform().setPosition(Vec3(0.0f, 0.0f, transform().position().z + ahead));
    }
  }
  ++ObjCount;
  // With 40 rows the limit is 44, so steps 41 to 44 place nothing and the 44th ends the stage. The
  // loop does not stop here, so each later step sets EndPoint again.
  if (ObjCount >= ObstacleOrderByIndex::currentInGameProgressLengthSecond) {
    if (playerScript) playerScript->CurrentState = PlayerState::EndPoint;
    GameEndMenu::isOverGenerate = true;
  }
  ++ObjSetActiveNum;
  if (countForDeactiveNum > 5) {
    if (static_cast<std::size_t>(ObjNumDeactiveCount) < ObjectgroupCreatorScript.size())
      if (ObjectGroupCreator* placer =
              ObjectgroupCreatorScript[static_cast<std::size_t>(ObjNumDeactiveCount)].get())
        placer->setDeactiveAll();
    if (GameObject* g = group(ObjNumDeactiveCount)) g->SetActive(false);
    ++ObjNumDeactiveCount;
    if (ObjNumDeactiveCount > obstaclesGroupLength) ObjNumDeactiveCount = 0;
  }
  if (ObjSetActiveNum > obstaclesGroupLength) ObjSetActiveNum = 0;
}

// Gives null for an index outside the pool as well as for an empty handle, so callers test only
// the pointer.
GameObject* ObstacleGenerator::group(int index) const {
  if (index < 0 || static_cast<std::size_t>(index) >= obstaclesGroup.size()) return nullptr;
  return obstaclesGroup[static_cast<std::size_t>(index)].get();
}
