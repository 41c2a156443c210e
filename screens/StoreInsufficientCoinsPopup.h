#pragma once
// "Not enough diamonds" over the menu: its "Ok" leads into the in-app store.
#include <string>

#include "platform/core/Handle.h"
#include "platform/core/Object.h"

namespace tl {
class Animator;
}

class StoreInsufficientCoinsPopup : public tl::Component {
public:
  TL_OPS()

  tl::Handle<tl::GameObject> InAppMenuParent;
  tl::Handle<tl::GameObject> UnsufficentMenu;
  tl::Handle<tl::Animator> cubeObjAnim;

  // "Ok" (capital O, small k); anything else does nothing.
  void OnButtonClick(const std::string& ButtonName);
};
