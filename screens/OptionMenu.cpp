/*
 * Draws the option switches from their stored values on enabling, and on a press stores the new
 * value, applies it and swaps the pair of controls. The stored values run against intuition: 0 is
 * on and 1 is off, for music, sound and graphics alike. Opening the panel also sets the shared
 * screen state, and "Back" sets it to the main menu again.
 */
#include "screens/OptionMenu.h"

#include "data/MainData.h"
#include "data/StoredKeys.h"
#include "platform/render/Render.h"
#include "platform/services/Settings.h"
#include "play/SoundManager.h"
#include "screens/MainMenu.h"
#include "screens/MenuScreenTracker.h"

using namespace tl;

TL_OPS_BEGIN(OptionMenu, Component)
TL_OP_TEXT(OnButtonClick)
TL_OP(EnablePostprocessor)
TL_ROUTINE(ShowMessage)
TL_OPS_END()

namespace {
void Click() {
  if (SoundManager::Static) SoundManager::Static->playSoundFromName("Click");
}

// 0 shows the "on" control, 1 the "off" one; anything else leaves both as they are.
void ShowPair(int value, const Handle<GameObject>& on, const Handle<GameObject>& off) {
  if (value != 0 && value != 1) return;
  SetShown(on, value == 0);
  SetShown(off, value == 1);
}
} // namespace

void OptionMenu::OnEnable() {
  MenuScreenTracker::currentScreen = MenuScreen::Option;
  ShowPair(MainData::musicOnOff(), MusicOnBtn, MusicOffBtn);
  ShowPair(MainData::soundOnOff(), soundOnBtn, soundOffBtn);
  ShowPair(MainData::graphicOnOff(), graphicOnBtn, graphicOffBtn);
  // Leaving the panel ended the routine that would have hidden a message still up.
  SetShown(tutorialMessageParent, false);
}

void OptionMenu::OnButtonClick(const std::string& ButtonName) {
  // May be null. The switches are still stored and the controls still swap then; only the call
  // that applies the change is skipped.
  SoundManager* sound = SoundManager::Static.get();
  if (ButtonName == "Back") {
    Click();
    if (MainMenu* menu = mainMenuScript.get()) {
      menu->SetActiveFalseBasic();
      menu->SetActiveTrueBasic();
      SetShown(menu->OptionParent, false);
    }
    MenuScreenTracker::currentScreen = MenuScreen::mainmenu;
  } else if (ButtonName == "MusicOff" || ButtonName == "MusicOn") {
    const bool on = ButtonName == "MusicOn";
    Click();
    // "MusicOn" stores 0, so the next OnEnable shows MusicOnBtn again. EnableMusic is given no
    // value, so the switch is written before the call.
    MainData::musicOnOff(on ? 0 : 1);
    if (sound) sound->EnableMusic();
    SetShown(on ? MusicOffBtn : MusicOnBtn, false);
    SetShown(on ? MusicOnBtn : MusicOffBtn, true);
  } else if (ButtonName == "SoundOff" || ButtonName == "SoundOn") {
    const bool on = ButtonName == "SoundOn";
    // The click goes out before the switch changes: switching sound on is silent, off is heard.
    Click();
    MainData::soundOnOff(on ? 0 : 1);
    if (sound) sound->EnableSound();
    SetShown(on ? soundOffBtn : soundOnBtn, false);
    SetShown(on ? soundOnBtn : soundOffBtn, true);
  } else if (ButtonName == "GraphicOff" || ButtonName == "GraphicOn") {
    const bool on = ButtonName == "GraphicOn";
    Click();
    // Has to be stored before EnablePostprocessor runs below, since that reads the switch back:
    // "GraphicOff" stores 1, and the bloom pass then goes off.
    MainData::graphicOnOff(on ? 0 : 1);
    SetShown(on ? graphicOffBtn : graphicOnBtn, false);
    SetShown(on ? graphicOnBtn : graphicOffBtn, true);
    EnablePostprocessor();
  } else if (ButtonName == "PlayTutorial") {
    // Hiding first restarts the message's appearance when it is already up.
    SetShown(tutorialMessageParent, false);
    // 0 is the value PlayerSelection::OnEnable looks for when it shows the swipe hand, so the hint
    // returns the next time that screen opens.
    stored::tutorials.set(0);
    SetShown(tutorialMessageParent, true);
    StartCoroutine(ShowMessage(), "ShowMessage");
  }
}

void OptionMenu::EnablePostprocessor() {
  Bloom* bloom = postProcess.get();
  // With no bloom in the scene the graphics switch still keeps its value and its controls.
  if (!bloom) return;
  const int value = MainData::graphicOnOff();
  if (value == 0)
    bloom->setEnabled(true);
  else if (value == 1)
    bloom->setEnabled(false);
}

Routine OptionMenu::ShowMessage() {
  co_await WaitForSeconds{1.6};
  SetShown(tutorialMessageParent, false);
}
