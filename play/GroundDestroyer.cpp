#include "play/GroundDestroyer.h"

#include "play/PlayerController.h"

using namespace tl;

TL_OPS_BEGIN(GroundDestroyer, Component)
TL_OP(CheckStatus)
TL_OPS_END()

void GroundDestroyer::Start() {
  thisTrans = &transform();
  InvokeRepeating("CheckStatus", 2.0f, 1.0f);
}

void GroundDestroyer::CheckStatus() {
  if (!canBeDestroyed || !thisTrans) return;
  // Pieces sit under a parent at the origin, so their local z is their world z.
  if (PlayerController::thisPosition.z > thisTrans->localPosition().z + 20.0f) {
    gameObject().SetActive(false);
    canBeDestroyed = false;
  }
}
