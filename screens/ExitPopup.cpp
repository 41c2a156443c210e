/*
 * Answers the popup's buttons by exact, case-sensitive name: Yes quits, while No plays the click,
 * switches the main menu off and on and records it as the current screen.
 */
#include "screens/ExitPopup.h"

#include "platform/core/Log.h"
#include "platform/core/Runtime.h"
#include "play/SoundManager.h"
#include "screens/MainMenu.h"
#include "screens/MenuScreenTracker.h"

using namespace tl;

TL_OPS_BEGIN(ExitPopup, Component)
TL_OP_TEXT(OnButtonClick)
TL_OPS_END()

void ExitPopup::OnButtonClick(const std::string& ButtonName) {
  if (ButtonName == "Yes") {
    Log::Info("Quit");
    Runtime::Current().Quit();
  } else if (ButtonName == "No") {
    if (SoundManager::Static) SoundManager::Static->playSoundFromName("Click");
    if (MainMenu* menu = mainMenuScript.get()) {
      menu->SetActiveFalseBasic();
      menu->SetActiveTrueBasic();
    }
    // Set even when mainMenuScript resolves to no menu.
    MenuScreenTracker::currentScreen = MenuScreen::mainmenu;
  }
}
