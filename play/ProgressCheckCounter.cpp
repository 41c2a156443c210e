/*
 * Adds one to a class-wide count at each trigger contact with a checkpoint, and puts the player in
 * the EndPoint state once the count reaches the current course length; Awake starts the count at
 * zero.
 */
#include "play/ProgressCheckCounter.h"

#include "platform/core/StaticReset.h"
#include "platform/physics/Physics.h"
#include "play/ObstacleOrderByIndex.h"
#include "play/PlayerController.h"

using namespace tl;

TL_STATIC_RESET(ProgressCheckCounter) { ProgressCheckCounter::progressCount = 0; }

void ProgressCheckCounter::Awake() { progressCount = 0; }

void ProgressCheckCounter::OnTriggerEnter(Collider& other) {
  if (!other.CompareTag(progressCheckTag)) return;
  ++progressCount;
  if (progressCount >= ObstacleOrderByIndex::currentInGameProgressLength && playerScript)
    playerScript->CurrentState = PlayerState::EndPoint;
}
