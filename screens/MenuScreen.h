#pragma once
// The menu's screen states. The back key's action follows the one on show, so every panel
// that opens or closes sets it (MenuScreenTracker::currentScreen).

enum class MenuScreen {
  mainmenu,
  ExitBtn,
  playerSelectionMenu,
  ControlselectionMenu,
  CredtsMenu,
  ByPopupMenu,
  LevelSelectionMenu,
  StoreMenu,
  InnAppmenu,
  Missions,
  NetworkError,
  WaitForHeart,
  BuyStage,
  Option,
  Loading,
};
