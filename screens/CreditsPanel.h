#pragma once
// The credits; its "Back" and the back key return to the main menu. A control of the
// scene opens it.
#include <string>

#include "platform/core/Handle.h"
#include "platform/core/Object.h"

namespace tl {
class Animator;
}

class CreditsPanel : public tl::Component {
public:
  TL_OPS()

  tl::Handle<tl::GameObject> CreditsMenuParent;
  tl::Handle<tl::GameObject> MainMenuParent;
  tl::Handle<tl::GameObject> TitleParent;
  tl::Handle<tl::GameObject> PlayParent;
  tl::Handle<tl::GameObject> ExitBtnParent;
  tl::Handle<tl::Animator> cubeObjAnim;

  // The back key closes the credits as it closes the other panels.
  void OnEnable() override;
  // "Back" only.
  void OnButtonClick(const std::string& ButtonName);
};
