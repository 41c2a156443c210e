#pragma once
// The face of the menu scene: its panel groups and the main-menu buttons. Every other
// menu panel opens from here and comes back here.
#include <string>

#include "platform/core/Handle.h"
#include "platform/core/Object.h"

namespace tl {
class Animator;
}
class PlayerSelection;

// Shows or hides a scene group that may be missing from the scene.
inline void SetShown(const tl::Handle<tl::GameObject>& group, bool shown) {
  if (group) group->SetActive(shown);
}

class MainMenu : public tl::Component {
public:
  TL_OPS()

  tl::Handle<tl::GameObject> MainMenuParent;
  tl::Handle<tl::GameObject> StoreMunuParent;
  tl::Handle<tl::GameObject> PlayerSelectionmenuParent;
  tl::Handle<tl::GameObject> missionsParent;
  tl::Handle<tl::GameObject> exitPopUpParent;
  tl::Handle<tl::GameObject> TitleParent;
  tl::Handle<tl::GameObject> PlayParent;
  // The menu's 3D cube.
  tl::Handle<tl::GameObject> CubeObjParent;
  tl::Handle<tl::GameObject> noHeartParent;
  tl::Handle<tl::GameObject> networkErrorParent;
  tl::Handle<tl::GameObject> exitBtnParent;
  tl::Handle<tl::GameObject> OptionParent;
  // The credits card: hidden with every other panel, so no return to the face leaves it up.
  tl::Handle<tl::GameObject> CreditsMenuParent;
  tl::Handle<tl::Animator> cubeObjAnim;
  tl::Handle<tl::Animator> enterMainMenuUi;
  tl::Handle<PlayerSelection> playerSelectionScript;
  std::string clickSoundString = "Click";

  void Start() override;

  // "Play", "More", "Achive", "Review", "Exit", "Store", "Missions", "Option"; any other
  // name does nothing.
  void OnButtunClick(const std::string& ButtonName);
  // Hides the main-menu face and every panel group.
  void SetActiveFalseBasic();
  // Shows the main-menu face and sends the cube back to its resting animation.
  void SetActiveTrueBasic();
  void mainCubeObjTransfer();
  void mainCubeObjReset();
};
