#include "screens/TutorialBackKey.h"

#include "platform/core/Input.h"
#include "screens/BackKeyPause.h"
#include "screens/IngameUIControl.h"
#include "screens/TutorialController.h"

using namespace tl;

// The pause button goes with the back key's pause: a pause in the tutorial would resume
// it at full speed, and the tutorial has its own way out.
void TutorialBackKey::Start() {
  if (updateForResume) {
    updateForResume->setEnabled(false);
    if (IngameUIControl* ui = updateForResume->ingameUiControl.get()) ui->SetDeactivePauseMenu();
  }
  holdsPause_ = true;
}

void TutorialBackKey::Update() {
  if (!Input::GetBackKeyUp() || !tutorial || tutorial->runStarted()) return;
  if (!oneMoreClick) {
    oneMoreClick = true;
    tutorial->PopUpSummit();
    return;
  }
  oneMoreClick = false;
  if (updateForResume) updateForResume->setEnabled(true);
  tutorial->SkipTutorial();
}

void TutorialBackKey::OnDisable() {
  // The run has started (or the scene goes): the back key pauses the run again.
  if (holdsPause_ && updateForResume) {
    updateForResume->setEnabled(true);
    if (IngameUIControl* ui = updateForResume->ingameUiControl.get()) ui->SetActivePauseMenu();
  }
  holdsPause_ = false;
}
