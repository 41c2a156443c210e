/*
 * Passes a back press to the screen on show. currentScreen is one value for the whole menu: panels
 * write it as they open and close, and Update reads it to pick a panel's own handler or CommonAct.
 * Start resets it and lays out the face.
 */
#include "screens/MenuScreenTracker.h"

#include "platform/core/Input.h"
#include "platform/core/StaticReset.h"
#include "play/SoundManager.h"
#include "screens/CreditsPanel.h"
#include "screens/ExitPopup.h"
#include "screens/MainMenu.h"
#include "screens/PlayerSelection.h"

using namespace tl;

TL_OPS_BEGIN(MenuScreenTracker, Component)
TL_OP(CommonAct)
TL_OPS_END()

TL_STATIC_RESET(MenuScreenTracker) { MenuScreenTracker::currentScreen = MenuScreen::mainmenu; }

void MenuScreenTracker::Start() {
  currentScreen = MenuScreen::mainmenu;
  MainMenu* menu = mainMenuScript.get();
  if (!menu) return;
  menu->SetActiveFalseBasic();
  // Shows the same five groups as SetActiveTrueBasic, but without sending the cube its "Main"
  // trigger.
  SetShown(menu->CubeObjParent, true);
  SetShown(menu->MainMenuParent, true);
  SetShown(menu->TitleParent, true);
  SetShown(menu->PlayParent, true);
  SetShown(menu->exitBtnParent, true);
}

void MenuScreenTracker::Update() {
  if (!Input::GetBackKeyDown()) return;
  switch (currentScreen) {
  case MenuScreen::mainmenu:
    if (SoundManager::Static) SoundManager::Static->playSoundFromName("Click");
    if (mainMenuScript) mainMenuScript->OnButtunClick("Exit");
    break;
  // Back on the face opens the exit popup and sets this state, so a second press answers the popup
  // with "Yes".
  case MenuScreen::ExitBtn:
    if (exitPopupScript) exitPopupScript->OnButtonClick("Yes");
    break;
  case MenuScreen::playerSelectionMenu:
    if (playerSelectionScript) playerSelectionScript->OnButtonClick("Back");
    break;
  case MenuScreen::StoreMenu:
  case MenuScreen::InnAppmenu:
  case MenuScreen::Missions:
  case MenuScreen::NetworkError:
  case MenuScreen::WaitForHeart:
  case MenuScreen::Option: CommonAct(); break;
  case MenuScreen::CredtsMenu:
    if (creditsPanelScript) creditsPanelScript->OnButtonClick("Back");
    break;
  // The key does nothing in these states. With no default label, a compiler can warn when a new
  // state is not handled here.
  case MenuScreen::ControlselectionMenu:
  case MenuScreen::ByPopupMenu:
  case MenuScreen::LevelSelectionMenu:
  case MenuScreen::BuyStage:
  case MenuScreen::Loading: break;
  }
}

void MenuScreenTracker::CommonAct() {
  if (MainMenu* menu = mainMenuScript.get()) {
    menu->SetActiveFalseBasic();
    menu->SetActiveTrueBasic();
    SetShown(menu->PlayerSelectionmenuParent, false);
  }
  currentScreen = MenuScreen::mainmenu;
}
