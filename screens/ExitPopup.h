#pragma once
// Asks before the game quits.
#include <string>

#include "platform/core/Handle.h"
#include "platform/core/Object.h"

class MainMenu;

class ExitPopup : public tl::Component {
public:
  TL_OPS()

  tl::Handle<MainMenu> mainMenuScript;

  // "Yes" quits; "No" goes back to the main menu.
  void OnButtonClick(const std::string& ButtonName);
};
