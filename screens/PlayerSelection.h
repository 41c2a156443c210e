#pragma once
// The stage-selection screen of the menu: one stage card at a time, swipes and arrows to
// move between the stages, "Select" to spend a heart and start, and the visible heart
// countdown that refills the hearts when none are left. Its selected stage index is read
// by every per-stage record, the course tables and the stage's dressing.
#include <array>
#include <string>
#include <vector>

#include "data/SelectedStage.h"
#include "platform/core/Handle.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"

namespace tl {
class Animator;
class Text;
} // namespace tl
class MainMenu;
class LockStageScreen;
class SoundManager;

class PlayerSelection : public tl::Component {
public:
  TL_OPS()

  // The selected stage (data/SelectedStage.h); kept across scene loads.
  static inline int& PlayerIndex = SelectedStage::PlayerIndex;
  // Set by every pointer release the screen sees, cleared by "Back": until then "next"
  // returns to the saved stage instead of stepping.
  static inline bool isEnterByPlayBtn = false;

  // Pixels a drag must exceed to change the stage.
  float Swipedistance = 20;
  // The countdown after a refill or a heart purchase.
  int countDownMaxNum = 60;
  // The stars of each stage card, from the stage table.
  std::array<int, kStageCount> levelByIndex = StageLevels();
  std::array<tl::Handle<tl::GameObject>, 5> fullStars;
  tl::Vec2 startMousePosition{0.0f, 0.0f};
  bool touchStarted = false;
  // Seconds since the scene loaded at the last accepted stage change.
  float lastSwipeTime = 0;

  // Scene data.
  tl::Handle<tl::GameObject> playButton;
  tl::Handle<tl::GameObject> loadingParent;
  tl::Handle<tl::GameObject> rewordADForHeartParent;
  tl::Handle<tl::Text> PlayCountHeartText;
  tl::Handle<tl::Text> countDownWhenHeartZeroText;
  tl::Handle<tl::Text> StageNameText;
  // The selection camera's object; it sits at targetPlayerCamPositions[PlayerIndex].
  tl::Handle<tl::GameObject> playerCamera;
  std::vector<tl::Vec3> targetPlayerCamPositions;
  std::vector<tl::Handle<tl::Animator>> stageSelectionAnim;
  tl::Handle<tl::Animator> playerSelectionEnterAnim;
  tl::Handle<tl::GameObject> swipeHandObj;
  tl::Handle<tl::GameObject> previousArrow;
  tl::Handle<tl::GameObject> NextArrow;
  tl::Handle<tl::Text> diamondCountText;
  tl::Handle<tl::Text> allDiamondCountText;
  tl::Handle<tl::Text> percentCalculationText;
  tl::Handle<tl::GameObject> percentCalculationTextObj;
  tl::Handle<tl::GameObject> perfectTextObj;
  tl::Handle<MainMenu> mainMenuScript;
  tl::Handle<LockStageScreen> lockStageScreenScript;
  tl::Handle<SoundManager> soundCtrScript;

  void OnEnable() override;
  void LateUpdate() override;

  // "Select", "Previous", "Next", "Back", "WatchADForHeart"; any other name does nothing.
  void OnButtonClick(const std::string& ButtonName);
  // Refreshes the stage card for PlayerIndex.
  void showcarINFO();
  void showNextPlayer();
  void showPreviousPlayer();
  void SetactiveFullStar();
  void ProgressCountShow();
  // Spends one heart and refreshes the heart label.
  void MinusPlayCountHeart();
  // Starts the 1.3 s countdown tick, first tick at once; a running one goes on untouched.
  void CountDownWhenHeartZero();
  void WhenHeartIsZero();
  // One countdown tick; only ever run as the repeating call "minusOneSecond".
  void minusOneSecond();
  // The heart pack has been granted: the countdown stops and the stage can be started.
  void whenPurchaseHeart();
  void InAppPurchaseCompletedTextUpdate();

  // The title of the stage card; empty for an index that names no stage.
  static const char* StageTitle(int stage);

private:
  static std::array<int, kStageCount> StageLevels();
  void playSound(const char* clip);
  void showHeartLabel();
  // The last stage the camera positions allow, within the ten.
  int lastStage() const;
  // Ends the countdown: hearts are there again, so the stage can be started.
  void stopCountdown();
};
