/*
 * Switches the menu scene between its face and its panels. A button usually hides every group,
 * shows its own panel and then sets MenuScreenTracker::currentScreen, which decides what the back
 * key does next. SetActiveFalseBasic and SetActiveTrueBasic are the two halves of a return to the
 * face, and other panels' scripts call them too.
 */
#include "screens/MainMenu.h"

#include "platform/animation/Animation.h"
#include "platform/core/Log.h"
#include "platform/core/Runtime.h"
#include "platform/core/Time.h"
#include "platform/services/Services.h"
#include "play/SoundManager.h"
#include "screens/MenuScreenTracker.h"
#include "screens/PlayerSelection.h"

using namespace tl;

TL_OPS_BEGIN(MainMenu, Component)
TL_OP_TEXT(OnButtunClick)
TL_OP(SetActiveFalseBasic)
TL_OP(SetActiveTrueBasic)
TL_OP(mainCubeObjTransfer)
TL_OP(mainCubeObjReset)
TL_OPS_END()

void MainMenu::Start() {
  // Game time runs at normal speed from here on, whatever scale was set before the scene started.
  Time::setTimeScale(1);
  if (enterMainMenuUi) enterMainMenuUi->SetTrigger("EnterMain");
}

void MainMenu::OnButtunClick(const std::string& ButtonName) {
  const bool known = ButtonName == "Play" || ButtonName == "More" || ButtonName == "Achive" ||
                     ButtonName == "Review" || ButtonName == "Exit" || ButtonName == "Store" ||
                     ButtonName == "Missions" || ButtonName == "Option";
  // Unknown names leave before the click sounds. The last branch below relies on this: by then
  // only "Store", "Missions" and "Option" can be left.
  if (!known) return;
  if (SoundManager::Static) SoundManager::Static->playSoundFromName(clickSoundString);

  if (ButtonName == "Play") {
    // Hiding comes first because the selection's own group is in the hidden list; the other way
    // round it would go off again at once.
    SetActiveFalseBasic();
    SetShown(PlayerSelectionmenuParent, true);
    if (playerSelectionScript) playerSelectionScript->showcarINFO();
    MenuScreenTracker::currentScreen = MenuScreen::playerSelectionMenu;
  } else if (ButtonName == "More") {
    // The address comes from the settings; the device refuses anything but http(s).
    const std::string& page = Runtime::Current().config().storePage;
    if (page.empty())
      Log::Warning("No store page is configured");
    else
      DeviceServices().OpenURL(page);
  } else if (ButtonName == "Achive" || ButtonName == "Review") {
    GameService& service = Social();
    // Without a signed-in service the press shows the network panel and starts the sign-in.
    // Nothing here opens the list afterwards, so the player has to press again.
    if (service.isInitialized()) {
      if (ButtonName == "Achive")
        service.showAchievementsUI();
      else
        service.showLeaderboardUI();
    } else {
      SetShown(networkErrorParent, true);
      service.authenticate();
    }
  } else if (ButtonName == "Exit") {
    SetActiveFalseBasic();
    SetShown(exitPopUpParent, true);
    MenuScreenTracker::currentScreen = MenuScreen::ExitBtn;
  } else {
    SetActiveFalseBasic();
    SetShown(ButtonName == "Store"      ? StoreMunuParent
             : ButtonName == "Missions" ? missionsParent
                                        : OptionParent,
             true);
    // The options panel has just set its own state on enabling; the back key treats both alike.
    MenuScreenTracker::currentScreen = MenuScreen::StoreMenu;
  }
}

void MainMenu::SetActiveFalseBasic() {
  for (const auto* group : {&CubeObjParent, &MainMenuParent, &TitleParent, &PlayParent, &exitBtnParent,
                            &StoreMunuParent, &PlayerSelectionmenuParent, &missionsParent, &exitPopUpParent,
                            &noHeartParent, &networkErrorParent, &OptionParent, &CreditsMenuParent})
    SetShown(*group, false);
}

void MainMenu::SetActiveTrueBasic() {
  // Shows the five face groups and hides nothing, so a caller has to hide the panel it leaves, or
  // call SetActiveFalseBasic first.
  SetShown(CubeObjParent, true);
  if (cubeObjAnim) cubeObjAnim->SetTrigger("Main");
  SetShown(MainMenuParent, true);
  SetShown(TitleParent, true);
  SetShown(PlayParent, true);
  SetShown(exitBtnParent, true);
}

void MainMenu::mainCubeObjTransfer() {
  // Pairs with mainCubeObjReset, which sends the same "Main" trigger as SetActiveTrueBasic.
  if (cubeObjAnim) cubeObjAnim->SetTrigger("Transfer");
}

void MainMenu::mainCubeObjReset() {
  if (cubeObjAnim) cubeObjAnim->SetTrigger("Main");
}
