/*
 * Stores a finished run when the panel is first enabled, then plays a short display sequence from
 * Update. OnEnable resets the labels, saves progress and diamonds or shows the results kept from
 * the first opening, and sets the first step. Update then performs one step per call until the
 * state is none. The run's figures come from statics of MainData, ProgressCheckCounter and
 * PlayerController, so they must still hold this run's values when the panel opens.
 */
#include "screens/GameEndMenu.h"

#include <cstdio>

#include "data/InGameTimeChecker.h"
#include "data/MainData.h"
#include "data/SelectedStage.h"
#include "platform/core/StaticReset.h"
#include "platform/services/Services.h"
#include "platform/ui/Ui.h"
#include "play/GameEventHub.h"
#include "play/ObstacleOrderByIndex.h"
#include "play/PlayerController.h"
#include "play/ProgressCheckCounter.h"
#include "screens/IngameUIControl.h"

using namespace tl;

TL_OPS_BEGIN(GameEndMenu, Component)
TL_OP(showButtons)
TL_OP(PlayAgainSetActive)
TL_OP(WatchAdBtnSetActive)
TL_OP_INT(ChangeScoreCount)
TL_OPS_END()

TL_STATIC_RESET(GameEndMenu) { GameEndMenu::isOverGenerate = false; }

namespace {

// The panel settles the cube, but a death it opened on at once still has its death step
// to run (spawning stopped, the death counted and stored): that step makes the cube idle.
void Settle(const Handle<PlayerController>& player) {
  if (player && player->CurrentState != PlayerState::PlayerDead) player->CurrentState = PlayerState::Idle;
}

void Show(const Handle<GameObject>& o, bool on) {
  if (o) o->SetActive(on);
}

// The longest int, -2147483648, takes 11 characters, which leaves room in the 24 bytes for a
// suffix of up to 12 and the terminator. A longer one would be cut off by snprintf, not overrun
// the buffer.
void SetNumber(const Handle<Text>& label, int n, const char* suffix = "") {
  if (!label) return;
  char text[24];
  std::snprintf(text, sizeof text, "%d%s", n, suffix);
  label->text(text);
}

// The selected stage's collectable diamonds; 0 outside the ten stages.
int StageDiamonds() {
  const int stage = SelectedStage::PlayerIndex;
  // The lookup has to come before the indexing: a negative stage would turn into a huge index once
  // cast to size_t.
  if (!StageTable::Find(stage)) return 0;
  return ObstacleOrderByIndex::inGameAllDiamondLength[static_cast<std::size_t>(stage)];
}

} // namespace

void GameEndMenu::OnEnable() {
  if (IngameUIControl* ui = IngameUIControl::Static.get()) {
    Show(ui->randomBoxParent, false);
    Show(ui->pauseParent, false);
  }
  if (titleText) titleText->text(PlayerController::isStageClear ? "STAGE CLEAR" : "GAME OVER");
  Show(newBestProgressText, false);
  Show(perfectDiamondText, false);
  if (finalDiamondCountText) {
    finalDiamondCountText->text("0");
    finalDiamondCountText->color(normalDiamondTextColor);
  }
  if (currentProgressPercentText) currentProgressPercentText->text("0");

  if (!runStored_) {
    // A run is stored once: a panel hidden and shown again (or a second opening path in
    // the same run) must not add its diamonds to the total twice.
    runStored_ = true;
    SaveProgressCountHigh();
    SaveInGameDiamondCount();
    MainData::Instance().SaveHitDiaCount();
  } else {
    Show(newBestProgressText, newBest_);
    SetNumber(currentProgressPercentText, runPercent_, "%");
    SetNumber(finalDiamondCountText, runDiamonds_);
    if (perfect_) {
      if (finalDiamondCountText) finalDiamondCountText->color(fullDiamondTextColor);
      Show(perfectDiamondText, true);
    }
  }
  // Set on a reopened panel too, so the steps run again and the buttons are chosen anew from the
  // hearts left at that time.
  currentState = GameEndStep::DistanceCount;
}

void GameEndMenu::SaveProgressCountHigh() {
  MainData& data = MainData::Instance();
  // Strictly less: matching the old best is not a new best. With a best of 50, a run of 50 takes
  // the else branch and a run of 51 is stored.
  if (MainData::progressHighNumIndex() < ProgressCheckCounter::progressCount) {
    MainData::progressHighNumIndex(ProgressCheckCounter::progressCount);
    data.SetProgressCalculation();
    newBest_ = true;
    Show(newBestProgressText, true);
  } else {
    data.ProgressCalculation();
  }
  // Read after the branch, since the percent is taken from the static once either calculation has
  // been called. The copy lets a reopened panel show this run's figure whatever the static holds
  // by then.
  runPercent_ = MainData::tmpPercentCalculation;
  SetNumber(currentProgressPercentText, runPercent_, "%");
  if (GameEventHub::silentScoreUpload.subscriberCount() > 0) GameEventHub::silentScoreUpload.Raise();
}

void GameEndMenu::SaveInGameDiamondCount() {
  const int all = StageDiamonds();
  // Capped before the count is compared, credited or shown. With 40 diamonds in the stage, a count
  // of 43 becomes 40, which also meets the equality test for a perfect run below.
  if (MainData::tmpInGameDiamondCount > all) MainData::tmpInGameDiamondCount = all;
  if (MainData::inGameDiamondCount() < MainData::tmpInGameDiamondCount)
    MainData::inGameDiamondCount(MainData::tmpInGameDiamondCount);
  MainData::Instance().PlusTotalDiamonds();
  runDiamonds_ = MainData::tmpInGameDiamondCount;
  SetNumber(finalDiamondCountText, runDiamonds_);
  if (MainData::tmpInGameDiamondCount == all) ShowPerfectDiamond();
}

void GameEndMenu::ShowPerfectDiamond() {
  perfect_ = true;
  if (finalDiamondCountText) finalDiamondCountText->color(fullDiamondTextColor);
  Show(perfectDiamondText, true);
  MainData::Instance().CountClear();
  // CountClear above runs for each stored perfect run, but the achievement is tied to this saved
  // flag: once it is non-zero, later perfect runs stop here. The flag is also set for a stage
  // without an award.
  if (MainData::stageClearSave() != 0) return;
  if (const StageRow* stage = SelectedStage::Find(); stage && stage->perfectAward)
    Social().unlockAchievement(stage->perfectAward);
  MainData::stageClearSave(1);
}

// An opening takes four calls to reach none: percent, diamonds, an empty BestScoreCount step that
// only delays by a frame, then the buttons. After that the panel stays as it is until OnEnable
// starts it again.
void GameEndMenu::Update() {
  switch (currentState) {
  case GameEndStep::DistanceCount:
    Settle(playerControllerScript);
    if (isOverGenerate) {
      // Replaces only the label; runPercent_ keeps the calculated value.
      if (currentProgressPercentText) currentProgressPercentText->text("100%");
    } else {
      SetNumber(currentProgressPercentText, runPercent_, "%");
    }
    GameEventHub::CubeActionCall.Raise("DistanceTween");
    currentState = GameEndStep::coinCount;
    break;
  case GameEndStep::coinCount:
    SetNumber(allDiaCountText, StageDiamonds());
    GameEventHub::CubeActionCall.Raise("CoinEndTween");
    currentState = GameEndStep::BestScoreCount;
    break;
  case GameEndStep::BestScoreCount: currentState = GameEndStep::showButtons; break;
  case GameEndStep::showButtons:
    showButtons();
    // Repeated because the first step leaves a cube in PlayerDead alone; if its death step has run
    // since, it is made idle now.
    Settle(playerControllerScript);
    currentState = GameEndStep::none;
    break;
  case GameEndStep::none: break;
  }
}

void GameEndMenu::showButtons() {
  if (MainData::tmpPlayCountHeart > 0) {
    PlayAgainSetActive();
  } else {
    // Brings a negative count up to 0 before the ad button and the time checker are called.
    MainData::tmpPlayCountHeart = 0;
    WatchAdBtnSetActive();
    if (inGameTimeCheckerScript) inGameTimeCheckerScript->GetFirstTimeWhenHeartZero();
  }
}

void GameEndMenu::showHearts() {
  // The label shows the count as it stands after this load, not the value showButtons based its
  // choice on.
  MainData::Instance().LoadPlayCountHeart();
  SetNumber(playHeartCountText, MainData::tmpPlayCountHeart);
}

void GameEndMenu::PlayAgainSetActive() {
  showHearts();
  Show(playAginBtn, true);
  Show(watchAdBtn, false);
}

void GameEndMenu::WatchAdBtnSetActive() {
  showHearts();
  Show(playAginBtn, false);
  Show(watchAdBtn, true);
}

void GameEndMenu::ChangeScoreCount(int newScoreCount) {
  SetNumber(currentProgressPercentText, newScoreCount);
}
