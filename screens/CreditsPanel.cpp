/*
 * Swaps the credits and the main menu: enabling marks the credits as the current screen, and
 * "Back" hides them and shows the four menu groups again.
 */
#include "screens/CreditsPanel.h"

#include "platform/animation/Animation.h"
#include "play/SoundManager.h"
#include "screens/MainMenu.h"
#include "screens/MenuScreenTracker.h"

using namespace tl;

TL_OPS_BEGIN(CreditsPanel, Component)
TL_OP_TEXT(OnButtonClick)
TL_OPS_END()

void CreditsPanel::OnEnable() { MenuScreenTracker::currentScreen = MenuScreen::CredtsMenu; }

void CreditsPanel::OnButtonClick(const std::string& ButtonName) {
  if (ButtonName != "Back") return;
  if (SoundManager::Static) SoundManager::Static->playSoundFromName("Click");
  if (cubeObjAnim) cubeObjAnim->SetTrigger("Main");
  SetShown(CreditsMenuParent, false);
  SetShown(MainMenuParent, true);
  SetShown(TitleParent, true);
  SetShown(PlayParent, true);
  SetShown(ExitBtnParent, true);
  // Written last, so it stands even if showing a group above changes the current screen.
  MenuScreenTracker::currentScreen = MenuScreen::mainmenu;
}
