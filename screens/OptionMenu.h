#pragma once
// The options panel: the music, sound and graphics switches with a control for each
// state, and a way to see the first-run tutorial again.
#include <string>

#include "platform/core/Handle.h"
#include "platform/core/Object.h"
#include "platform/core/Routine.h"

namespace tl {
class Bloom;
}
class MainMenu;

class OptionMenu : public tl::Component {
public:
  TL_OPS()

  tl::Handle<tl::GameObject> MusicOnBtn;
  tl::Handle<tl::GameObject> MusicOffBtn;
  tl::Handle<tl::GameObject> soundOnBtn;
  tl::Handle<tl::GameObject> soundOffBtn;
  tl::Handle<tl::GameObject> graphicOnBtn;
  tl::Handle<tl::GameObject> graphicOffBtn;
  // The full-screen pass of the scene's camera that the graphics switch turns on and off.
  tl::Handle<tl::Bloom> postProcess;
  tl::Handle<tl::GameObject> tutorialMessageParent;
  tl::Handle<MainMenu> mainMenuScript;

  void OnEnable() override;

  // "Back", "MusicOff", "MusicOn", "SoundOff", "SoundOn", "GraphicOff", "GraphicOn",
  // "PlayTutorial"; any other name does nothing.
  void OnButtonClick(const std::string& ButtonName);
  // Post-processing on for a stored graphics switch of 0, off for 1, untouched otherwise.
  void EnablePostprocessor();
  // Hides the tutorial message 1.6 s of game time after it was shown.
  tl::Routine ShowMessage();
};
