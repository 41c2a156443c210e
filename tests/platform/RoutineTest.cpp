// Routines: when their waits end under each time scale, how they are stopped by name,
// and which fates of their object end them.
#include <gtest/gtest.h>

#include "support/CaseName.h"

#include "HookProbe.h"
#include "platform/core/Log.h"
#include "platform/core/Runtime.h"
#include "platform/core/Time.h"
#include "support/Harness.h"

namespace {
using tl::Time;

class Routines : public testing_support::RuntimeTest {
protected:
  void SetUp() override {
    RuntimeTest::SetUp();
    emptyScene();
    HookProbe::quietUpdates = true;
  }
  HookProbe& probe(const std::string& name = "p", tl::GameObject* parent = nullptr) {
    return scene().CreateObject(name, parent).AddComponent<HookProbe>(name);
  }
};

struct WaitCase {
  double scale;
  std::vector<double> waits;
  std::vector<long long> resumeFrames;
};

class RoutineWaits : public Routines, public ::testing::WithParamInterface<WaitCase> {};

// Started before the first frame at game time 0. Each wait counts from the frame in
// which the previous one ended, not from its deadline.
TEST_P(RoutineWaits, ResumeOnTheFirstFrameAtOrAfterTheDeadline) {
  const WaitCase& c = GetParam();
  Time::setTimeScale(static_cast<float>(c.scale));
  HookProbe& p = probe();
  p.waits = c.waits;
  ASSERT_TRUE(p.StartCoroutine("Waits"));
  frames(120);
  EXPECT_EQ(HookProbe::resumes, c.resumeFrames);
}

INSTANTIATE_TEST_SUITE_P(Scales, RoutineWaits,
                         ::testing::Values(WaitCase{1.0, {0.5}, {30}}, WaitCase{1.4, {0.5}, {22}},
                                           WaitCase{0.0, {0.5}, {}}, WaitCase{1.0, {0.5, 0.25}, {30, 45}},
                                           WaitCase{1.4, {0.3, 0.3}, {13, 26}},
                                           // five waits of 0.01 s, each from its own frame
                                           WaitCase{1.0, {0.01, 0.01, 0.01, 0.01, 0.01}, {1, 2, 3, 4, 5}},
                                           // a wait of 0 still yields a frame, also when paused
                                           WaitCase{1.0, {0, 0, 0}, {1, 2, 3}},
                                           WaitCase{0.0, {0, 0}, {1, 2}}),
                         [](const auto& testCase) {
                           std::string name = "TimeScale" + testing_support::CaseName(testCase.param.scale);
                           for (const double w : testCase.param.waits)
                             name += "Wait" + testing_support::CaseName(w);
                           return name + "Case" + std::to_string(testCase.index);
                         });

TEST_F(Routines, RunAtOnceUpToTheirFirstWait) {
  HookProbe& p = probe();
  p.waits = {0.1};
  ASSERT_TRUE(p.StartCoroutine("Waits"));
  EXPECT_EQ(HookProbe::journal.back(), "p.WaitsBegin");
  EXPECT_TRUE(HookProbe::resumes.empty());
}

TEST_F(Routines, AZeroWaitStartedInUpdateResumesInTheNextFrame) {
  HookProbe& p = probe();
  p.waits = {0};
  p.onUpdate = [](HookProbe& self) {
    if (Time::frameCount() == 4) self.StartCoroutine("Waits");
  };
  frames(10);
  EXPECT_EQ(HookProbe::resumes, (std::vector<long long>{5}));
}

TEST_F(Routines, RealTimeWaitsGoOnWhilePaused) {
  Time::setTimeScale(0);
  HookProbe& p = probe();
  p.waits = {0.5};
  p.StartCoroutine("RealWaits");
  frames(40);
  EXPECT_EQ(HookProbe::resumes, (std::vector<long long>{30}));
}

TEST_F(Routines, StopByNameEndsOnlyThatNameOnThatComponent) {
  HookProbe& p = probe("p");
  HookProbe& q = probe("q");
  p.StartCoroutine("Forever");
  p.StartCoroutine("Forever"); // two routines may share a name
  p.StartCoroutine("NextFrames");
  q.StartCoroutine("Forever");
  frames(1);
  EXPECT_EQ(p.resumed, 3);
  p.StopCoroutine("Forever");
  frames(5);
  EXPECT_EQ(p.resumed, 3 + 2) << "NextFrames runs its three frames, Forever stopped";
  EXPECT_EQ(q.resumed, 6);
}

TEST_F(Routines, StartedFromCodeWithANameStopLikeNamedOnes) {
  HookProbe& p = probe();
  p.StartCoroutine(p.Forever(), "Spin");
  p.StartCoroutine(p.Forever());
  frames(1);
  p.StopCoroutine("Spin");
  p.StopCoroutine("Forever"); // the unnamed one has no name to stop it by
  frames(2);
  EXPECT_EQ(p.resumed, 2 + 2);
  p.StopAllCoroutines();
  frames(2);
  EXPECT_EQ(p.resumed, 4);
}

TEST_F(Routines, ARoutineStoppingItselfEndsAtItsNextWait) {
  HookProbe& p = probe();
  p.waits = {0.1, 0.1, 0.1};
  p.onResume = [](HookProbe& self) {
    if (HookProbe::resumes.size() == 1) self.StopCoroutine("Waits");
  };
  p.StartCoroutine("Waits");
  seconds(1);
  EXPECT_EQ(HookProbe::resumes.size(), 1u);
}

struct EndCase {
  const char* action;
  bool goesOn;
};

class RoutineEnd : public Routines, public ::testing::WithParamInterface<EndCase> {};

// Routines end when their object is switched off or destroyed; disabling the component
// alone does not stop them. Switching back on does not bring a stopped routine back.
TEST_P(RoutineEnd, FollowsTheObjectsFate) {
  const std::string action = GetParam().action;
  tl::GameObject& parent = scene().CreateObject("parent");
  HookProbe& p = probe("p", &parent);
  p.StartCoroutine("Forever");
  frames(2);
  ASSERT_EQ(p.resumed, 2);
  if (action == "switch off") p.gameObject().SetActive(false);
  if (action == "switch off parent") parent.SetActive(false);
  if (action == "disable component") p.setEnabled(false);
  if (action == "destroy object") tl::Destroy(p.gameObject());
  if (action == "destroy component") tl::Destroy(p);
  frames(2);
  if (action == "switch off") p.gameObject().SetActive(true);
  if (action == "switch off parent") parent.SetActive(true);
  if (action == "disable component") p.setEnabled(true);
  frames(2);
  EXPECT_EQ(HookProbe::resumes.size(), GetParam().goesOn ? 6u : 2u) << action;
}

INSTANTIATE_TEST_SUITE_P(Actions, RoutineEnd,
                         ::testing::Values(EndCase{"switch off", false}, EndCase{"switch off parent", false},
                                           EndCase{"disable component", true},
                                           EndCase{"destroy object", false},
                                           EndCase{"destroy component", false}),
                         [](const auto& testCase) {
                           return testing_support::CaseName(testCase.param.action);
                         });

TEST_F(Routines, AreRefusedOnAnInactiveObject) {
  tl::LogCapture log;
  HookProbe& p = probe();
  p.gameObject().SetActive(false);
  EXPECT_FALSE(p.StartCoroutine("Forever"));
  EXPECT_TRUE(log.contains("inactive"));
  p.gameObject().SetActive(true);
  frames(2);
  EXPECT_EQ(p.resumed, 0);
}

TEST_F(Routines, UnknownNameIsRefused) {
  tl::LogCapture log;
  HookProbe& p = probe();
  EXPECT_FALSE(p.StartCoroutine("Tick")) << "Tick is an operation, not a routine";
  EXPECT_FALSE(p.StartCoroutine("Nothing"));
  EXPECT_EQ(log.count(tl::LogLevel::Warning), 2);
}

TEST_F(Routines, AFailingRoutineIsLoggedAndEnds) {
  tl::LogCapture log;
  HookProbe& p = probe();
  p.StartCoroutine("Fails");
  frames(3);
  EXPECT_TRUE(log.contains("Routine Fails on p failed"));
  // Ended: its frame is gone while the object lives on, and it is never run or logged again.
  EXPECT_EQ(HookProbe::failedFramesFreed, 1);
  const int failures = log.count(tl::LogLevel::Error) + log.count(tl::LogLevel::Warning);
  frames(30);
  EXPECT_EQ(log.count(tl::LogLevel::Error) + log.count(tl::LogLevel::Warning), failures);
  EXPECT_FALSE(p.gameObject().destroyed());
}

TEST_F(Routines, ARoutineThatDestroysItsOwnObjectFinishesItsStepSafely) {
  HookProbe& p = probe();
  p.waits = {0.1, 0.1};
  p.onResume = [](HookProbe& self) { tl::Destroy(self.gameObject()); };
  p.StartCoroutine("Waits");
  seconds(1);
  EXPECT_EQ(HookProbe::resumes.size(), 1u);
}

TEST_F(Routines, StartedByAnotherRoutineRunAtOnceAndFollowTheirOwnWaits) {
  HookProbe& p = probe();
  p.waits = {0.1};
  p.onResume = [](HookProbe& self) { self.StartCoroutine("NextFrames"); };
  p.StartCoroutine("Waits");
  frames(6); // resumes at frame 6; NextFrames begins there and first resumes at 7
  frames(3);
  EXPECT_EQ(HookProbe::resumes, (std::vector<long long>{6, 7, 8, 9}));
}

// Waits on a flag through a plain function, checked once a frame.
class Gate : public tl::Component {
public:
  bool open = false;
  long long passedIn = -1;
  static bool IsOpen(void* self) { return static_cast<Gate*>(self)->open; }
  tl::Routine Pass() {
    co_await tl::WaitUntil{&Gate::IsOpen, this};
    passedIn = Time::frameCount();
  }
};

TEST_F(Routines, AConditionWaitEndsOnTheFirstFrameItHoldsButNeverInTheFrameItBegan) {
  Gate& g = scene().CreateObject("gate").AddComponent<Gate>();
  g.open = true;
  g.StartCoroutine(g.Pass());
  EXPECT_EQ(g.passedIn, -1);
  frames(1);
  EXPECT_EQ(g.passedIn, 1);
  g.passedIn = -1;
  g.open = false;
  g.StartCoroutine(g.Pass());
  Time::setTimeScale(0); // a condition is no game-time wait
  frames(5);
  EXPECT_EQ(g.passedIn, -1);
  g.open = true;
  frames(1);
  EXPECT_EQ(g.passedIn, 7);
}

} // namespace
