/*
 * Answers the popup's "ok" by hiding the popup's group, showing the in-app store's and setting the
 * shared screen state, so that the back key then acts for the store.
 */
#include "screens/InsufficientCoinsPopup.h"

#include "play/SoundManager.h"
#include "screens/MainMenu.h"
#include "screens/MenuScreenTracker.h"

using namespace tl;

TL_OPS_BEGIN(InsufficientCoinsPopup, Component)
TL_OP_TEXT(OnButtonClick)
TL_OPS_END()

void InsufficientCoinsPopup::OnButtonClick(const std::string& ButtonName) {
  if (ButtonName != "ok") return;
  if (SoundManager::Static) SoundManager::Static->playSoundFromName("Click");
  SetShown(UnsufficentCoinsForPlayerselectionMenu, false);
  SetShown(InAppMenuParent, true);
  MenuScreenTracker::currentScreen = MenuScreen::InnAppmenu;
}
