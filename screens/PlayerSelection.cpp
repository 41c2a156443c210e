/*
 * Runs the stage selection: a swipe or an arrow moves PlayerIndex, and the camera, the lock
 * overlay and the stage card follow it. LateUpdate places the camera and turns a drag into
 * showNextPlayer or showPreviousPlayer, which refresh the overlay and then redraw the card through
 * showcarINFO. "Select" spends a heart and shows the loading group, or starts the refill countdown
 * when no heart is left. LockStageScreen reads the same PlayerIndex, and MainData carries the
 * stage from "Back" to the next enabling.
 */
#include "screens/PlayerSelection.h"

#include <algorithm>
#include <string>

#include "data/MainData.h"
#include "data/StoredKeys.h"
#include "data/TimeManager.h"
#include "platform/animation/Animation.h"
#include "platform/core/Input.h"
#include "platform/core/Log.h"
#include "platform/core/StaticReset.h"
#include "platform/core/Time.h"
#include "platform/services/Services.h"
#include "platform/services/Settings.h"
#include "platform/ui/Ui.h"
#include "play/ObstacleOrderByIndex.h"
#include "play/SoundManager.h"
#include "screens/LockStageScreen.h"
#include "screens/MainMenu.h"
#include "screens/MenuScreenTracker.h"
#include "services/MenuHeartRewardAd.h"

using namespace tl;

TL_OPS_BEGIN(PlayerSelection, Component)
TL_OP_TEXT(OnButtonClick)
TL_OP(showcarINFO)
TL_OP(showNextPlayer)
TL_OP(showPreviousPlayer)
TL_OP(SetactiveFullStar)
TL_OP(ProgressCountShow)
TL_OP(MinusPlayCountHeart)
TL_OP(CountDownWhenHeartZero)
TL_OP(WhenHeartIsZero)
TL_OP(minusOneSecond)
TL_OP(whenPurchaseHeart)
TL_OP(InAppPurchaseCompletedTextUpdate)
TL_OPS_END()

TL_STATIC_RESET(PlayerSelection) {
  PlayerSelection::PlayerIndex = 0;
  PlayerSelection::isEnterByPlayBtn = false;
}

namespace {
// The shortest time between two moves, in time since the level loaded: after a move at 5.0 s, one
// at 5.2 s is refused.
constexpr float kSwipeGuardSeconds = 0.3f;
// A tick is longer than a second. A countdown from 10 refills on its eleventh tick, 13 s after the
// first.
constexpr float kTickSeconds = 1.3f;

void SetLabel(const Handle<Text>& label, int value) {
  if (Text* t = label.get()) t->text(std::to_string(value));
}
} // namespace

const char* PlayerSelection::StageTitle(int stage) {
  const StageRow* row = StageTable::Find(stage);
  return row ? row->title : "";
}

std::array<int, kStageCount> PlayerSelection::StageLevels() {
  std::array<int, kStageCount> levels{};
  for (std::size_t s = 0; s < levels.size(); ++s)
    levels[s] = StageTable::Rows()[s].level;
  return levels;
}

void PlayerSelection::playSound(const char* clip) {
  // The handle set in the scene goes first; the shared manager is only the fallback, and with
  // neither the call is silent.
  SoundManager* sound = soundCtrScript ? soundCtrScript.get() : SoundManager::Static.get();
  if (sound) sound->playSoundFromName(clip);
}

void PlayerSelection::showHeartLabel() { SetLabel(PlayCountHeartText, MainData::tmpPlayCountHeart); }

int PlayerSelection::lastStage() const {
  const int positions = static_cast<int>(targetPlayerCamPositions.size());
  // The last stage that has a camera position, never below 0 or beyond the table: no positions
  // give 0, three give 2 if the table has at least three stages.
  return std::clamp(positions, 1, kStageCount) - 1;
}

// ---- Enable and the late-frame step ------------------------------------------------------

void PlayerSelection::OnEnable() {
  // Opens on the stage that "Back" stored, not on the index left in the static.
  PlayerIndex = MainData::saveStageNumInStageSelection;
  MainData::Instance().LoadPlayCountHeart();
  showHeartLabel();
  SetLabel(countDownWhenHeartZeroText, TimeManager::countDownNum());
  MenuHeartRewardAd::isClicking = false;
  if (stored::tutorials.get() == 0) SetShown(swipeHandObj, true);
  // The tap that opens the screen is a release the late step would have seen; a screen
  // switched on in the middle of a frame gets its first late step only next frame.
  if (Input::GetMouseButtonUp(0)) isEnterByPlayBtn = true;
}

void PlayerSelection::LateUpdate() {
  if (GameObject* cam = playerCamera.get()) {
    if (PlayerIndex >= 0 && PlayerIndex < static_cast<int>(targetPlayerCamPositions.size()))
      cam->transform().setLocalPosition(targetPlayerCamPositions[static_cast<std::size_t>(PlayerIndex)]);
  }

  // Only a press made while this screen is the current one can begin a swipe, so drags over the
  // waiting or network panels do not change the stage.
  if (Input::GetMouseButtonDown(0) && MenuScreenTracker::currentScreen == MenuScreen::playerSelectionMenu) {
    const Vec3 p = Input::mousePosition();
    startMousePosition = Vec2(p.x, p.y);
    touchStarted = true;
  }
  if (touchStarted) {
    const Vec3 p = Input::mousePosition();
    const Vec2 now(p.x, p.y);
    // The length is measured in both directions, but only the sign of dx picks the way: from x 500
    // to 380 gives -120, the next stage.
    if (glm::distance(startMousePosition, now) > Swipedistance) {
      const float dx = now.x - startMousePosition.x;
      // Clearing touchStarted makes one drag move one stage. At either end of the row the drag
      // stays live, so the finger can still turn back and move the other way.
      if (dx < 0 && PlayerIndex < kStageCount - 1) {
        touchStarted = false;
        showNextPlayer();
        SetShown(swipeHandObj, false);
      } else if (dx > 0 && PlayerIndex > 0) {
        touchStarted = false;
        showPreviousPlayer();
      }
    }
  }
  // Comes after the drag check, so movement in the frame of the release still counts as a swipe.
  if (Input::GetMouseButtonUp(0)) {
    touchStarted = false;
    isEnterByPlayBtn = true;
  }
}

// ---- Moving between stages ---------------------------------------------------------------

void PlayerSelection::showNextPlayer() {
  playSound("Next");
  if (Animator* anim = playerSelectionEnterAnim.get()) anim->SetTrigger("PlayerSelectionEnter");
  const float now = Time::timeSinceLevelLoad();
  // The sound and the animation have already played; a refused call only leaves the index, the
  // overlay and the card as they were.
  if (now - lastSwipeTime < kSwipeGuardSeconds) return;
  // Until a release has been seen on this screen, the call returns to the saved stage and does not
  // step on. With 2 saved and shown, it stays at 2 without the flag and goes to 3 with it.
  PlayerIndex = isEnterByPlayBtn ? PlayerIndex + 1 : MainData::saveStageNumInStageSelection;
  PlayerIndex = std::min(PlayerIndex, lastStage());
  // RefreshLock reads PlayerIndex, so it has to follow the change of index.
  if (LockStageScreen* lock = lockStageScreenScript.get()) lock->RefreshLock();
  lastSwipeTime = now;
  showcarINFO();
}

void PlayerSelection::showPreviousPlayer() {
  playSound("Next");
  if (Animator* anim = playerSelectionEnterAnim.get()) anim->SetTrigger("PlayerSelectionEnter");
  const float now = Time::timeSinceLevelLoad();
  if (now - lastSwipeTime < kSwipeGuardSeconds) return;
  PlayerIndex = std::max(PlayerIndex - 1, 0);
  if (LockStageScreen* lock = lockStageScreenScript.get()) lock->RefreshLock();
  lastSwipeTime = now;
  showcarINFO();
}

// ---- The stage card ----------------------------------------------------------------------

void PlayerSelection::showcarINFO() {
  SetactiveFullStar();
  ProgressCountShow();
  if (SoundManager* sound = soundCtrScript ? soundCtrScript.get() : SoundManager::Static.get())
    sound->MainMeneSound();
  if (Text* title = StageNameText.get()) title->text(StageTitle(PlayerIndex));
  // The arrows point only where there is a stage to go to.
  SetShown(previousArrow, PlayerIndex > 0);
  SetShown(NextArrow, PlayerIndex < kStageCount - 1);
  SetShown(playButton, true);
  if (PlayerIndex >= 0 && PlayerIndex < static_cast<int>(stageSelectionAnim.size()))
    if (Animator* card = stageSelectionAnim[static_cast<std::size_t>(PlayerIndex)].get())
      card->SetTrigger("appear00");
}

void PlayerSelection::SetactiveFullStar() {
  for (const auto& star : fullStars)
    SetShown(star, false);
  // An index outside the table gets no stars and never reaches levelByIndex. The loop also stops
  // at the star objects there are: a level of 5 with three objects lights three.
  const int stars = StageTable::Find(PlayerIndex) ? levelByIndex[static_cast<std::size_t>(PlayerIndex)] : 0;
  for (int i = 0; i < stars && i < static_cast<int>(fullStars.size()); ++i)
    SetShown(fullStars[static_cast<std::size_t>(i)], true);
}

void PlayerSelection::ProgressCountShow() {
  SetShown(perfectTextObj, false);
  SetLabel(diamondCountText, MainData::inGameDiamondCount());
  const int all = StageTable::Find(PlayerIndex)
                      ? ObstacleOrderByIndex::inGameAllDiamondLength[static_cast<std::size_t>(PlayerIndex)]
                      : 0;
  SetLabel(allDiamondCountText, all);
  // Loaded before the clear flag and the percentage are read below, so both come from the progress
  // just loaded.
  MainData::Instance().LoadProgress();
  const int perfect = MainData::stageClearSave();
  if (perfect == 0) {
    SetShown(percentCalculationTextObj, true);
    SetShown(perfectTextObj, false);
    if (Text* t = percentCalculationText.get())
      t->text(std::to_string(MainData::tmpPercentCalculation) + "%");
  } else if (perfect == 1) {
    // A perfect clear replaces the percentage. With any value other than 0 or 1, the perfect mark
    // stays hidden and the percentage is left as it was.
    SetShown(percentCalculationTextObj, false);
    SetShown(perfectTextObj, true);
  }
}

// ---- Buttons -----------------------------------------------------------------------------

void PlayerSelection::OnButtonClick(const std::string& ButtonName) {
  MainMenu* menu = mainMenuScript.get();
  if (ButtonName == "Select") {
    // The overlay covers the select control of a locked stage, but the stage's own record
    // decides: a locked stage is never started, whatever is on show.
    if (LockStageScreen::CurrentStageIsLocked()) {
      if (LockStageScreen* lock = lockStageScreenScript.get()) lock->RefreshLock();
      return;
    }
    if (MainData::tmpPlayCountHeart >= 1) {
      playSound("Launch");
      MinusPlayCountHeart();
      if (menu) {
        SetShown(menu->PlayerSelectionmenuParent, false);
        SetShown(menu->CubeObjParent, false);
      }
      SetShown(loadingParent, true);
      return;
    }
    playSound("NoHeart");
    // The countdown starts with or without a network; reachability only decides which panel the
    // player sees and which state the back key gets.
    CountDownWhenHeartZero();
    if (DeviceServices().reachability() != NetworkReachability::NotReachable) {
      if (menu) SetShown(menu->noHeartParent, true);
      SetShown(playButton, false);
      MenuScreenTracker::currentScreen = MenuScreen::WaitForHeart;
    } else {
      if (menu) SetShown(menu->networkErrorParent, true);
      MenuScreenTracker::currentScreen = MenuScreen::NetworkError;
    }
  } else if (ButtonName == "Previous") {
    showPreviousPlayer();
  } else if (ButtonName == "Next") {
    showNextPlayer();
  } else if (ButtonName == "Back") {
    // Kept for the next OnEnable, which starts from this stage.
    MainData::saveStageNumInStageSelection = PlayerIndex;
    playSound("Click");
    if (menu) {
      SetShown(menu->PlayerSelectionmenuParent, false);
      SetShown(menu->networkErrorParent, false);
      menu->SetActiveTrueBasic();
    }
    if (SoundManager* sound = soundCtrScript ? soundCtrScript.get() : SoundManager::Static.get())
      sound->StartBgMain();
    // The next visit has to see a release again before "Next" may step on from the saved stage.
    isEnterByPlayBtn = false;
    MenuScreenTracker::currentScreen = MenuScreen::mainmenu;
  } else if (ButtonName == "WatchADForHeart") {
    // One tap starts one ad; the flag holds until the screen opens again.
    if (MenuHeartRewardAd::isClicking) return;
    MenuHeartRewardAd::isClicking = true;
    SetShown(rewordADForHeartParent, true);
  }
}

void PlayerSelection::MinusPlayCountHeart() {
  MainData::Instance().MinusAndSavePlayCountHeart();
  showHeartLabel();
}

// ---- Heart countdown ---------------------------------------------------------------------

void PlayerSelection::CountDownWhenHeartZero() {
  // A running countdown is left alone: restarting it would tick at once, so every tap on
  // "Select" would hurry the refill.
  if (IsInvoking("minusOneSecond")) return;
  // The zero delay makes the first tick run without waiting for the interval. The name is also the
  // key for IsInvoking and CancelInvoke, so all three have to agree.
  InvokeRepeating("minusOneSecond", 0.0f, kTickSeconds);
}

void PlayerSelection::WhenHeartIsZero() { CountDownWhenHeartZero(); }

void PlayerSelection::minusOneSecond() {
  // Hearts that came back meanwhile (bought, refilled by an ad, or there all along after a
  // launch) end the countdown; it only ever runs over an empty store.
  MainData& data = MainData::Instance();
  data.LoadPlayCountHeart();
  if (MainData::tmpPlayCountHeart > 0) {
    stopCountdown();
    return;
  }
  // The stored number is the one to show next. From 2, the first tick shows 2 and stores 1, the
  // second shows 1 and stores 0, and the third refills the hearts.
  const int n = TimeManager::countDownNum();
  if (n > 0) {
    SetLabel(countDownWhenHeartZeroText, n);
    TimeManager::countDownNum(n - 1);
  } else if (n == 0) {
    data.GetFullPlayCountHeart();
    stopCountdown();
  } else {
    // A negative count becomes 0, so the refill comes on the next tick.
    TimeManager::countDownNum(0);
  }
}

// The common end of a wait, whether by refill or purchase. The hearts have to be updated before it
// is called, because the label is drawn from the count in memory.
void PlayerSelection::stopCountdown() {
  if (MainMenu* menu = mainMenuScript.get()) SetShown(menu->noHeartParent, false);
  showHeartLabel();
  CancelInvoke("minusOneSecond");
  // Back to the full count, so that the next wait does not start from the 0 this one ended on.
  TimeManager::countDownNum(countDownMaxNum);
  // Only the wait this ends goes back to the stage selection: a refill that comes while
  // the player is on the main menu or in the store must leave the back key to that screen.
  if (MenuScreenTracker::currentScreen == MenuScreen::WaitForHeart)
    MenuScreenTracker::currentScreen = MenuScreen::playerSelectionMenu;
  SetShown(playButton, true);
}

// A purchase takes the same steps as a refill, so the label, the count and the back key's state
// change together.
void PlayerSelection::whenPurchaseHeart() { stopCountdown(); }

// Redraws the label from the count in memory, without loading it and without ending a countdown.
void PlayerSelection::InAppPurchaseCompletedTextUpdate() { showHeartLabel(); }
