#pragma once
// Keeps the menu's screen state and turns the device back key into the action of the
// screen on show.
#include "platform/core/Handle.h"
#include "platform/core/Object.h"
#include "screens/MenuScreen.h"

class MainMenu;
class ExitPopup;
class PlayerSelection;
class CreditsPanel;

class MenuScreenTracker : public tl::Component {
public:
  TL_OPS()

  // Class-wide, so it holds across scene loads; the menu scene's start puts it back.
  static inline MenuScreen currentScreen = MenuScreen::mainmenu;

  tl::Handle<MainMenu> mainMenuScript;
  tl::Handle<ExitPopup> exitPopupScript;
  tl::Handle<PlayerSelection> playerSelectionScript;
  tl::Handle<CreditsPanel> creditsPanelScript;

  void Start() override;
  void Update() override;

  // Back to the main-menu face from any panel.
  void CommonAct();
};
