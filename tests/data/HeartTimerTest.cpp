/*
 * Checks how hearts come back with time once they have run out: a wait of 60 s, then a refill to
 * 10. The rule is met at three points: as the menu wakes, when the program returns to the
 * foreground, and when a run ends without hearts and records the time. What links them is the
 * stored preferences: the hearts, the countdown and the times of running out, launch and last
 * return. Tests store those values, load the menu or pause and resume, then read the stored
 * result. Network time comes from a scripted source whose answers are queued beforehand.
 */
#include <climits>
#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "data/InGameTimeChecker.h"
#include "data/MainData.h"
#include "data/TimeManager.h"
#include "platform/core/Log.h"
#include "platform/core/Runtime.h"
#include "platform/services/Services.h"
#include "platform/services/Settings.h"
#include "screens/AppStartLoader.h"
#include "screens/PlayerSelection.h"
#include "support/Harness.h"

namespace {
using tl::PlayerPrefs;

constexpr const char* kZeroKey = "WhenClickSelectBtnWithZeroHeart";
constexpr const char* kBackKey = "whenBackToGame";
constexpr const char* kLaunchKey = "whenAppStartTime";
constexpr const char* kLaunchTime = "2026-12-31T03:00:00Z";

// A negative argument gives a time after the launch: 25 yields 02:59:35 and -30 yields 03:00:30.
std::string SecondsBeforeLaunch(int seconds) {
  return tl::DateTime{tl::DateTime::Parse(kLaunchTime)->seconds - seconds}.ToText();
}

// A menu scene as far as the heart timer sees it: the timer and the stage selection it
// restarts the countdown on. The timer makes its decision as the scene wakes.
class HeartTimerTest : public testing_support::RuntimeTest {
protected:
  void SetUp() override {
    RuntimeTest::SetUp();
    auto scripted = std::make_unique<tl::ScriptedNetworkTime>();
    source = scripted.get();
    runtime->services().networkTime = std::move(scripted);
    // This runs when the menu is loaded, so selection and timer are null until openMenu() has been
    // called.
    runtime->RegisterScene(1, "MainMenu", [this](tl::Scene& s) {
      // Hidden, as the stage selection is while the main menu shows.
      tl::GameObject& panel = s.CreateObject("Selection");
      panel.SetActive(false);
      selection = &panel.AddComponent<PlayerSelection>();
      timer = &s.CreateObject("TimeManager").AddComponent<TimeManager>();
      timer->playerSelectionScript = selection;
    });
  }
  void openMenu() { runtime->LoadScene("MainMenu"); }
  // The countdown ticks on the stage selection, not on the timer, so that is where the pending
  // call is looked for.
  bool counting() const { return selection->IsInvoking("minusOneSecond"); }
  static int stored(const char* key, int fallback = -999) { return PlayerPrefs::GetInt(key, fallback); }

  tl::ScriptedNetworkTime* source = nullptr;
  PlayerSelection* selection = nullptr;
  TimeManager* timer = nullptr;
};

// ---- The decision at wake ------------------------------------------------------------------

struct WakeCase {
  const char* name;
  int storedHearts;                // -1: never stored (20)
  std::optional<std::string> zero; // the hearts-zero time
  bool backTime;
  bool launched;
  int expectedCountDown; // the stored countdown after the wake (the first tick not yet run)
  bool expectCounting;
  int expectedHearts;
};

class HeartTimerWakeTest : public HeartTimerTest, public ::testing::WithParamInterface<WakeCase> {};

// The stored 17 is a mark: a row that still expects 17 says the wake left the countdown alone,
// while 60, 35 or 0 was written by it. Hearts of -1 leave the key unset, so the check reads its
// fallback of 20.
TEST_P(HeartTimerWakeTest, DecidesFromTheStoredHeartsAndTimes) {
  const WakeCase& c = GetParam();
  if (c.storedHearts >= 0) PlayerPrefs::SetInt("playCountHeart", c.storedHearts);
  PlayerPrefs::SetInt("countDownNum", 17);
  PlayerPrefs::SetString(kLaunchKey, kLaunchTime);
  if (c.zero) PlayerPrefs::SetString(kZeroKey, *c.zero);
  if (c.backTime) PlayerPrefs::SetString(kBackKey, "2026-12-31T02:00:00Z");
  AppStartLoader::isAppStart = c.launched;
  tl::LogCapture log;

  openMenu();
  EXPECT_EQ(stored("countDownNum"), c.expectedCountDown);
  EXPECT_EQ(counting(), c.expectCounting);
  EXPECT_EQ(stored("playCountHeart", 20), c.expectedHearts);
  EXPECT_FALSE(AppStartLoader::isAppStart) << "every wake clears the launch mark";
  EXPECT_EQ(log.count(tl::LogLevel::Warning), 0);
}

// At a launch the time gone is launch minus hearts-zero time: 25 s leaves 60 - 25 = 35. The refill
// takes more than 60 s: 60 exactly keeps the stored 17 and no hearts, and 61 gives 10. Hearts in
// hand, or no hearts-zero time, set the countdown to 60 without starting it.
INSTANTIATE_TEST_SUITE_P(
    Rows, HeartTimerWakeTest,
    ::testing::Values(
        WakeCase{"HeartsLeft", 5, SecondsBeforeLaunch(100), false, true, 60, false, 5},
        WakeCase{"NeverOutOfHearts", 0, std::nullopt, false, true, 60, false, 0},
        WakeCase{"FirstLaunchStoresNothingButTheCountdown", -1, std::nullopt, false, true, 60, false, 20},
        WakeCase{"Launch25sAfterHeartsRanOut", 0, SecondsBeforeLaunch(25), false, true, 35, true, 0},
        WakeCase{"LaunchExactly60sAfter", 0, SecondsBeforeLaunch(60), false, true, 17, false, 0},
        WakeCase{"Launch61sAfterRefills", 0, SecondsBeforeLaunch(61), false, true, 0, false, 10},
        WakeCase{"HeartsZeroTimeAfterTheLaunchKeepsAFullCountdown", 0, SecondsBeforeLaunch(-30), false, true,
                 60, true, 0},
        WakeCase{"NoLaunchTimeNoBackTimeResumesTheStoredCountdown", 0, SecondsBeforeLaunch(10), false, false,
                 17, true, 0},
        WakeCase{"BackFromARunWithABackTimeWaitsForSelect", 0, SecondsBeforeLaunch(10), true, false, 17,
                 false, 0},
        // The working copy is 0 at every launch; the decision must not take it for the store.
        WakeCase{"BoughtHeartsAreNeverCountedDownOrOverwritten", 200, SecondsBeforeLaunch(25), false, true,
                 60, false, 200},
        WakeCase{"BoughtHeartsSurviveALateLaunch", 200, SecondsBeforeLaunch(500), false, true, 60, false,
                 200}),
    [](const ::testing::TestParamInfo<WakeCase>& testCase) { return std::string(testCase.param.name); });

// Text that cannot be read gives the same result as the NeverOutOfHearts row: a full countdown
// that does not run, and no refill although the hearts are 0.
TEST_F(HeartTimerTest, UnreadableStoredTimesCountAsNeverSetWithOneWarningEach) {
  PlayerPrefs::SetInt("playCountHeart", 0);
  PlayerPrefs::SetInt("countDownNum", 17);
  PlayerPrefs::SetString(kZeroKey, "yesterday at noon");
  PlayerPrefs::SetString(kLaunchKey, kLaunchTime);
  AppStartLoader::isAppStart = true;
  tl::LogCapture log;
  openMenu();
  EXPECT_EQ(log.count(tl::LogLevel::Warning), 1);
  EXPECT_TRUE(log.contains(kZeroKey));
  EXPECT_EQ(stored("countDownNum"), 60);
  EXPECT_FALSE(counting());
  EXPECT_FALSE(AppStartLoader::isAppStart);
  EXPECT_EQ(TimeManager::roadFirstTime, tl::DateTime::MinValue());
}

// Month 13 cannot be parsed. The hearts-zero time is still good, so the countdown starts, and it
// gets the full 60 as if the hearts had run out after the launch.
TEST_F(HeartTimerTest, UnreadableLaunchTimeStillDecidesAndNeverAsksForMoreThanAFullCountdown) {
  PlayerPrefs::SetInt("playCountHeart", 0);
  PlayerPrefs::SetString(kZeroKey, SecondsBeforeLaunch(25));
  PlayerPrefs::SetString(kLaunchKey, "2026-13-45T99:00:00Z");
  AppStartLoader::isAppStart = true;
  tl::LogCapture log;
  openMenu();
  EXPECT_EQ(log.count(tl::LogLevel::Warning), 1);
  EXPECT_EQ(stored("countDownNum"), 60);
  EXPECT_TRUE(counting());
  EXPECT_FALSE(AppStartLoader::isAppStart);
}

// With no back time the wake resumes the stored countdown, here 0. The refill is left to the tick,
// which sets 10 hearts, puts the countdown back to 60 and stops.
TEST_F(HeartTimerTest, AStoredZeroCountdownRefillsOnTheFirstTick) {
  PlayerPrefs::SetInt("playCountHeart", 0);
  PlayerPrefs::SetInt("countDownNum", 0);
  PlayerPrefs::SetString(kZeroKey, SecondsBeforeLaunch(10));
  openMenu();
  ASSERT_TRUE(counting());
  frames(1);
  EXPECT_EQ(stored("playCountHeart"), 10);
  EXPECT_EQ(stored("countDownNum"), 60);
  EXPECT_FALSE(counting());
}

TEST_F(HeartTimerTest, CountDownSetterStoresNothingBelowZero) {
  emptyScene();
  for (const auto& [written, kept] : {std::pair{-5, 0}, std::pair{0, 0}, std::pair{42, 42}}) {
    TimeManager::countDownNum(written);
    EXPECT_EQ(stored("countDownNum"), kept) << written;
  }
  // What reaches the settings file is the floor, not the value asked for.
  TimeManager::countDownNum(-7);
  makeRuntime();
  EXPECT_EQ(stored("countDownNum"), 0);
}

// ---- The return to the foreground ---------------------------------------------------------

struct ReturnCase {
  const char* name;
  int storedHearts;
  std::optional<std::string> zero; // seconds before the answer's time
  int expectedCountDown;
  bool expectCounting;
  int expectedHearts;
};

class HeartTimerReturnTest : public HeartTimerTest, public ::testing::WithParamInterface<ReturnCase> {};

// Pausing and resuming asks for the network time; the answer comes in the frames that follow and
// is stored as the new back time. It is used although the connection is logged as False, so the
// probe does not hold the request back.
TEST_P(HeartTimerReturnTest, MeasuresFromTheHeartsZeroTimeOnNetworkTime) {
  const ReturnCase& c = GetParam();
  PlayerPrefs::SetInt("playCountHeart", c.storedHearts);
  PlayerPrefs::SetString(kBackKey, "2026-12-30T00:00:00Z"); // so the wake does nothing
  if (c.zero) PlayerPrefs::SetString(kZeroKey, *c.zero);
  openMenu();
  frames(1);
  source->queue({true, "", *tl::DateTime::Parse(kLaunchTime)});
  tl::LogCapture log;
  runtime->ApplicationPause(true);
  runtime->ApplicationPause(false);
  frames(2);
  EXPECT_EQ(source->requests, 1);
  EXPECT_EQ(source->probes, 1);
  EXPECT_TRUE(log.contains("Connection: False"));
  EXPECT_EQ(PlayerPrefs::GetString(kBackKey), kLaunchTime);
  // A countdown started here has had its first tick by now.
  EXPECT_EQ(stored("countDownNum"), c.expectedCountDown - (c.expectCounting ? 1 : 0));
  EXPECT_EQ(counting(), c.expectCounting);
  EXPECT_EQ(stored("playCountHeart"), c.expectedHearts);
}

// Unlike at a launch, exactly 60 s already refills, and so does a missing hearts-zero time. At 59
// s the one tick takes the countdown from 1 to 0 with hearts still 0; the refill is left to a
// later tick. Hearts in hand still get a new countdown, 40 after 20 s, but it does not run.
INSTANTIATE_TEST_SUITE_P(
    Rows, HeartTimerReturnTest,
    ::testing::Values(
        ReturnCase{"After20s", 0, SecondsBeforeLaunch(20), 40, true, 0},
        ReturnCase{"After59s", 0, SecondsBeforeLaunch(59), 1, true, 0},
        ReturnCase{"AtExactly60sRefills", 0, SecondsBeforeLaunch(60), 0, false, 10},
        ReturnCase{"NeverRanOutRefillsAtOnce", 0, std::nullopt, 0, false, 10},
        ReturnCase{"ZeroTimeAfterTheAnswerKeepsAFullCountdown", 0, SecondsBeforeLaunch(-90), 60, true, 0},
        ReturnCase{"HeartsLeftAreNotTouched", 7, SecondsBeforeLaunch(20), 40, false, 7},
        ReturnCase{"BoughtHeartsAreNeverLowered", 200, SecondsBeforeLaunch(300), 0, false, 200}),
    [](const ::testing::TestParamInfo<ReturnCase>& testCase) { return std::string(testCase.param.name); });

// A return with no pause before it sends no request. A failed answer costs one request but leaves
// the back time, the countdown of 33 and the stopped state as they were.
TEST_F(HeartTimerTest, FailedAnswerOrAReturnWithoutABackgroundStepChangesNothing) {
  PlayerPrefs::SetInt("playCountHeart", 0);
  PlayerPrefs::SetString(kBackKey, "2026-12-30T00:00:00Z");
  PlayerPrefs::SetString(kZeroKey, SecondsBeforeLaunch(20));
  PlayerPrefs::SetInt("countDownNum", 33);
  openMenu();
  runtime->ApplicationPause(false);
  frames(2);
  EXPECT_EQ(source->requests, 0);

  source->queue({false, "timed out", {}});
  runtime->ApplicationPause(true);
  runtime->ApplicationPause(false);
  frames(2);
  EXPECT_EQ(source->requests, 1);
  EXPECT_EQ(PlayerPrefs::GetString(kBackKey), "2026-12-30T00:00:00Z");
  EXPECT_EQ(stored("countDownNum"), 33);
  EXPECT_FALSE(counting());
}

// Both requests are open at the same time, and their answers come after 0.1 s and 0.2 s with times
// 10 s and 30 s past the hearts-zero time. The second has to win, so the elapsed time ends at 30,
// and the countdown goes on running.
TEST_F(HeartTimerTest, TwoQuickReturnsApplyBothAnswersInOrder) {
  PlayerPrefs::SetInt("playCountHeart", 0);
  PlayerPrefs::SetString(kBackKey, "2026-12-30T00:00:00Z");
  PlayerPrefs::SetString(kZeroKey, SecondsBeforeLaunch(0));
  openMenu();
  source->queue({true, "", *tl::DateTime::Parse(SecondsBeforeLaunch(-10))}, 0.1);
  source->queue({true, "", *tl::DateTime::Parse(SecondsBeforeLaunch(-30))}, 0.2);
  runtime->ApplicationPause(true);
  runtime->ApplicationPause(false);
  runtime->ApplicationPause(true);
  runtime->ApplicationPause(false);
  seconds(0.5);
  EXPECT_EQ(PlayerPrefs::GetString(kBackKey), SecondsBeforeLaunch(-30));
  EXPECT_EQ(timer->tmpTimeBetweenFisrtHeartZeroAndPauseStop, 30);
  EXPECT_TRUE(counting());
}

// ---- The play scene's record of the hearts running out -------------------------------------

TEST_F(HeartTimerTest, RunEndWithoutHeartsStoresTheNetworkTimeOnlyOnSuccess) {
  emptyScene();
  auto& checker = scene().CreateObject("Checker").AddComponent<InGameTimeChecker>();
  // The failed answer goes first so that the missing key proves it wrote nothing, not even empty
  // text. Each call also probes the connection, the failed one included, hence 2 probes at the
  // end.
  source->queue({false, "unreachable", {}});
  checker.GetFirstTimeWhenHeartZero();
  frames(2);
  EXPECT_FALSE(PlayerPrefs::HasKey(kZeroKey));

  source->queue({true, "", *tl::DateTime::Parse(kLaunchTime)});
  checker.GetFirstTimeWhenHeartZero();
  frames(2);
  EXPECT_EQ(PlayerPrefs::GetString(kZeroKey), kLaunchTime);
  EXPECT_EQ(checker.tmpFirstTimeToString, kLaunchTime);
  EXPECT_EQ(source->probes, 2);
}

TEST_F(HeartTimerTest, AnAnswerArrivingAfterThePlaySceneClosedIsStillKept) {
  emptyScene();
  auto& checker = scene().CreateObject("Checker").AddComponent<InGameTimeChecker>();
  source->queue({true, "", *tl::DateTime::Parse(kLaunchTime)}, 0.5);
  checker.GetFirstTimeWhenHeartZero();
  // The answer is still 0.5 s away when the object goes, so storing it cannot depend on the
  // component being alive. checker must not be used after this line.
  tl::Destroy(checker.gameObject());
  seconds(1);
  EXPECT_EQ(PlayerPrefs::GetString(kZeroKey), kLaunchTime);
}

} // namespace
