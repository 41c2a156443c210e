/*
 * Each buy button raises its own static flag and then hands over to the purchase handler; while
 * the flag is up, further taps only make the click sound. "Back" hides the store, shows the main
 * menu's groups again and updates the screen tracker.
 */
#include "screens/StorePanel.h"

#include "platform/core/StaticReset.h"
#include "play/SoundManager.h"
#include "screens/MainMenu.h"
#include "screens/MenuScreenTracker.h"
#include "services/InAppHandler.h"

using namespace tl;

TL_OPS_BEGIN(StorePanel, Component)
TL_OP_TEXT(OnButtonClicked)
TL_OPS_END()

TL_STATIC_RESET(StorePanel) {
  StorePanel::isInAppClick01 = false;
  StorePanel::isInAppClick02 = false;
}

namespace {
void Click() {
  if (SoundManager::Static) SoundManager::Static->playSoundFromName("Click");
}
} // namespace

void StorePanel::OnEnable() {
  isInAppClick01 = false;
  isInAppClick02 = false;
}

void StorePanel::OnButtonClicked(const std::string& ButtonName) {
  if (ButtonName == "Buy1") {
    Click();
    if (isInAppClick01) return;
    // Raised before the call, so a handler that clears the flag during the call is not overwritten
    // afterwards.
    isInAppClick01 = true;
    if (inAppHandlerScript) inAppHandlerScript->PurchaseDiamondPack();
  } else if (ButtonName == "Buy2") {
    Click();
    if (isInAppClick02) return;
    isInAppClick02 = true;
    if (inAppHandlerScript) inAppHandlerScript->PurchaseHeartPack();
  } else if (ButtonName == "Back") {
    Click();
    MainMenu* menu = mainMenuScript.get();
    // Without a menu nothing is switched, and the tracker keeps its screen too.
    if (!menu) return;
    SetShown(menu->StoreMunuParent, false);
    for (const auto* group : {&menu->CubeObjParent, &menu->MainMenuParent, &menu->TitleParent,
                              &menu->PlayParent, &menu->exitBtnParent})
      SetShown(*group, true);
    MenuScreenTracker::currentScreen = MenuScreen::mainmenu;
  }
}
