#include "play/ObstacleGenerator.h"

#include "platform/StaticReset.h"
#include "play/ProgressCheckCounter.h"
#include "play/SoundManager.h"

using namespace tl;

TL_OPS_BEGIN(ObstacleGenerator, Component)
TL_OP(StopCreateNewObstacle)
TL_OP(SetActiveFalseAllObstacle)
TL_OP(ContinueGenerateObstacle)
TL_OPS_END()

TL_STATIC_RESET(ObstacleGenerator) {
  ObstacleGenerator::Static.reset();
  ObstacleGenerator::ObjCount = 0;
}

void ObstacleGenerator::Awake() { Static = this; }

void ObstacleGenerator::OnEnable() { ObjCount = 0; }

void ObstacleGenerator::StopCreateNewObstacle() {
  if (SoundManager* sound = SoundManager::Static.get()) sound->StopBgSound();
}

void ObstacleGenerator::SetActiveFalseAllObstacle() {}

void ObstacleGenerator::ContinueGenerateObstacle() {
  ObjCount = ProgressCheckCounter::progressCount;
  if (SoundManager* sound = SoundManager::Static.get()) sound->StartBgSound();
}
