#pragma once
// "Not enough diamonds" on the stage selection: its "ok" leads into the in-app store.
#include <string>

#include "platform/core/Handle.h"
#include "platform/core/Object.h"

class InsufficientCoinsPopup : public tl::Component {
public:
  TL_OPS()

  tl::Handle<tl::GameObject> UnsufficentCoinsForPlayerselectionMenu;
  tl::Handle<tl::GameObject> InAppMenuParent;

  // "ok" (all small); anything else does nothing.
  void OnButtonClick(const std::string& ButtonName);
};
