#pragma once
// The in-game screens of the play scene: heads-up display, pause button, continue screen,
// stage-clear and reward-box panels and the result panel. For now only what the player
// cube calls at a pot, a death and the stage end: the panels switch, the end flags hold.
#include "platform/core/Handle.h"
#include "platform/core/Object.h"

class PlayerController;

class IngameUIControl : public tl::Component {
public:
  TL_OPS()

  // The instance in use; a later duplicate removes itself while this one exists.
  static inline tl::Handle<IngameUIControl> Static;
  // One respawn per run.
  static inline bool isRespwanAvailable = true;

  tl::Handle<tl::GameObject> GameEndMenuParent;
  tl::Handle<tl::GameObject> HUD;
  tl::Handle<tl::GameObject> continueScreen;
  tl::Handle<tl::GameObject> pauseParent;
  tl::Handle<tl::GameObject> stageClearParent;
  tl::Handle<tl::GameObject> randomBoxParent;
  tl::Handle<PlayerController> playerController;

  // A continue was accepted in this run: the next death goes straight to the result panel.
  bool isWatchedRewordAd = false;
  // From the continue decision until the respawn: the cube ignores every contact.
  bool isGameEnd = false;

  void Awake() override;
  void OnEnable() override;
  void Start() override;

  // HUD off, continue screen off, result panel on.
  void GameEnd();
  // The continue decision after a death: the continue screen, the cube's contacts off.
  void ContinueScreen();
  // Respawns the cube after an accepted continue.
  void OnRespwan();
  void Diamonds_IngameCount();
  void ShowStageClearParent();
  void HideStageClearParent();
  void SetActivePauseMenu();
  void SetDeactivePauseMenu();

  // The diamond counter as the HUD shows it, "007/151".
  const char* diamondsText() const { return diamondsText_; }

private:
  char diamondsText_[32] = "000/000";
};
