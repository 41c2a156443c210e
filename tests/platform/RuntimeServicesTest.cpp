// The runtime's smaller services: messages, finding objects, class-wide resets, the
// random source, the log and the order of one frame.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "support/CaseName.h"

#include "HookProbe.h"
#include "platform/core/Log.h"
#include "platform/core/Runtime.h"
#include "platform/core/StaticReset.h"
#include "platform/core/Time.h"
#include "platform/services/Random.h"
#include "support/Harness.h"

namespace {
using Lines = std::vector<std::string>;

// Base for the tests of this suite. The probes write to one static journal, so update lines are
// kept quiet here, and a test that wants them turns them on itself.
class Services : public testing_support::RuntimeTest {
protected:
  void SetUp() override {
    RuntimeTest::SetUp();
    emptyScene();
    HookProbe::quietUpdates = true;
  }
  // Hands over the lines and leaves the journal empty, so each check sees only what was written
  // since the last take.
  static Lines take() { return std::exchange(HookProbe::journal, {}); }
};

// ---- Messages ---------------------------------------------------------------------------

class Mute : public tl::Component {}; // has no operations of its own

// One way of sending and its expected result. The text in call picks the branch in the test body,
// so a new kind of call needs a branch there, or nothing is sent.
struct MessageCase {
  const char* call;
  const char* op;
  bool required;
  Lines received;
  int errors;
};

class Messages : public Services, public ::testing::WithParamInterface<MessageCase> {};

TEST_P(Messages, ResolveOnlyThroughOperationTables) {
  const MessageCase& c = GetParam();
  tl::GameObject& root = scene().CreateObject("root");
  root.AddComponent<HookProbe>("root");
  root.AddComponent<Mute>();
  tl::GameObject& child = scene().CreateObject("child", &root);
  HookProbe& disabled = child.AddComponent<HookProbe>("child");
  disabled.setEnabled(false); // disabled components still get messages
  tl::GameObject& hidden = scene().CreateObject("hidden", &root);
  hidden.AddComponent<HookProbe>("hidden");
  hidden.SetActive(false); // switched-off objects do not
  // Drops whatever the set-up wrote. The log capture starts after it too, so both checks cover the
  // message alone.
  take();
  tl::LogCapture log;
  // A std::string makes the comparisons below go by text; two const char pointers would be
  // compared by address.
  const std::string call = c.call;
  if (call == "send") root.SendMessage(c.op, c.required);
  if (call == "send text") root.SendMessage(c.op, "hi", c.required);
  if (call == "send int") root.SendMessage(c.op, 7, c.required);
  if (call == "broadcast") root.BroadcastMessage(c.op, c.required);
  if (call == "send to hidden") hidden.SendMessage(c.op, c.required);
  EXPECT_EQ(take(), c.received);
  EXPECT_EQ(log.count(tl::LogLevel::Error), c.errors);
  // Where an error is expected, it must name the operation that found no receiver.
  EXPECT_TRUE(c.errors == 0 || log.contains(c.op));
}

// A required message with no receiver gives one error for the whole call: the broadcast of Missing
// passes both root and child yet logs once. Mute, on root in every case, neither receives nor
// causes an error. An object that is switched off counts as having no receiver.
INSTANTIATE_TEST_SUITE_P(
    Calls, Messages,
    ::testing::Values(
        MessageCase{"send", "Other", true, {"root.Other"}, 0},
        MessageCase{"send text", "Say", true, {"root.Say hi"}, 0},
        MessageCase{"send int", "Count", true, {"root.Count 7"}, 0},
        MessageCase{"broadcast", "Other", true, {"root.Other", "child.Other"}, 0},
        MessageCase{"send", "Missing", true, {}, 1}, MessageCase{"send", "Missing", false, {}, 0},
        MessageCase{"broadcast", "Missing", true, {}, 1}, MessageCase{"broadcast", "Missing", false, {}, 0},
        // Update is a hook, not an operation: no name reaches it
        MessageCase{"send", "Update", true, {}, 1}, MessageCase{"send to hidden", "Other", true, {}, 1},
        MessageCase{"send to hidden", "Other", false, {}, 0}),
    [](const auto& testCase) {
      // Test names within a suite must differ, and the same call and operation appear both as
      // required and as optional, so that word is part of the name.
      return testing_support::CaseName(std::string(testCase.param.call) + " " + testCase.param.op +
                                       (testCase.param.required ? " required" : " optional"));
    });

TEST_F(Services, AMessageNamingARoutineStartsIt) {
  HookProbe& p = scene().CreateObject("p").AddComponent<HookProbe>("p");
  p.gameObject().SendMessage("Forever");
  frames(2);
  // Two frames give two resumes, so the routine ran to its first wait when the message arrived and
  // has gone on once a frame since.
  EXPECT_EQ(p.resumed, 2);
}

// ---- Finding ----------------------------------------------------------------------------

class Special : public HookProbe {
public:
  Special() : HookProbe("special") {}
};

TEST_F(Services, FindByNameTagAndTypeSeesActiveObjectsUnlessAskedOtherwise) {
  tl::GameObject& a = scene().CreateObject("a");
  a.setTag("Pots");
  a.AddComponent<HookProbe>("a");
  tl::GameObject& b = scene().CreateObject("b");
  b.setTag("Pots");
  b.AddComponent<Special>();
  b.SetActive(false);
  // Created last and moved out of the active scene, yet the tag search below returns it first, so
  // the search goes by scene before creation order.
  tl::GameObject& kept = tl::CreateObject("kept");
  tl::DontDestroyOnLoad(kept);
  kept.setTag("Pots");

  EXPECT_EQ(runtime->Find("a"), &a);
  EXPECT_EQ(runtime->Find("b"), nullptr);
  EXPECT_EQ(runtime->FindWithTag("Pots"), &kept) << "the kept scene comes first";
  // The tag is on three objects, but b is switched off, which leaves a and kept.
  EXPECT_EQ(runtime->FindGameObjectsWithTag("Pots").size(), 2u);
  EXPECT_EQ(runtime->FindWithTag("Nothing"), nullptr);
  EXPECT_EQ(runtime->FindObjectOfType<Special>(), nullptr);
  EXPECT_EQ(runtime->FindObjectOfType<Special>(true), b.GetComponent<Special>());
  EXPECT_EQ(runtime->FindObjectsOfType<HookProbe>().size(), 1u);
  EXPECT_EQ(runtime->FindObjectsOfType<HookProbe>(true).size(), 2u) << "derived types count";
  b.SetActive(true);
  EXPECT_EQ(runtime->FindObjectsOfType<HookProbe>().size(), 2u);
  // Only marked at this point, as no frame has passed. The searches must leave it out at once,
  // even those that include inactive objects, so the last count finds b's Special alone.
  tl::Destroy(a);
  EXPECT_EQ(runtime->Find("a"), nullptr) << "destroyed objects are not found, even before they are freed";
  EXPECT_EQ(runtime->FindObjectsOfType<HookProbe>(true).size(), 1u);
}

// ---- Class-wide fields ------------------------------------------------------------------

class Tally : public tl::Component {
public:
  static inline int count = 0;
  // A handle and not a plain pointer: it reads as null once its component is destroyed, as after
  // the scene load in the test below.
  static inline tl::Handle<Tally> Static;
  void Awake() override {
    // Runs while the component is being added, so the test can read the count without letting a
    // frame pass. With two components the last one stays in Static.
    ++count;
    Static = this;
  }
};

// Runs when a new runtime is made. A class-wide field left out of such a block would carry its
// value into the next launch, and so into the next test.
TL_STATIC_RESET(Tally) {
  Tally::count = 0;
  Tally::Static = nullptr;
}

TEST_F(Services, ANewRuntimeIsAFreshLaunchForClassWideFields) {
  scene().CreateObject("t").AddComponent<Tally>();
  scene().CreateObject("t").AddComponent<Tally>();
  EXPECT_EQ(Tally::count, 2);
  EXPECT_TRUE(Tally::Static);
  // Loading another scene destroys both components. The plain count stays at 2, while the handle
  // turns null by itself.
  emptyScene("Other", 1);
  EXPECT_EQ(Tally::count, 2) << "class-wide fields outlive scene loads";
  EXPECT_FALSE(Tally::Static) << "but a singleton handle never reaches a destroyed component";
  makeRuntime();
  EXPECT_EQ(Tally::count, 0);
}

// ---- Random -----------------------------------------------------------------------------

TEST_F(Services, RandomRangesAndSeeds) {
  struct IntCase {
    int lo, hi;
  };
  for (IntCase c : {IntCase{0, 3}, IntCase{-2, 2}, IntCase{5, 6}}) {
    // One slot for each possible value: for -2 to 2 there are four, with -2 in slot 0 and 1 in
    // slot 3. With 2000 draws over at most four values, an empty slot means a value that cannot
    // come up, not bad luck.
    std::vector<int> seen(static_cast<std::size_t>(c.hi - c.lo), 0);
    for (int i = 0; i < 2000; ++i) {
      const int v = tl::Random::Range(c.lo, c.hi);
      ASSERT_GE(v, c.lo);
      ASSERT_LT(v, c.hi) << "the upper bound is excluded";
      ++seen[static_cast<std::size_t>(v - c.lo)];
    }
    for (int n : seen)
      EXPECT_GT(n, 0) << "every value of [" << c.lo << ", " << c.hi << ") comes up";
  }
  EXPECT_EQ(tl::Random::Range(4, 4), 4) << "equal bounds give the lower";
  // Reversed bounds give the first argument, here 7, and not the smaller one.
  EXPECT_EQ(tl::Random::Range(7, 3), 7);
  EXPECT_EQ(tl::Random::Range(INT32_MIN, INT32_MIN), INT32_MIN);
  for (int i = 0; i < 1000; ++i) {
    // The width of this range is 4294967295, more than a 32-bit int can hold, so a plain hi - lo
    // inside Range would overflow.
    const int v = tl::Random::Range(INT32_MIN, INT32_MAX);
    ASSERT_LT(v, INT32_MAX);
  }
  // Each starts at the opposite end, so the first draw replaces both. Over 100000 draws the
  // results must come within 0.001 of each bound; unlike the whole-number form, the upper bound
  // itself is allowed.
  float lo = 1, hi = 0;
  for (int i = 0; i < 100000; ++i) {
    const float f = tl::Random::Range(0.0f, 1.0f);
    ASSERT_GE(f, 0.0f);
    ASSERT_LE(f, 1.0f);
    lo = std::min(lo, f);
    hi = std::max(hi, f);
  }
  EXPECT_LT(lo, 0.001f);
  EXPECT_GT(hi, 0.999f);
  EXPECT_EQ(tl::Random::Range(2.5f, 2.5f), 2.5f);

  // Seeds the shared source each time, so calling it also throws away whatever sequence was
  // running before.
  auto draw = [](std::uint64_t seed) {
    tl::Random::Seed(seed);
    std::vector<int> out;
    out.reserve(20);
    for (int i = 0; i < 20; ++i)
      out.push_back(tl::Random::Range(0, 1000));
    return out;
  };
  EXPECT_EQ(draw(42), draw(42));
  EXPECT_NE(draw(42), draw(43));
  tl::RuntimeConfig config;
  config.seed = 42;
  makeRuntime(config);
  std::vector<int> fromLaunch;
  fromLaunch.reserve(20);
  // These numbers must be drawn before draw(42) is called below, since that call seeds the source
  // again and would hide what the launch had set.
  for (int i = 0; i < 20; ++i)
    fromLaunch.push_back(tl::Random::Range(0, 1000));
  EXPECT_EQ(fromLaunch, draw(42)) << "a launch seeds the source from its configuration";
}

// ---- Log --------------------------------------------------------------------------------

TEST_F(Services, LogCapturesNestAndKeepLevels) {
  tl::LogCapture outer;
  tl::Log::Info("one");
  {
    // While it lives, the inner capture takes every line and the outer one hears none. The end of
    // the block gives the log back, so "four" lands in the outer one, which ends with two lines.
    tl::LogCapture inner;
    tl::Log::Warning("two");
    tl::Log::Debug("three");
    EXPECT_EQ(inner.lines().size(), 2u);
    EXPECT_EQ(inner.count(tl::LogLevel::Warning), 1);
    EXPECT_EQ(inner.count(tl::LogLevel::Debug), 1);
  }
  tl::Log::Error("four");
  ASSERT_EQ(outer.lines().size(), 2u);
  EXPECT_EQ(outer.lines()[0].text, "one");
  EXPECT_EQ(outer.lines()[1].level, tl::LogLevel::Error);
  EXPECT_TRUE(outer.contains("fou"));
  EXPECT_FALSE(outer.contains("two"));
}

// ---- One frame --------------------------------------------------------------------------

class Recorder : public tl::RuntimeModule {
public:
  void physicsStep() override { HookProbe::journal.push_back("physics"); }
  void afterUpdate() override { HookProbe::journal.push_back("afterUpdate"); }
  void render() override {
    // The number of objects shows whether destroyed ones have already left the scene by the time
    // of rendering.
    HookProbe::journal.push_back("render objects " +
                                 std::to_string(tl::Runtime::Current().activeScene()->objects().size()));
  }
};

TEST_F(Services, AFrameRunsInTheLoopsOrder) {
  Recorder recorder;
  runtime->AddModule(recorder);
  HookProbe& p = scene().CreateObject("p").AddComponent<HookProbe>("p");
  tl::GameObject& doomed = scene().CreateObject("doomed");
  // Takes the first frame while updates are quiet. Game time is then 1/60 s, less than one fixed
  // step of 0.02 s, so the step under test is frame 2 and owes its first.
  frames(1);
  HookProbe::quietUpdates = false;
  p.waits = {0};
  p.StartCoroutine("Waits");
  // A delay of 0 still does not call Tick here; it comes in the next frame, after Update and
  // before the routines.
  p.Invoke("Tick", 0);
  p.onFixedUpdate = [](HookProbe&) {
    HookProbe::journal.push_back(tl::Input::GetMouseButtonDown(0) ? "pointer down seen" : "no pointer");
  };
  // Destroyed in LateUpdate, the object is gone before rendering: the scene held two and render
  // counts 1.
  p.onLateUpdate = [&doomed](HookProbe&) { tl::Destroy(doomed); };
  // Queued before the step and already seen in FixedUpdate, which places input ahead of the fixed
  // steps.
  runtime->input().queue({tl::InputEvent::Kind::PointerDown, {10.0f, 20.0f}, {}});
  // Starting the routine ran it up to its wait and wrote a line, which is dropped here.
  take();
  runtime->Step(0.02); // game time 0.0367: one fixed step is owed
  runtime->RemoveModule(recorder);
  EXPECT_EQ(take(), (Lines{"p.FixedUpdate", "pointer down seen", "physics", "p.Update", "afterUpdate",
                           "p.Tick", "p.WaitsDone", "p.LateUpdate", "render objects 1"}));
  EXPECT_EQ(HookProbe::resumes, (std::vector<long long>{2}));
}

// The ad overlay and the service screens answer the back key from their input hook, and
// the game's answer to a closed ad may bring up a module for the first time.
class MakesModulesOnInput : public tl::RuntimeModule {
public:
  struct Counting : tl::RuntimeModule {
    int inputs = 0;
    void inputPolled() override { ++inputs; }
  };
  // The runtime is given each module by reference, so each needs an address that stays the same
  // while this vector grows.
  std::vector<std::unique_ptr<Counting>> made;
  void inputPolled() override {
    // Makes the modules on the first pass only; without this every frame would add 64 more.
    if (!made.empty()) return;
    // So many additions would force a growing array of modules to move in memory while the input
    // pass is still going through it.
    for (int i = 0; i < 64; ++i) {
      made.push_back(std::make_unique<Counting>());
      tl::Runtime::Current().AddModule(*made.back());
    }
  }
};

TEST_F(Services, AModuleAddedFromAnInputHookJoinsThatPass) {
  MakesModulesOnInput maker;
  runtime->AddModule(maker);
  frames(1);
  ASSERT_EQ(maker.made.size(), 64u);
  EXPECT_EQ(maker.made.back()->inputs, 1) << "heard the input of the frame it was added in";
  frames(1);
  EXPECT_EQ(maker.made.back()->inputs, 2);
  // The modules belong to maker, so they are taken out of the runtime before maker is destroyed at
  // the end of the test.
  for (auto& m : maker.made)
    runtime->RemoveModule(*m);
  runtime->RemoveModule(maker);
}

TEST_F(Services, UpdateRunsWithZeroDeltaWhilePausedAndFixedStepsStop) {
  HookProbe& p = scene().CreateObject("p").AddComponent<HookProbe>("p");
  std::vector<float> deltas;
  int fixed = 0;
  p.onUpdate = [&](HookProbe&) { deltas.push_back(tl::Time::deltaTime()); };
  p.onFixedUpdate = [&](HookProbe&) { ++fixed; };
  tl::Time::setTimeScale(0);
  frames(10);
  EXPECT_EQ(fixed, 0);
  ASSERT_EQ(deltas.size(), 10u);
  EXPECT_EQ(deltas.back(), 0.0f);
  EXPECT_FLOAT_EQ(tl::Time::unscaledDeltaTime(), 1.0f / 60.0f);
  tl::Time::setTimeScale(1);
  seconds(1);
  // One second holds 50 steps of 0.02 s. The ten paused frames, about 0.167 s, are not made up for
  // afterwards; that would add 8 more.
  EXPECT_EQ(fixed, 50);
}

// ---- Application events -----------------------------------------------------------------

class AppEvents : public tl::Component {
public:
  // Kept per component and not in the shared journal, so the test can tell which of the three
  // heard an event.
  std::vector<std::string> seen;
  void OnApplicationPause(bool paused) override { seen.push_back(paused ? "pause" : "resume"); }
  void OnApplicationQuit() override { seen.push_back("quit"); }
};

TEST_F(Services, PauseResumeAndQuitReachActiveEnabledComponentsAndQuitComesOnce) {
  AppEvents& on = scene().CreateObject("on").AddComponent<AppEvents>();
  AppEvents& disabled = scene().CreateObject("disabled").AddComponent<AppEvents>();
  disabled.setEnabled(false);
  tl::GameObject& hidden = scene().CreateObject("hidden");
  AppEvents& off = hidden.AddComponent<AppEvents>();
  hidden.SetActive(false);
  runtime->ApplicationPause(true);
  runtime->ApplicationPause(false);
  // The hook runs inside the call, with no frame needed. The second call adds no line, and the
  // request stays set.
  runtime->Quit();
  runtime->Quit();
  EXPECT_EQ(on.seen, (std::vector<std::string>{"pause", "resume", "quit"}));
  EXPECT_TRUE(disabled.seen.empty());
  EXPECT_TRUE(off.seen.empty());
  EXPECT_TRUE(runtime->quitRequested());
}

} // namespace
