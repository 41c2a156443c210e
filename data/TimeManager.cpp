/*
 * Decides what the heart countdown does by comparing three moments: when the hearts ran out, when
 * the game was launched, and now by network time. Awake reads the first two from storage and picks
 * the launch check, a restart or a reset. Coming back from a pause asks for network time, and a
 * successful answer is stored and fed to the return check. Both checks set the count to 0 and
 * refill empty hearts once the full countdown has passed, or else store the ticks left and start
 * the visible countdown through PlayerSelection.
 */
#include "data/TimeManager.h"

#include "data/StoredKeys.h"
#include <algorithm>
#include <cstdint>

#include "data/MainData.h"
#include "platform/core/Log.h"
#include "platform/core/StaticReset.h"
#include "platform/services/Services.h"
#include "platform/services/Settings.h"
#include "screens/AppStartLoader.h"
#include "screens/PlayerSelection.h"

using namespace tl;

TL_OPS_BEGIN(TimeManager, Component)
TL_OP(GetSecondTime)
TL_OP(CalculateBetweenAppStartAndFirstZero)
TL_OP(SetCountNumByTimeSpan)
TL_OPS_END()

TL_STATIC_RESET(TimeManager) {
  TimeManager::countDownMaxNum = stored::countDownNum.defaultValue;
  TimeManager::roadAppStartTime = DateTime::MinValue();
  TimeManager::roadFirstTime = DateTime::MinValue();
}

namespace {
// A text that will not parse counts as never stored: the smallest date-time, and false.
bool ParseStored(const StoredText& key, DateTime& out) {
  // Set before any early return, so a failed read never leaves the time of an earlier wake in the
  // static.
  out = DateTime::MinValue();
  const std::optional<std::string> text = key.get();
  if (!text) return false;
  if (const std::optional<DateTime> parsed = DateTime::Parse(*text)) {
    out = *parsed;
    return true;
  }
  Log::Warning(Str("Heart timer: stored ", key.name, " \"", *text, "\" is no date-time; taken as never set"));
  return false;
}

// 60 - elapsed, kept to a countdown the screen can show: a hearts-zero time later than the
// other clock would otherwise ask for more than a full countdown (or overflow).
int RemainingTicks(int elapsedSeconds) {
  // Subtracted in 64 bits so that a far-off elapsed time cannot overflow. With a maximum of 60, 45
  // elapsed gives 15, 75 gives 0, and -30 gives 90, cut to 60.
  const std::int64_t left = static_cast<std::int64_t>(TimeManager::countDownMaxNum) - elapsedSeconds;
  return static_cast<int>(std::clamp<std::int64_t>(left, 0, TimeManager::countDownMaxNum));
}

void LogConnection(bool connected) { Log::Info(connected ? "Connection: True" : "Connection: False"); }
} // namespace

int TimeManager::countDownNum() { return stored::countDownNum.get(); }

void TimeManager::countDownNum(int value) { stored::countDownNum.set(value < 0 ? 0 : value); }

std::optional<std::string> TimeManager::whenClickSelectBtnWithZeroHeart() {
  return stored::WhenClickSelectBtnWithZeroHeart.get();
}

std::optional<std::string> TimeManager::whenBackToGame() { return stored::whenBackToGame.get(); }

void TimeManager::whenBackToGame(const std::string& text) { stored::whenBackToGame.set(text); }

void TimeManager::Awake() {
  ParseStored(stored::whenAppStartTime, roadAppStartTime);
  const bool heartsZeroTime = ParseStored(stored::WhenClickSelectBtnWithZeroHeart, roadFirstTime);
  const bool backTime = whenBackToGame().has_value();
  const bool launched = AppStartLoader::isAppStart;
  // Read into launched first, then cleared, so later wakes of the menu do not count as a launch
  // until the flag is set again.
  AppStartLoader::isAppStart = false;

  // Nothing has loaded the hearts yet after a launch; deciding on the empty working copy
  // would run a countdown over hearts the player holds.
  MainData& data = MainData::Instance();
  data.LoadPlayCountHeart();
  if (MainData::tmpPlayCountHeart != 0 || !heartsZeroTime) {
    // Hearts in hand, or no readable hearts-zero time, mean there is nothing to count: the stored
    // count goes back to full.
    countDownNum(countDownMaxNum);
  } else if (launched) {
    CalculateBetweenAppStartAndFirstZero();
  } else if (!backTime) {
    startCountdown();
  }
}

void TimeManager::CalculateBetweenAppStartAndFirstZero() {
  tmpTimeSpanAppStartAndHeartZero = WholeSecondsBetween(roadFirstTime, roadAppStartTime);
  const int e = tmpTimeSpanAppStartAndHeartZero;
  if (e > countDownMaxNum) {
    countDownNum(0);
    MainData& data = MainData::Instance();
    data.LoadPlayCountHeart();
    if (MainData::tmpPlayCountHeart == 0) data.GetFullPlayCountHeart();
  } else if (e < countDownMaxNum) {
    countDownNum(RemainingTicks(e));
    startCountdown();
  }
}

void TimeManager::OnApplicationPause(bool paused) {
  if (paused) {
    bPaused = true;
    return;
  }
  // A resume without a pause seen before it is ignored, so one pause leads to one time request.
  if (!bPaused) return;
  bPaused = false;
  GetSecondTime();
}

void TimeManager::GetSecondTime() {
  // The answer may come after the menu scene is gone, so the callback holds a handle and does
  // nothing when the timer no longer exists.
  const Handle<TimeManager> self(this);
  NetworkTimeSource().Request([self](const NetworkTimeResult& r) {
    if (TimeManager* timer = self.get()) timer->OnTimeReceivedWhenBack(r.success, r.error, r.utc);
  });
  NetworkTimeSource().ProbeConnection(LogConnection);
}

void TimeManager::OnTimeReceivedWhenBack(bool success, const std::string& /*error*/, const DateTime& time) {
  // Without network time nothing changes: the stored count and the last return time stay as they
  // were.
  if (!success) return;
  secondTime = time;
  tmpSecondTimeToString = time.ToText();
  whenBackToGame(tmpSecondTimeToString);
  tmpTimeBetweenFisrtHeartZeroAndPauseStop = WholeSecondsBetween(roadFirstTime, secondTime);
  SetCountNumByTimeSpan();
}

void TimeManager::SetCountNumByTimeSpan() {
  MainData& data = MainData::Instance();
  data.LoadPlayCountHeart();
  const int r = tmpTimeBetweenFisrtHeartZeroAndPauseStop;
  if (r >= countDownMaxNum) {
    countDownNum(0);
    if (MainData::tmpPlayCountHeart == 0) data.GetFullPlayCountHeart();
  } else {
    countDownNum(RemainingTicks(r));
    if (MainData::tmpPlayCountHeart == 0) startCountdown();
  }
}

void TimeManager::startCountdown() {
  // With no PlayerSelection linked, the count is stored but no countdown starts.
  if (PlayerSelection* selection = playerSelectionScript.get()) selection->CountDownWhenHeartZero();
}
