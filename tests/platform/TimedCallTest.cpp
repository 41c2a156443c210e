// Named timed calls: when they run under each time scale, where a zero delay lands in
// the frame, repeating calls, cancelling, and what ends them.
#include <gtest/gtest.h>

#include "support/CaseName.h"

#include "HookProbe.h"
#include "platform/core/Log.h"
#include "platform/core/Runtime.h"
#include "platform/core/Time.h"
#include "support/Harness.h"

namespace {
using tl::Time;

class TimedCalls : public testing_support::RuntimeTest {
protected:
  // quietUpdates is set for every test here; the journals compared below list starts and calls,
  // but no per-frame updates.
  void SetUp() override {
    RuntimeTest::SetUp();
    emptyScene();
    HookProbe::quietUpdates = true;
  }
  // The name serves both the object and the probe, whose journal entries carry it as a prefix, as
  // in "p.Tick".
  HookProbe& probe(const std::string& name = "p") {
    return scene().CreateObject(name).AddComponent<HookProbe>(name);
  }
};

// Frames are 1/60 s of real time; a call scheduled before the first frame is due at
// `delay` game seconds, which frame k reaches when k * scale / 60 >= delay.
struct ScaleCase {
  double scale;
  float delay;
  float period; // 0: a one-shot Invoke
  // Frame numbers on which Tick has to run, in order; empty means that it must not run at all.
  std::vector<long long> frames;
};

class TimedCallScales : public TimedCalls, public ::testing::WithParamInterface<ScaleCase> {};

TEST_P(TimedCallScales, RunOnTheFirstFrameAtOrAfterTheirDeadline) {
  const ScaleCase& c = GetParam();
  Time::setTimeScale(static_cast<float>(c.scale));
  HookProbe& p = probe();
  if (c.period > 0)
    p.InvokeRepeating("Tick", c.delay, c.period);
  else
    p.Invoke("Tick", c.delay);
  // Running stops at the last expected frame, so a call that comes even one frame late is missing
  // from the list. Where no call is expected, 300 frames give it 5 s of real time to show up
  // wrongly.
  frames(c.frames.empty() ? 300 : static_cast<int>(c.frames.back()));
  EXPECT_EQ(HookProbe::ticks, c.frames);
}

// At scale 1.4 a delay of 0.5 s needs 0.5 * 60 / 1.4 = 21.4 frames, hence frame 22. The repeats
// are due at 0.75, 1.0 and 1.25 s, which gives 33, 43 and 54. Each deadline follows from the
// previous deadline, not from the frame that ran it: counting on from frame 33 (0.77 s) would give
// 1.02 s and frame 44.
INSTANTIATE_TEST_SUITE_P(Scales, TimedCallScales,
                         ::testing::Values(ScaleCase{1.0, 0.5f, 0, {30}},                 //
                                           ScaleCase{1.4, 0.5f, 0, {22}},                 //
                                           ScaleCase{0.0, 0.5f, 0, {}},                   // paused: never
                                           ScaleCase{0.0, 0.0f, 0, {}},                   // even a zero delay
                                           ScaleCase{1.0, 0.5f, 0.25f, {30, 45, 60, 75}}, //
                                           ScaleCase{1.4, 0.5f, 0.25f, {22, 33, 43, 54}}, //
                                           ScaleCase{0.0, 0.0f, 0.25f, {}}),
                         [](const auto& testCase) {
                           // Test names must be unique within the suite, and some rows differ only
                           // in their period, so all three values go into the name.
                           return "TimeScale" + testing_support::CaseName(testCase.param.scale) + "Delay" +
                                  testing_support::CaseName(testCase.param.delay) + "Period" +
                                  testing_support::CaseName(testCase.param.period);
                         });

TEST_F(TimedCalls, PausedCallsResumeWhereTheyStoodWhenTimeRunsAgain) {
  HookProbe& p = probe();
  p.Invoke("Tick", 0.5f);
  frames(15); // 0.25 s of game time owed
  Time::setTimeScale(0);
  frames(100);
  EXPECT_TRUE(HookProbe::ticks.empty());
  EXPECT_TRUE(p.IsInvoking("Tick"));
  Time::setTimeScale(1);
  frames(15);
  // The call needs 30 running frames: 15 before the pause and 15 after it. The 100 paused frames
  // still count as frames, so it lands on 15 + 100 + 15 = 130.
  EXPECT_EQ(HookProbe::ticks, (std::vector<long long>{130}));
}

// A zero delay runs at the loop's next timed-call step: later in the same frame when
// made before that step, in the next frame when made at or after it.
struct ZeroDelayCase {
  const char* where;
  long long framesLater;
};

class ZeroDelay : public TimedCalls, public ::testing::WithParamInterface<ZeroDelayCase> {};

TEST_P(ZeroDelay, LandsInTheFrameTheLoopOrderGives) {
  const std::string where = GetParam().where;
  HookProbe& p = probe();
  long long madeIn = -1;
  auto schedule = [&madeIn](HookProbe& self) {
    // Schedules only once, in the first hook run from frame 3 on. Without the first test a hook
    // that runs every frame would keep adding calls, and the last tick would no longer belong to
    // madeIn.
    if (madeIn >= 0 || Time::frameCount() < 3) return;
    madeIn = Time::frameCount();
    self.Invoke("Tick", 0);
  };
  if (where == "FixedUpdate") p.onFixedUpdate = schedule;
  if (where == "Update") p.onUpdate = schedule;
  if (where == "LateUpdate") p.onLateUpdate = schedule;
  if (where == "OnEnable in Update") {
    HookProbe& late = scene().CreateObject("late").AddComponent<HookProbe>("late");
    late.gameObject().SetActive(false);
    // The hook is set only after the object has been added and switched off, so the enabling that
    // p's Update causes in frame 3 is the one that schedules.
    late.onEnable = schedule;
    p.onUpdate = [&late](HookProbe&) {
      if (Time::frameCount() == 3) late.gameObject().SetActive(true);
    };
    p.onTick = nullptr;
  }
  if (where == "a timed call") {
    // Update starts a first Tick in frame 3, and that run schedules the second. The new call must
    // wait for frame 4 although it is already due; otherwise a call that renews itself with zero
    // delay would never let the step end.
    p.onTick = [&madeIn](HookProbe& self) {
      if (madeIn >= 0) return;
      madeIn = Time::frameCount();
      self.Invoke("Tick", 0);
    };
    p.onUpdate = [](HookProbe& self) {
      if (Time::frameCount() == 3 && HookProbe::ticks.empty()) self.Invoke("Tick", 0);
    };
  }
  if (where == "a routine") {
    p.waits = {0.0};
    p.onResume = schedule;
    p.onUpdate = [](HookProbe& self) {
      // schedule ignores everything before frame 3, so a routine started in frame 2 has to resume
      // in a later frame for madeIn to be set.
      if (Time::frameCount() == 2) self.StartCoroutine("Waits");
    };
  }
  if (where == "between frames") {
    frames(3);
    // Between frames the count still names the frame just finished, so the next frame is one
    // later.
    madeIn = Time::frameCount();
    p.Invoke("Tick", 0);
  }
  frames(6);
  ASSERT_GE(madeIn, 0) << where;
  ASSERT_FALSE(HookProbe::ticks.empty()) << where;
  // The last tick is the one to compare: the "a timed call" case also records the earlier tick
  // that did the scheduling.
  EXPECT_EQ(HookProbe::ticks.back(), madeIn + GetParam().framesLater) << where;
}

INSTANTIATE_TEST_SUITE_P(Places, ZeroDelay,
                         ::testing::Values(ZeroDelayCase{"FixedUpdate", 0}, ZeroDelayCase{"Update", 0},
                                           ZeroDelayCase{"OnEnable in Update", 0},
                                           ZeroDelayCase{"a timed call", 1}, ZeroDelayCase{"a routine", 1},
                                           ZeroDelayCase{"LateUpdate", 1},
                                           ZeroDelayCase{"between frames", 1}),
                         [](const auto& testCase) {
                           std::string n = testCase.param.where;
                           // gtest takes only letters, digits and underscores in a name, so
                           // "OnEnable in Update" becomes "OnEnable_in_Update".
                           for (char& ch : n)
                             if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
                           return n;
                         });

TEST_F(TimedCalls, AreNeverRunInsideInvoke) {
  HookProbe& p = probe();
  p.Invoke("Tick", 0);
  p.InvokeRepeating("Tick", 0, 1);
  // No frame has been stepped since the calls were made, so any tick here would have come from
  // inside Invoke or InvokeRepeating.
  EXPECT_TRUE(HookProbe::ticks.empty());
}

TEST_F(TimedCalls, DueInOneFrameRunInTheOrderOfTheirDeadlines) {
  HookProbe& p = probe();
  // The later deadline is scheduled first, so running the calls in the order they were made would
  // fail.
  p.Invoke("Other", 0.05f);
  p.Invoke("Tick", 0.02f);
  HookProbe::journal.clear();
  // One step of 0.1 s passes both deadlines, 0.02 and 0.05 s, at once. The journal also shows that
  // Start comes before timed calls that fall due in the same frame.
  runtime->Step(0.1);
  EXPECT_EQ(HookProbe::journal, (std::vector<std::string>{"p.Start", "p.Tick", "p.Other"}));
}

TEST_F(TimedCalls, IsInvokingAndCancelInvokeByNameAndAll) {
  HookProbe& p = probe();
  HookProbe& q = probe("q");
  p.Invoke("Tick", 1);
  p.InvokeRepeating("Other", 1, 1);
  q.Invoke("Tick", 1);
  EXPECT_TRUE(p.IsInvoking("Tick"));
  EXPECT_TRUE(p.IsInvoking("Other"));
  EXPECT_FALSE(p.IsInvoking("Say"));
  EXPECT_TRUE(p.IsInvoking());

  p.CancelInvoke("Tick");
  EXPECT_FALSE(p.IsInvoking("Tick"));
  EXPECT_TRUE(p.IsInvoking("Other"));
  EXPECT_TRUE(q.IsInvoking("Tick")) << "cancelling is per component";

  p.CancelInvoke();
  EXPECT_FALSE(p.IsInvoking());
  EXPECT_TRUE(q.IsInvoking());
  HookProbe::journal.clear();
  seconds(2);
  // Two seconds pass the 1 s deadline of all three calls, so the cancelled ones would show here.
  // q's one-shot appears just once.
  EXPECT_EQ(HookProbe::journal, (std::vector<std::string>{"p.Start", "q.Start", "q.Tick"}));
}

TEST_F(TimedCalls, OneShotEndsAfterRunningRepeatingGoesOn) {
  HookProbe& p = probe();
  p.Invoke("Tick", 0.1f);
  p.InvokeRepeating("Other", 0.1f, 0.1f);
  seconds(0.5);
  EXPECT_FALSE(p.IsInvoking("Tick"));
  EXPECT_TRUE(p.IsInvoking("Other"));
}

TEST_F(TimedCalls, RepeatingCallCancelledFromItsOwnRunStops) {
  HookProbe& p = probe();
  p.onTick = [](HookProbe& self) {
    // The tick list already includes the current run when onTick is called, so the third run
    // cancels and the count stays at 3. The cancellation must hold although the call is running at
    // that moment and would otherwise be due again.
    if (HookProbe::ticks.size() == 3) self.CancelInvoke("Tick");
  };
  p.InvokeRepeating("Tick", 0, 0.1f);
  seconds(2);
  EXPECT_EQ(HookProbe::ticks.size(), 3u);
  EXPECT_FALSE(p.IsInvoking("Tick"));
}

TEST_F(TimedCalls, UnknownNameIsRefusedWithAWarningNamingClassAndOperation) {
  // Capturing has to start before the calls, as the warnings are logged when a call is refused.
  tl::LogCapture log;
  HookProbe& p = probe();
  p.Invoke("NoSuchThing", 0);
  p.InvokeRepeating("NoSuchThing", 0, 1);
  EXPECT_FALSE(p.IsInvoking());
  // Each refused call warns for itself, even with the same unknown name.
  EXPECT_EQ(log.count(tl::LogLevel::Warning), 2);
  EXPECT_TRUE(log.contains("HookProbe has no operation NoSuchThing"));
}

// Timed calls go on while their object is switched off, and end when it is destroyed.
struct EndCase {
  const char* action;
  bool goesOn;
};

class TimedCallEnd : public TimedCalls, public ::testing::WithParamInterface<EndCase> {};

TEST_P(TimedCallEnd, FollowsTheObjectsFate) {
  const std::string action = GetParam().action;
  tl::GameObject& parent = scene().CreateObject("parent");
  HookProbe& p = scene().CreateObject("p", &parent).AddComponent<HookProbe>("p");
  p.InvokeRepeating("Tick", 0.1f, 0.1f);
  // The first tick is due at 0.1 s, around frame 6, so none has run after one frame. Every tick
  // counted at the end therefore came after the action.
  frames(1);
  if (action == "switch off") p.gameObject().SetActive(false);
  if (action == "switch off parent") parent.SetActive(false);
  if (action == "disable component") p.setEnabled(false);
  if (action == "destroy object") tl::Destroy(p.gameObject());
  if (action == "destroy parent") tl::Destroy(parent);
  if (action == "destroy component") tl::Destroy(p);
  seconds(1);
  // In the second after the action a surviving call ticks several times, while one that ended with
  // its object or component leaves the list empty.
  EXPECT_EQ(!HookProbe::ticks.empty(), GetParam().goesOn) << action;
}

INSTANTIATE_TEST_SUITE_P(Actions, TimedCallEnd,
                         ::testing::Values(EndCase{"switch off", true}, EndCase{"switch off parent", true},
                                           EndCase{"disable component", true},
                                           EndCase{"destroy object", false}, EndCase{"destroy parent", false},
                                           EndCase{"destroy component", false}),
                         [](const auto& testCase) {
                           return testing_support::CaseName(testCase.param.action);
                         });

} // namespace
