#include "screens/TutorialBackKey.h"

#include "platform/core/Input.h"
#include "screens/BackKeyPause.h"
#include "screens/TutorialController.h"

using namespace tl;

void TutorialBackKey::Start() {
  if (updateForResume) updateForResume->setEnabled(false);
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
  if (holdsPause_ && updateForResume) updateForResume->setEnabled(true);
  holdsPause_ = false;
}
