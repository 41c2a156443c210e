#pragma once
// The heart refill timer of the menu scene. It carries the heart countdown across the time
// the game is closed, in a run or in the background, on network time only: at each wake
// of the menu it decides whether to refill, to restart the visible countdown or to reset
// it, and on every return to the foreground it measures again.
#include <optional>
#include <string>

#include "data/StoredKeys.h"
#include "platform/core/Handle.h"
#include "platform/core/Object.h"
#include "platform/services/DateTime.h"

class PlayerSelection;

class TimeManager : public tl::Component {
public:
  TL_OPS()

  // The full countdown in ticks, and the threshold in seconds of both checks.
  static inline int countDownMaxNum = stored::countDownNum.defaultValue;
  // Parsed at every wake from "whenAppStartTime" and "WhenClickSelectBtnWithZeroHeart";
  // an absent or unreadable text is the smallest date-time.
  static inline tl::DateTime roadAppStartTime;
  static inline tl::DateTime roadFirstTime;

  tl::Handle<PlayerSelection> playerSelectionScript;

  bool bPaused = false;
  tl::DateTime secondTime;
  std::string tmpSecondTimeToString;
  int tmpTimeSpanAppStartAndHeartZero = 0;
  int tmpTimeBetweenFisrtHeartZeroAndPauseStop = 0;

  // The stored "countDownNum" (60 when absent); a value below 0 is stored as 0.
  static int countDownNum();
  static void countDownNum(int value);

  void Awake() override;
  void OnApplicationPause(bool paused) override;

  // Asks the network time source for now, answered by OnTimeReceivedWhenBack.
  void GetSecondTime();
  void OnTimeReceivedWhenBack(bool success, const std::string& error, const tl::DateTime& time);
  // The launch check: seconds from the hearts-zero time to the launch time.
  void CalculateBetweenAppStartAndFirstZero();
  // The return check's action on tmpTimeBetweenFisrtHeartZeroAndPauseStop.
  void SetCountNumByTimeSpan();

private:
  static std::optional<std::string> whenClickSelectBtnWithZeroHeart();
  static std::optional<std::string> whenBackToGame();
  static void whenBackToGame(const std::string& text);
  void startCountdown();
};
