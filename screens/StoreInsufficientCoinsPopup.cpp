/*
 * On "Ok" it plays the click, fires "Main" on the cube animator, swaps the popup for the store and
 * records the store as the current screen, so the tracker agrees with what is shown.
 */
#include "screens/StoreInsufficientCoinsPopup.h"

#include "platform/animation/Animation.h"
#include "play/SoundManager.h"
#include "screens/MainMenu.h"
#include "screens/MenuScreenTracker.h"

using namespace tl;

TL_OPS_BEGIN(StoreInsufficientCoinsPopup, Component)
TL_OP_TEXT(OnButtonClick)
TL_OPS_END()

void StoreInsufficientCoinsPopup::OnButtonClick(const std::string& ButtonName) {
  if (ButtonName != "Ok") return;
  if (SoundManager::Static) SoundManager::Static->playSoundFromName("Click");
  if (cubeObjAnim) cubeObjAnim->SetTrigger("Main");
  SetShown(InAppMenuParent, true);
  SetShown(UnsufficentMenu, false);
  MenuScreenTracker::currentScreen = MenuScreen::InnAppmenu;
}
