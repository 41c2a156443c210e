#pragma once
// The stage-selection screen of the menu. Its selected stage index is read by every
// per-stage record, the course tables and the stage's dressing.
#include <string>

#include "platform/Handle.h"
#include "platform/Object.h"

class MainMenu;

class PlayerSelection : public tl::Component {
public:
  TL_OPS()

  // The selected stage, 0 to 9; kept across scene loads.
  static inline int PlayerIndex = 0;
  // Cleared by "Back": until the next pointer release, "next" returns to the saved stage.
  static inline bool isEnterByPlayBtn = false;

  tl::Handle<MainMenu> mainMenuScript;

  // The screen's buttons by name; unknown names do nothing.
  void OnButtonClick(std::string ButtonName);
  // Refreshes the stage card for PlayerIndex.
  void showcarINFO();
};
