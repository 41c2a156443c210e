/*
 * Switches the play scene's panels in answer to button names and to the events of a run. While the
 * run goes on, a coroutine refreshes the progress display and Diamonds_IngameCount rewrites the
 * counter. ContinueScreen sets isGameEnd and then opens either the continue box or the result
 * panel; OnRespwan is the way back, clearing isGameEnd and reviving the cube. The flags reset in
 * OnEnable limit a run to one offer and one respawn, so they must not be reset in the middle of a
 * run.
 */
#include "screens/IngameUIControl.h"

#include <cstdio>

#include "data/MainData.h"
#include "data/SelectedStage.h"
#include "platform/animation/Animation.h"
#include "platform/audio/Audio.h"
#include "platform/core/Runtime.h"
#include "platform/core/StaticReset.h"
#include "platform/core/Time.h"
#include "platform/services/Services.h"
#include "platform/ui/Ui.h"
#include "play/ObstacleOrderByIndex.h"
#include "play/PlayerCamera.h"
#include "play/PlayerController.h"
#include "play/ProgressCheckCounter.h"
#include "play/SoundManager.h"
#include "screens/GameEndMenu.h"
#include "services/ContinueRewardAd.h"

using namespace tl;

TL_OPS_BEGIN(IngameUIControl, Component)
TL_OP_TEXT(OnButtonClick)
TL_OP(GameEnd)
TL_OP(ShowGameEndMenu)
TL_OP(ContinueScreen)
TL_OP(OnRespwan)
TL_OP(Diamonds_IngameCount)
TL_OP(Progress_IngameCount)
TL_OP(ShowStageClearParent)
TL_OP(HideStageClearParent)
TL_OP(SetActivePauseMenu)
TL_OP(SetDeactivePauseMenu)
TL_OP(UnsufficeCoins)
TL_ROUTINE(ProgressRoutine)
TL_OPS_END()

TL_STATIC_RESET(IngameUIControl) {
  IngameUIControl::Static.reset();
  IngameUIControl::isRespwanAvailable = true;
  IngameUIControl::diaCountSb = {};
  IngameUIControl::percentCalculation = 0;
  IngameUIControl::tmpProgressCount = 0;
}

namespace {

void Show(const Handle<GameObject>& o, bool on) {
  if (o) o->SetActive(on);
}

// The selected stage's entry of a per-stage size table; 0 outside the ten stages.
int StageEntry(const std::array<int, kStageCount>& table) {
  const int stage = SelectedStage::PlayerIndex;
  if (!StageTable::Find(stage)) return 0;
  return table[static_cast<std::size_t>(stage)];
}

} // namespace

void IngameUIControl::Awake() {
  // The duplicate returns before Static is assigned, so other code keeps reaching the first
  // instance.
  if (Static && Static.get() != this) {
    Destroy(gameObject());
    return;
  }
  Static = this;
}

void IngameUIControl::OnEnable() {
  isGameEnd = false;
  isWatchedRewordAd = false;
  isRespwanAvailable = true;
  continueOffered_ = false;
  MainData::Instance().LoadPlayCountHeart();
  Diamonds_IngameCount();
}

void IngameUIControl::Start() {
  Show(GameEndMenuParent, false);
  Show(ResumeMenuParent, false);
  Show(continueScreen, false);
  isWatchedRewordAd = false;
  Static = this;
  // The slider works in blocks passed, not percent: its maximum is the course length and
  // Progress_IngameCount feeds it the raw count.
  if (progressSilder)
    progressSilder->maxValue(static_cast<float>(ObstacleOrderByIndex::currentInGameProgressLength));
  // The stage's sizes are measured when the course wakes, which may come after this
  // component's enable: the counter is shown again once the whole scene is up.
  Diamonds_IngameCount();
  StartCoroutine("ProgressRoutine");
}

// ---- HUD ---------------------------------------------------------------------------------

void IngameUIControl::Diamonds_IngameCount() {
  diaCountSb.fill('\0');
  // Both numbers are padded to three digits: 7 of 40 reads 007/040. Larger values simply widen the
  // text, and even two of the longest ints with the slash and terminator need 24 of the 32 bytes.
  std::snprintf(diaCountSb.data(), diaCountSb.size(), "%03d/%03d", MainData::tmpInGameDiamondCount,
                StageEntry(ObstacleOrderByIndex::inGameAllDiamondLength));
  if (diamondsCountText) diamondsCountText->text(diaCountSb.data());
}

void IngameUIControl::Progress_IngameCount() {
  const int passed = ProgressCheckCounter::progressCount;
  if (progressSilder) progressSilder->value(static_cast<float>(passed));
  tmpProgressCount = passed * 100;
  const int rows = StageEntry(ObstacleOrderByIndex::inGameAllProgressLength);
  // Integer division drops the fraction: 29 of 30 blocks gives 2900 / 30 = 96, so 100 is not
  // reached before the last block. The rows test also prevents a division by zero when the stage
  // has no entry.
  percentCalculation = tmpProgressCount <= 0 || rows <= 0 ? 0 : tmpProgressCount / rows;
  if (progressPercentText) {
    char label[16];
    std::snprintf(label, sizeof label, "%d%%", percentCalculation);
    progressPercentText->text(label);
  }
}

Routine IngameUIControl::ProgressRoutine() {
  for (;;) {
    // A finished or paused run only skips the refresh; the loop itself goes on, so the display
    // picks up again after a respawn without restarting the coroutine.
    if (!isGameEnd && Time::timeScale() != 0.0f) Progress_IngameCount();
    co_await WaitForSeconds{2.0};
  }
}

// ---- Buttons -----------------------------------------------------------------------------

void IngameUIControl::playClick() {
  if (SoundManager::Static) SoundManager::Static->playSoundFromName(clickSoundString);
}

// The runtime keeps no cache that a pause or a restart could give back, so the release of
// unused memory those buttons ask for has nothing to wait on.
void IngameUIControl::OnButtonClick(std::string_view ButtonName) {
  if (ButtonName == "Pause") {
    playClick();
    if (SoundManager::Static) SoundManager::Static->StopBgSound();
    Time::setTimeScale(0.0f);
    Show(HUD, false);
    Show(ResumeMenuParent, true);
  } else if (ButtonName == "Resume") {
    playClick();
    if (SoundManager::Static) SoundManager::Static->PauseAndPlayBgSound();
    Time::setTimeScale(1.0f);
    Show(noHeartParent, false);
    Show(ResumeMenuParent, false);
    Show(HUD, true);
  } else if (ButtonName == "Restart") {
    // With no hearts the notice opens and the handler returns early, leaving the time scale alone:
    // a paused game stays paused behind it. Resume hides the notice again.
    if (MainData::tmpPlayCountHeart == 0) {
      Show(noHeartParent, true);
      return;
    }
    if (MainData::tmpPlayCountHeart < 0) return;
    playClick();
    // Pause left the scale at 0, so it is restored before the next scene loads.
    Time::setTimeScale(1.0f);
    // The heart is spent only here, after both checks have passed, so a refused restart costs
    // nothing.
    MainData::Instance().MinusAndSavePlayCountHeart();
    isRespwanAvailable = true;
    // Shrunk to nothing rather than switched off, so the object stays active while it disappears
    // from view.
    if (GameEndMenuParent) GameEndMenuParent->transform().setLocalScale(Vec3(0.0f, 0.0f, 0.0f));
    Show(continueScreen, false);
    Show(ResumeMenuParent, false);
    MainData::tmpInGameDiamondCount = 0;
    SceneManager::LoadScene("IngameLoading");
  } else if (ButtonName == "Home") {
    playClick();
    SceneManager::LoadSceneAsync(1);
    Show(ResumeMenuParent, false);
  } else if (ButtonName == "WatchADYesBtn") {
    playClick();
    // Marks that the offer was accepted, not that the video was completed; OnRespwan relies on
    // ContinueRewardAd::isOneMoreCheck for that.
    isWatchedRewordAd = true;
    if (InGameAnimator) InGameAnimator->SetTrigger("ContinueYes");
    Show(rewordAdsPlayManagerParent, true);
  } else if (ButtonName == "WatchADWhenHeartIsZero") {
    playClick();
    Show(rewordAdsHeartManagerParent, true);
  } else if (ButtonName == "GoToResultBtn") {
    Show(GameEndMenuParent, true);
    Show(continueScreen, false);
  } else if (ButtonName == "Okay") {
    GameEnd();
  }
}

// ---- The run's end -----------------------------------------------------------------------

void IngameUIControl::GameEnd() {
  Show(HUD, false);
  Show(continueScreen, false);
  Show(GameEndMenuParent, true);
}

void IngameUIControl::ShowGameEndMenu() {
  Show(continueScreen, false);
  Show(GameEndMenuParent, true);
}

void IngameUIControl::ContinueScreen() {
  if (PlayerCamera::Static) PlayerCamera::Static->currentCam = CameraMode::openUI;
  // Set before any branch, so contacts and progress stop whether a continue is offered or the
  // result panel opens at once.
  isGameEnd = true;
  // Past the stage's end the stage-clear panel and the reward box lead to the result
  // panel; a continue there would run the cube on beyond the course.
  if (PlayerController::isStageClear || GameEndMenu::isOverGenerate) {
    // With the reward box up nothing is opened here, since the box leads to the result panel
    // itself.
    if (!PlayerController::isRandomBoxSetActive) GameEnd();
    return;
  }
  // One offer per run, and only on a local network: the ad is a large download.
  if (DeviceServices().reachability() == NetworkReachability::ReachableViaLocalAreaNetwork &&
      isRespwanAvailable && !continueOffered_) {
    // Recorded when the box is shown, not when it is answered. A second death after a respawn
    // therefore fails the test above and goes straight to GameEnd.
    continueOffered_ = true;
    Show(continueScreen, true);
    if (InGameAnimator) InGameAnimator->SetTrigger("CountinueBoXMoving");
    return;
  }
  // Reached when the device is offline or on a mobile network, or when the offer or the respawn
  // has been used up.
  GameEnd();
}

void IngameUIControl::OnRespwan() {
  // Only a completed continue video answers a continue decision that is still open.
  if (!ContinueRewardAd::isOneMoreCheck || !isGameEnd || !continueOffered_ || !isRespwanAvailable) return;
  // Cleared first, so a repeated call for the same video fails the guard and cannot revive the
  // cube twice.
  isRespwanAvailable = false;
  if (SoundManager::Static && SoundManager::Static->bgSound) SoundManager::Static->bgSound->Play();
  Show(continueScreen, false);
  // Has to fall before play goes on: while it is set the cube ignores contacts and ProgressRoutine
  // skips its refreshes.
  isGameEnd = false;
  if (playerController) playerController->RespwanPlayer();
  if (PlayerCamera::Static) PlayerCamera::Static->currentCam = CameraMode::NormalCam;
  Show(HUD, true);
}

// ---- Panels ------------------------------------------------------------------------------

void IngameUIControl::ShowStageClearParent() { Show(stageClearParent, true); }
void IngameUIControl::HideStageClearParent() { Show(stageClearParent, false); }
// pauseParent is a separate object from ResumeMenuParent, the menu that the Pause button opens;
// the result panel hides it when enabled.
void IngameUIControl::SetActivePauseMenu() { Show(pauseParent, true); }
void IngameUIControl::SetDeactivePauseMenu() { Show(pauseParent, false); }
// Only closes the continue box: no result panel opens in its place, and isGameEnd stays as it was.
void IngameUIControl::UnsufficeCoins() { Show(continueScreen, false); }
