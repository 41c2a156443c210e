#pragma once
// The result panel that closes every run, after a death and after the stage end. Opening
// it stores what the run achieved (best progress and percent, best diamonds, the diamond
// total, the perfect-run record with its achievement, the pot hits); then, one step a
// frame, it shows the percent, the diamonds and the buttons the hearts left allow.
#include "platform/core/Handle.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"
#include "screens/GameEndStep.h"

namespace tl {
class Text;
}

class InGameTimeChecker;
class PlayerController;

class GameEndMenu : public tl::Component {
public:
  TL_OPS()

  // The course spawner has placed the whole course of this run: the panel shows 100 %.
  static inline bool isOverGenerate = false;

  // Scene references.
  tl::Handle<tl::Text> titleText;
  tl::Handle<tl::Text> currentProgressPercentText;
  tl::Handle<tl::Text> finalDiamondCountText;
  tl::Handle<tl::Text> allDiaCountText;
  tl::Handle<tl::Text> playHeartCountText;
  tl::Handle<tl::GameObject> newBestProgressText;
  tl::Handle<tl::GameObject> perfectDiamondText;
  tl::Color fullDiamondTextColor{1.0f, 0.8f, 0.2f, 1.0f};
  tl::Color normalDiamondTextColor{1.0f, 1.0f, 1.0f, 1.0f};
  tl::Handle<PlayerController> playerControllerScript;
  tl::Handle<tl::GameObject> playAginBtn;
  tl::Handle<tl::GameObject> watchAdBtn;
  tl::Handle<InGameTimeChecker> inGameTimeCheckerScript;

  GameEndStep currentState = GameEndStep::none;

  // Stores the run (once per run, however often the panel opens) and starts the display.
  void OnEnable() override;
  void Update() override;

  // Play again while hearts are left, else the rewarded ad for hearts.
  void showButtons();
  void PlayAgainSetActive();
  void WatchAdBtnSetActive();
  void SaveProgressCountHigh();
  void SaveInGameDiamondCount();
  void ShowPerfectDiamond();
  // The progress label as a bare number.
  void ChangeScoreCount(int newScoreCount);

private:
  void showHearts();
  // The run's results as stored, so a panel opened again shows them without storing twice.
  bool runStored_ = false;
  bool newBest_ = false;
  bool perfect_ = false;
  int runDiamonds_ = 0;
  int runPercent_ = 0;
};
