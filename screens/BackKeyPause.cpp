/*
 * Turns a released back key into a "Resume" or "Pause" click; zero time scale means paused and is
 * tested first, whatever the cube's state.
 */
#include "screens/BackKeyPause.h"

#include "platform/core/Input.h"
#include "platform/core/Time.h"
#include "play/PlayerController.h"
#include "screens/IngameUIControl.h"

using namespace tl;

void BackKeyPause::Update() {
  if (!Input::GetBackKeyUp() || !ingameUiControl) return;
  if (Time::timeScale() == 0.0f) {
    ingameUiControl->OnButtonClick("Resume");
  } else if (playerController && playerController->CurrentState == PlayerState::PlayerAlive) {
    ingameUiControl->OnButtonClick("Pause");
  }
}
