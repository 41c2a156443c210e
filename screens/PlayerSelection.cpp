#include "screens/PlayerSelection.h"

#include "data/MainData.h"
#include "platform/StaticReset.h"
#include "play/SoundManager.h"
#include "screens/MainMenu.h"
#include "screens/MenuScreenTracker.h"

using namespace tl;

TL_OPS_BEGIN(PlayerSelection, Component)
TL_OP_TEXT(OnButtonClick)
TL_OP(showcarINFO)
TL_OPS_END()

TL_STATIC_RESET(PlayerSelection) {
  PlayerSelection::PlayerIndex = 0;
  PlayerSelection::isEnterByPlayBtn = false;
}

void PlayerSelection::OnButtonClick(std::string ButtonName) {
  if (ButtonName != "Back") return;
  MainData::saveStageNumInStageSelection = PlayerIndex;
  SoundManager* sound = SoundManager::Static.get();
  if (sound) sound->playSoundFromName("Click");
  if (MainMenu* menu = mainMenuScript.get()) {
    SetShown(menu->PlayerSelectionmenuParent, false);
    SetShown(menu->networkErrorParent, false);
    menu->SetActiveTrueBasic();
  }
  if (sound) sound->StartBgMain();
  isEnterByPlayBtn = false;
  MenuScreenTracker::currentScreen = MenuScreen::mainmenu;
}

void PlayerSelection::showcarINFO() {}
