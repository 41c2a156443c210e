#pragma once
// The menu's store: the diamond pack ("Buy1") and the heart pack ("Buy2"), each guarded
// against a second tap while its purchase is under way. The purchase glue (InAppHandler)
// buys, grants and frees the guards.
#include <string>

#include "platform/core/Handle.h"
#include "platform/core/Object.h"

class InAppHandler;
class MainMenu;

class StorePanel : public tl::Component {
public:
  TL_OPS()

  // A purchase of the diamond pack / of the heart pack is under way.
  static inline bool isInAppClick01 = false;
  static inline bool isInAppClick02 = false;

  tl::Handle<InAppHandler> inAppHandlerScript;
  tl::Handle<MainMenu> mainMenuScript;

  // Opening the store frees both packs, even if a purchase is still out.
  void OnEnable() override;
  // "Buy1", "Buy2", "Back"; anything else does nothing.
  void OnButtonClicked(const std::string& ButtonName);
};
