#include "screens/TutorialController.h"

#include "data/StoredKeys.h"
#include "platform/core/Time.h"
#include "platform/services/Settings.h"
#include "play/GameController.h"

TL_OPS_BEGIN(TutorialController, tl::Component)
TL_OP(ActivateCountDown)
TL_OPS_END()

void TutorialController::Start() { ActivateCountDown(); }

void TutorialController::ActivateCountDown() {
  stored::tutorials.set(stored::tutorials.get() + 1);
  tl::Time::setTimeScale(1);
  if (GCScript) GCScript->ON_GAME_Start();
}
