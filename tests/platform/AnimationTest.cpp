/*
 * Builds small controllers and clips in code, hands them to an Animator on a scene object and
 * steps the runtime frame by frame. In a step the animator takes transitions whose conditions
 * hold, moves clip time on, calls clip events by name on the object's components and writes keyed
 * values to transforms and colours. The tests read the result through state info, the EventLog,
 * the transforms or captured log lines. Parameters set by a test take effect on the next frame,
 * while Play changes the state at once. The fixture's log pointer follows the object made last.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/animation/Animation.h"
#include "platform/core/Log.h"
#include "platform/core/Routine.h"
#include "platform/core/Time.h"
#include "platform/ui/Ui.h"
#include "support/Harness.h"

namespace {

using tl::AnimationClip;
using tl::Animator;
using tl::AnimatorController;

// Receives animation events and keeps what it heard, in order.
class EventLog : public tl::Component {
public:
  // Pairs with the operation table below the probes, which lets a clip event reach these methods
  // by their text name.
  TL_OPS()
  std::vector<std::string> heard;
  void Hit() { heard.push_back("Hit"); }
  void Mid() { heard.push_back("Mid"); }
  void End() { heard.push_back("End"); }
  void Say(const std::string& text) { heard.push_back("Say:" + text); }
  void Count(int n) { heard.push_back("Count:" + std::to_string(n)); }
  // Adds nothing to heard, as does JumpToIdle, so a test can use either one and still expect an
  // empty log.
  void HideSelf() { gameObject().SetActive(false); }
  void JumpToIdle() { GetComponent<Animator>()->Play("Idle"); }
  // Logs on both sides of the wait, so the log tells a routine that was merely started from one
  // that was also resumed 0.1 s later.
  tl::Routine Later() {
    heard.push_back("Later:start");
    co_await tl::WaitForSeconds{0.1};
    heard.push_back("Later:end");
  }
};

// Sets a trigger in Update and reads the state in LateUpdate, like game code does.
class FrameProbe : public tl::Component {
public:
  // Set by the test after the component is added, hence the checks for an empty handle in both
  // frame methods.
  tl::Handle<Animator> animator;
  bool setInUpdate = false;
  bool sawRollInUpdate = false, sawRollInLate = false;
  // Reads the state before setting the trigger, so sawRollInUpdate shows what the frame began
  // with. The request flag is cleared afterwards, which makes it good for a single frame.
  void Update() override {
    if (!animator) return;
    sawRollInUpdate = animator->GetCurrentAnimatorStateInfo(0).IsName("Roll");
    if (setInUpdate) animator->SetTrigger("Roll");
    setInUpdate = false;
  }
  void LateUpdate() override {
    if (animator) sawRollInLate = animator->GetCurrentAnimatorStateInfo(0).IsName("Roll");
  }
};

// The macro has to fit the method's form: plain calls, calls taking a text or an int, and a
// routine that must be started rather than just called. An event name given to a clip must match
// an entry here, letter for letter.
TL_OPS_BEGIN(EventLog, tl::Component)
TL_OP(Hit)
TL_OP(Mid)
TL_OP(End)
TL_OP_TEXT(Say)
TL_OP_INT(Count)
TL_OP(HideSelf)
TL_OP(JumpToIdle)
TL_ROUTINE(Later)
TL_OPS_END()

// Stands in for a renderer or UI graphic.
class ColourProbe : public tl::Component, public tl::AnimatedColorTarget {
public:
  // Four different channel values, so a test can tell an alpha key that touches just the fourth
  // from one that overwrites the colour.
  tl::Color colour{0.2f, 0.4f, 0.6f, 1.0f};
  int writes = 0;
  tl::Color animatedColor() const override { return colour; }
  void setAnimatedColor(const tl::Color& c) override {
    colour = c;
    ++writes;
  }
};

// Length is in seconds. Without the loop flag the clip holds its last pose while its time keeps
// counting past the end.
std::shared_ptr<AnimationClip> Clip(std::string name, float length, bool loop = false) {
  return std::make_shared<AnimationClip>(std::move(name), length, loop);
}

// Gives each test a fresh runtime with an empty scene and a short way to make an animated object.
class AnimationTest : public testing_support::RuntimeTest {
protected:
  void SetUp() override {
    RuntimeTest::SetUp();
    emptyScene();
  }
  // An object with an animator and an event log; the controller is built by the test.
  Animator& make(std::shared_ptr<AnimatorController> c, const char* name = "cube") {
    tl::GameObject& o = scene().CreateObject(name);
    // Each call to make replaces this pointer, so after two calls the log of the first object can
    // no longer be reached through the fixture.
    log = &o.AddComponent<EventLog>();
    Animator& a = o.AddComponent<Animator>();
    a.controller = std::move(c); // after the component woke, as scene code may do it
    return a;
  }
  bool in(const Animator& a, const char* state, int layer = 0) {
    // Takes a short name such as "Run" or a full path such as "Base Layer.Run"; the layer is an
    // index, with 0 for the base layer.
    return a.GetCurrentAnimatorStateInfo(layer).IsName(state);
  }
  EventLog* log = nullptr;
};

// The cube's graph as the play scene wants it: Run loops; End, Dead, Roll, Down on triggers.
std::shared_ptr<AnimatorController> CubeGraph() {
  auto c = std::make_shared<AnimatorController>();
  for (const char* t : {"End", "Dead", "Roll", "Down", "Run"})
    c->AddTrigger(t);
  auto run = Clip("Run", 0.5f, true);
  run->Rotation("", {{0, {0, 0, 0}}, {0.5f, {360, 0, 0}}});
  auto roll = Clip("Roll", 0.3f);
  // The events sit on both edges of the clip: Hit at its first instant and End exactly at its
  // length.
  roll->Event(0.0f, "Hit").Event(0.3f, "End");
  // Run is added first and so becomes the state the animator starts in, as no default state is
  // set. Moving this line below another AddState would change the start of the tests that use this
  // graph.
  const int sRun = c->AddState("Run", run);
  const int sEnd = c->AddState("End", Clip("End", 1.0f));
  const int sDead = c->AddState("Dead", Clip("Dead", 0.4f));
  const int sRoll = c->AddState("Roll", roll);
  const int sDown = c->AddState("Down", Clip("Down", 0.25f));
  // These two can be taken whatever state is current, so Dead and End need no transition from Run,
  // Roll or Down.
  c->AddAnyStateTransition(sDead).If("Dead");
  c->AddAnyStateTransition(sEnd).If("End");
  c->AddTransition(sRun, sRoll).If("Roll");
  c->AddTransition(sRun, sDown).If("Down");
  // Exit time counts in clip lengths: 1 means one full pass, here 0.3 s for Roll and 0.25 s for
  // Down. With no condition added, the state returns to Run by itself.
  c->AddTransition(sRoll, sRun).ExitTime(1);
  c->AddTransition(sDown, sRun).ExitTime(1);
  // The Dead clip has no exit time here, so the state holds after 0.4 s until the Run trigger, or
  // End from any state, moves it on.
  c->AddTransition(sDead, sRun).If("Run");
  return c;
}

TEST_F(AnimationTest, StatesAreFoundByFullPathAndShortName) {
  Animator& a = make(CubeGraph());
  // Read before a single frame has run: the start state is already in place once the controller is
  // assigned.
  const auto info = a.GetCurrentAnimatorStateInfo(0);
  EXPECT_EQ(info.fullPathHash, Animator::StringToHash("Base Layer.Run"));
  EXPECT_EQ(info.shortNameHash, Animator::StringToHash("Run"));
  EXPECT_TRUE(info.IsName("Base Layer.Run"));
  EXPECT_TRUE(info.IsName("Run"));
  EXPECT_FALSE(info.IsName("Base Layer.Dead"));
  EXPECT_TRUE(a.HasState(0, Animator::StringToHash("Base Layer.Dead")));
  EXPECT_FALSE(a.HasState(0, Animator::StringToHash("Other Layer.Dead")));
  EXPECT_EQ(Animator::StringToHash("Run"), Animator::StringToHash(std::string("Run")));
  EXPECT_NE(Animator::StringToHash("Run"), Animator::StringToHash("run"));
}

TEST_F(AnimationTest, TriggerTakesItsTransitionInTheSameFrameAndIsConsumedOnce) {
  Animator& a = make(CubeGraph());
  a.SetTrigger("Roll");
  a.SetTrigger("Roll"); // twice before the update is still one request
  EXPECT_TRUE(a.GetBool("Roll"));
  frames(1);
  EXPECT_TRUE(in(a, "Roll"));
  EXPECT_FALSE(a.GetBool("Roll"));
  // 0.4 s is longer than the 0.3 s Roll clip. Had the second SetTrigger been queued as a request
  // of its own, Run would enter Roll again.
  seconds(0.4); // Roll ends by exit time and goes back to Run; nothing re-enters Roll
  EXPECT_TRUE(in(a, "Run"));
  frames(30);
  EXPECT_TRUE(in(a, "Run"));
}

TEST_F(AnimationTest, TriggerWithoutMatchingTransitionWaitsUntilOneCanUseIt) {
  Animator& a = make(CubeGraph());
  a.SetTrigger("Dead");
  frames(1);
  ASSERT_TRUE(in(a, "Dead"));
  a.SetTrigger("Roll"); // Dead has no way to Roll: the trigger stays set
  frames(10);
  EXPECT_TRUE(in(a, "Dead"));
  EXPECT_TRUE(a.GetBool("Roll"));
  a.SetTrigger("Run");
  // Two transitions are taken in one frame, so the animator must look for a further transition
  // after it has entered a state.
  frames(1); // Dead -> Run, then Run -> Roll takes the waiting trigger
  EXPECT_TRUE(in(a, "Roll"));
  EXPECT_FALSE(a.GetBool("Roll"));
  // Set and reset before a frame runs, so no transition sees it. In the 30 frames (0.5 s) that
  // follow, Roll ends after 0.3 s and Run stays, instead of going on to Down.
  a.SetTrigger("Down");
  a.ResetTrigger("Down");
  frames(30);
  EXPECT_TRUE(in(a, "Run"));
}

TEST_F(AnimationTest, AnyStateTransitionDoesNotRestartItsOwnTarget) {
  Animator& a = make(CubeGraph());
  a.SetTrigger("End");
  // Half way through the 1 s End clip, so there is room for its time to grow in the next frame.
  seconds(0.5);
  ASSERT_TRUE(in(a, "End"));
  const float before = a.GetCurrentAnimatorStateInfo(0).normalizedTime;
  a.SetTrigger("End"); // the stage end is sent on several steps; the coast plays once
  frames(1);
  EXPECT_TRUE(in(a, "End"));
  // A restart would put the time back near 0, below the roughly 0.5 stored before; a larger value
  // proves the clip simply went on.
  EXPECT_GT(a.GetCurrentAnimatorStateInfo(0).normalizedTime, before);
  EXPECT_TRUE(a.GetBool("End")) << "not consumed: no transition used it";
}

// Checks integer comparisons joined with a bool in one graph. The value is set first and the bool
// opened later, so each case shows both that a matching number alone is not enough and which
// single state it leads to.
TEST_F(AnimationTest, ConditionsOnBoolsAndIntegers) {
  struct Case {
    const char* name;
    int value;
    const char* expected;
  };
  // The values 3 and -1 match no transition: neither equals 0, 5 or 6, and neither is greater than
  // 7. The value 8 meets just the Greater condition.
  const Case cases[] = {{"equals 0", 0, "Dia"},      {"equals 5", 5, "Key00"}, {"greater 7", 8, "Heart"},
                        {"none for -1", -1, "Idle"}, {"not 3", 3, "Idle"},     {"equals 6", 6, "Key01"}};
  for (const Case& k : cases) {
    auto c = std::make_shared<AnimatorController>();
    // The second argument is the start value. 3 is a number none of the transitions accepts.
    c->AddInteger("GetRandomSetNum", 3);
    c->AddBool("Open");
    const int idle = c->AddState("Idle", Clip("Idle", 1));
    const int dia = c->AddState("Dia", Clip("Dia", 1));
    const int k0 = c->AddState("Key00", Clip("Key00", 1));
    const int k1 = c->AddState("Key01", Clip("Key01", 1));
    const int heart = c->AddState("Heart", Clip("Heart", 1));
    c->AddTransition(idle, dia).If("Open").Equals("GetRandomSetNum", 0);
    c->AddTransition(idle, k0).If("Open").Equals("GetRandomSetNum", 5);
    // Conditions on one transition must hold together: 6 passes both the Equals and the NotEqual
    // test, while 3 fails both.
    c->AddTransition(idle, k1).If("Open").Equals("GetRandomSetNum", 6).NotEqual("GetRandomSetNum", 3);
    c->AddTransition(idle, heart).If("Open").Greater("GetRandomSetNum", 7);
    Animator& a = make(c);
    EXPECT_EQ(a.GetInteger("GetRandomSetNum"), 3);
    a.SetInteger("GetRandomSetNum", k.value);
    frames(2);
    EXPECT_TRUE(in(a, "Idle")) << k.name << ": the bool is still false";
    a.SetBool("Open", true);
    frames(1);
    EXPECT_TRUE(in(a, k.expected)) << k.name;
    EXPECT_TRUE(a.GetBool("Open")) << "bools are never consumed";
    a.SetBool("Open", false);
    EXPECT_FALSE(a.GetBool("Open"));
  }
}

TEST_F(AnimationTest, ExitTimeWaitsForTheClipAndCarriesTheRest) {
  auto c = std::make_shared<AnimatorController>();
  c->AddTrigger("Move00");
  c->AddTrigger("Refeat00");
  const int idle = c->AddState("Idle", Clip("Idle", 1, true));
  const int move = c->AddState("Move00", Clip("Move00", 0.5f));
  // The 2 s length matters for the last check, which multiplies normalized time by 2 to get back
  // to seconds.
  const int again = c->AddState("Refeat00", Clip("Refeat00", 2, true));
  c->AddTransition(idle, move).If("Move00");
  // Needs the trigger and the finished clip. Refeat00 is already set when Move00 begins, so the
  // exit time is what holds it back, and the trigger must survive until then.
  c->AddTransition(move, again).If("Refeat00").ExitTime(1);
  Animator& a = make(c);
  // The background sets both at the scene start; the second waits for the first clip.
  a.SetTrigger("Move00");
  a.SetTrigger("Refeat00");
  frames(1);
  ASSERT_TRUE(in(a, "Move00"));
  EXPECT_TRUE(a.GetBool("Refeat00"));
  frames(28); // 29/60 s into a 0.5 s clip
  EXPECT_TRUE(in(a, "Move00"));
  // Frame 30 lands right on 0.5 s, where rounding could decide either way; frame 31 is past the
  // edge in any case.
  frames(2);
  EXPECT_TRUE(in(a, "Refeat00"));
  // 31 frames of 1/60 s, the first entering Move00 at 0: the 0.5 s clip plus 1/60 s left.
  EXPECT_NEAR(a.GetCurrentAnimatorStateInfo(0).normalizedTime * 2.0f, 31.0f / 60.0f - 0.5f, 1e-4f);
}

TEST_F(AnimationTest, ExitTimeOnHeldClipFiresWhenConditionComesLater) {
  auto c = std::make_shared<AnimatorController>();
  c->AddTrigger("Go");
  const int a0 = c->AddState("A", Clip("A", 0.2f));
  const int b0 = c->AddState("B", Clip("B", 1));
  c->AddTransition(a0, b0).If("Go").ExitTime(1);
  Animator& a = make(c);
  // Five clip lengths of 0.2 s go by, so the exit point is long past when Go is set. An exit time
  // tested only at the moment of crossing would never let the state leave.
  seconds(1);
  EXPECT_TRUE(in(a, "A"));
  EXPECT_GT(a.GetCurrentAnimatorStateInfo(0).normalizedTime, 1.0f) << "a held clip's time goes on";
  a.SetTrigger("Go");
  frames(1);
  EXPECT_TRUE(in(a, "B"));
}

// Runs one looping clip at several frame lengths and counts events. An event must neither be lost
// when a frame jumps over it nor be sent twice when a frame ends exactly on it.
TEST_F(AnimationTest, EventsFireOncePerPassWhateverTheFrameLength) {
  struct Case {
    const char* name;
    double frame; // real seconds per frame
    int frames;
    int expectedHits; // events at 0 and at 0.25 of a looping 0.5 s clip
  };
  // A looping clip of 0.5 s with events at 0 and at the middle: per pass one of each.
  const Case cases[] = {
      {"60 fps for 1 s", 1.0 / 60.0, 60, 5}, // passes start at 0, 0.5 and 1.0 (the last frame ends on it)
      {"10 fps for 1 s", 0.1, 10, 5},
      {"one frame of 0.3 s", 0.3, 1, 2},
      {"3 frames of 1/3 s", 1.0 / 3.0, 3, 5},
  };
  for (const Case& k : cases) {
    // A new runtime for each case puts the clock and the log back to the start, so hits from one
    // case can't leak into the next.
    makeRuntime();
    emptyScene();
    auto c = std::make_shared<AnimatorController>();
    auto clip = Clip("Loop", 0.5f, true);
    clip->Event(0.0f, "Hit").Event(0.25f, "Mid");
    c->AddState("Loop", clip);
    make(c);
    // With 1/3 s frames the first covers the events at 0 and 0.25 s, the second the one at 0.5 s,
    // and the third those at 0.75 and 1.0 s: five in three frames.
    runtime->RunFrames(k.frames, k.frame);
    int hits = 0;
    for (const auto& h : log->heard)
      hits += (h == "Hit" || h == "Mid") ? 1 : 0;
    EXPECT_EQ(hits, k.expectedHits) << k.name;
    // Always alternating: never two of one kind in a row.
    for (std::size_t i = 1; i < log->heard.size(); ++i)
      EXPECT_NE(log->heard[i], log->heard[i - 1]) << k.name << " at " << i;
  }
}

TEST_F(AnimationTest, EventAtTheEndOfAHeldClipFiresOnce) {
  auto c = std::make_shared<AnimatorController>();
  auto clip = Clip("Box", 0.5f);
  // Added out of time order on purpose of the check below: the log must follow event time, 0.1,
  // 0.2, 0.5. The third argument is what the receiver gets, a text for Say and a number for Count.
  clip->Event(0.5f, "End").Event(0.1f, "Say", std::string("open")).Event(0.2f, "Count", 7);
  c->AddState("Box", clip);
  make(c);
  // Four times the clip's length, so a held clip that kept reporting its end would log End more
  // than once.
  seconds(2);
  EXPECT_EQ(log->heard, (std::vector<std::string>{"Say:open", "Count:7", "End"}));
}

TEST_F(AnimationTest, TimeScaleGovernsNormalAnimatorsAndNotUnscaledOnes) {
  auto c = std::make_shared<AnimatorController>();
  auto clip = Clip("Tick", 1.0f, true);
  clip->Position("", {{0, {0, 0, 0}}, {1, {10, 0, 0}}});
  c->AddState("Tick", clip);
  // Both animators share one controller, so state, time and update mode have to be kept per
  // animator and not in the controller.
  Animator& game = make(c, "game");
  Animator& menu = make(c, "menu");
  menu.updateMode = tl::AnimatorUpdateMode::UnscaledTime;
  frames(6); // 0.1 s
  // Both have reached 0.1 s here; from now on just the menu moves.
  tl::Time::setTimeScale(0);
  const tl::Vec3 frozen = game.transform().localPosition();
  const float frozenTime = game.GetCurrentAnimatorStateInfo(0).normalizedTime;
  game.SetTrigger("Missing"); // warns, changes nothing
  frames(30);
  EXPECT_EQ(game.transform().localPosition(), frozen);
  EXPECT_FLOAT_EQ(game.GetCurrentAnimatorStateInfo(0).normalizedTime, frozenTime);
  // The menu has run 6 + 30 frames, which is 0.6 s of real time; at 10 units per second that is x
  // = 6.
  EXPECT_NEAR(menu.transform().localPosition().x, 6.0f, 1e-3f);
  tl::Time::setTimeScale(1.4f);
  // Six frames are 0.1 s of real time, or 0.14 s at scale 1.4, added to the 0.1 s from before the
  // freeze.
  frames(6);
  EXPECT_NEAR(game.GetCurrentAnimatorStateInfo(0).normalizedTime, 0.1f + 0.14f, 1e-4f);
  // Speed multiplies with the time scale: 0.1 s x 1.4 x 0.5 = 0.07 s more, giving 0.31.
  game.speed(0.5f);
  frames(6);
  EXPECT_NEAR(game.GetCurrentAnimatorStateInfo(0).normalizedTime, 0.24f + 0.07f, 1e-4f);
}

TEST_F(AnimationTest, EventsUnderTimeScaleChangesStillFireOncePerPass) {
  auto c = std::make_shared<AnimatorController>();
  auto clip = Clip("Loop", 0.4f, true);
  // One event per 0.4 s pass. The fifth would fall at 1.8 s, beyond the 1.5 s of game time that
  // run below.
  clip->Event(0.2f, "Mid");
  c->AddState("Loop", clip);
  make(c);
  // 0.1, then frozen, then 1.4x: game time 0.1 + 0 + 1.4 = 1.5 s = 3.75 passes.
  seconds(0.1);
  tl::Time::setTimeScale(0);
  seconds(1);
  tl::Time::setTimeScale(1.4f);
  seconds(1);
  EXPECT_EQ(log->heard.size(), 4u); // at 0.2, 0.6, 1.0 and 1.4
}

// Checks how key paths find their target: an empty path is the animator's own object, "Lid" a
// child and "Lid/Spark" a grandchild. Position, rotation, scale, alpha and active keys share one
// clip.
TEST_F(AnimationTest, KeysMoveTheObjectAndNamedChildren) {
  tl::GameObject& root = scene().CreateObject("box");
  tl::GameObject& lid = scene().CreateObject("Lid", &root);
  tl::GameObject& spark = scene().CreateObject("Spark", &lid);
  // Switched off before the clip starts, so the later switch to on also shows that an inactive
  // child can still be found by its path.
  spark.SetActive(false);
  auto& probe = lid.AddComponent<ColourProbe>();
  auto clip = Clip("Open", 1.0f);
  clip->Position("Lid", {{0, {0, 0, 0}}, {1, {0, 2, 0}}})
      .Rotation("Lid", {{0, {0, 0, 0}}, {1, {90, 0, 0}}})
      .Scale("", {{0, {1, 1, 1}}, {1, {2, 2, 2}}}, tl::CurveShape::Smooth)
      .Alpha("Lid", {{0, 1}, {1, 0}})
      .Active("Lid/Spark", {{0, false}, {0.5f, true}});
  auto c = std::make_shared<AnimatorController>();
  c->AddState("Open", clip);
  Animator& a = root.AddComponent<Animator>();
  a.controller = c;
  // A quarter of the 1 s clip: the linear keys give 2 x 0.25 = 0.5, 90 x 0.25 = 22.5 and 1 - 0.25
  // = 0.75. The smooth curve gives 3 x 0.0625 - 2 x 0.015625 = 0.15625.
  seconds(0.25);
  EXPECT_NEAR(lid.transform().localPosition().y, 0.5f, 1e-3f);
  EXPECT_NEAR(lid.transform().localEulerAngles().x, 22.5f, 1e-2f);
  EXPECT_NEAR(root.transform().localScale().x, 1.0f + 0.15625f, 1e-3f); // smoothstep(0.25)
  EXPECT_NEAR(probe.colour.a, 0.75f, 1e-3f);
  EXPECT_FLOAT_EQ(probe.colour.r, 0.2f) << "alpha keys keep the colour";
  EXPECT_FALSE(spark.activeSelf());
  // Now at 0.75 s, past the active key at 0.5 s. Such keys switch at their time and do not blend.
  seconds(0.5);
  EXPECT_TRUE(spark.activeSelf());
  seconds(1); // held at the end
  EXPECT_NEAR(lid.transform().localPosition().y, 2.0f, 1e-4f);
  EXPECT_NEAR(probe.colour.a, 0.0f, 1e-4f);
}

TEST_F(AnimationTest, ColourKeysReachEveryColourTargetOfTheObject) {
  tl::GameObject& o = scene().CreateObject("label");
  auto& first = o.AddComponent<ColourProbe>();
  // Two targets on one object: stopping at the first one found would leave this one at its start
  // colour.
  auto& second = o.AddComponent<ColourProbe>();
  auto clip = Clip("Flash", 0.5f);
  clip->Colour("", {{0, {1, 0, 0, 1}}, {0.5f, {0, 0, 1, 0.5f}}});
  auto c = std::make_shared<AnimatorController>();
  c->AddState("Flash", clip);
  Animator& a = o.AddComponent<Animator>();
  a.controller = c;
  // Twice the clip's length, so the last key is held and the colours can be compared exactly.
  seconds(1);
  EXPECT_EQ(first.colour, (tl::Color{0, 0, 1, 0.5f}));
  EXPECT_EQ(second.colour, (tl::Color{0, 0, 1, 0.5f}));
}

TEST_F(AnimationTest, PlayJumpsAtOnceAndUnknownNamesOnlyWarn) {
  Animator& a = make(CubeGraph());
  tl::LogCapture capture;
  // The third argument is normalized time, so 0.5 means 0.2 s into the 0.4 s Dead clip. No frame
  // is run before the state is read.
  a.Play("Base Layer.Dead", 0, 0.5f);
  EXPECT_TRUE(in(a, "Dead"));
  EXPECT_FLOAT_EQ(a.GetCurrentAnimatorStateInfo(0).normalizedTime, 0.5f);
  a.Play("Roll");
  EXPECT_TRUE(in(a, "Roll"));
  a.Play("Nowhere");
  a.SetTrigger("Nope");
  a.SetInteger("Nope", 3);
  EXPECT_TRUE(in(a, "Roll"));
  // One warning each for the unknown state, the unknown trigger and the unknown integer; the two
  // valid Play calls add none.
  EXPECT_EQ(capture.count(tl::LogLevel::Warning), 3);
  EXPECT_TRUE(capture.contains("Nowhere"));
  frames(1);
  EXPECT_EQ(log->heard.front(), "Hit") << "a jump fires the events from its start time";
}

// Each clip has an event at 0.1 s that changes the animator from inside the event call, and a Hit
// at 0.15 s that must then not be sent.
TEST_F(AnimationTest, EventThatChangesTheAnimatorStopsTheRestOfThePass) {
  auto c = std::make_shared<AnimatorController>();
  auto hide = Clip("Hide", 0.2f);
  hide->Event(0.1f, "HideSelf").Event(0.15f, "Hit");
  auto jump = Clip("Jump", 0.2f);
  jump->Event(0.1f, "JumpToIdle").Event(0.15f, "Hit");
  c->AddState("Idle", Clip("Idle", 1));
  c->AddState("Hide", hide);
  c->AddState("Jump", jump);
  Animator& a = make(c);
  a.Play("Jump");
  // One 0.3 s step spans both events and the end of the clip, so the animator has to notice the
  // change while it is still working through a single frame's events.
  runtime->Step(0.3);
  EXPECT_TRUE(in(a, "Idle"));
  EXPECT_TRUE(log->heard.empty()) << "Hit belonged to the state that was left";
  a.Play("Hide");
  runtime->Step(0.3);
  EXPECT_FALSE(a.gameObject().activeSelf());
  EXPECT_TRUE(log->heard.empty());
}

TEST_F(AnimationTest, SwitchingTheObjectOnStartsOverAndKeepsParameters) {
  Animator& a = make(CubeGraph());
  a.SetTrigger("Dead");
  frames(1);
  ASSERT_TRUE(in(a, "Dead"));
  a.gameObject().SetActive(false);
  a.SetTrigger("Roll"); // set while hidden: kept for when it shows again
  frames(5);
  a.gameObject().SetActive(true);
  // Checked before a frame has run: switching on resets the state to the start state right away.
  // The Dead trigger was used up earlier, so it can't pull the cube back.
  EXPECT_TRUE(in(a, "Run"));
  frames(1);
  EXPECT_TRUE(in(a, "Roll"));
}

TEST_F(AnimationTest, DestroyedAnimatorsLeaveTheModule) {
  make(CubeGraph());
  auto& module = runtime->Module<tl::AnimationModule>();
  const int before = module.animatorCount();
  // The animator sits on the same object as the log, so it goes with it. The frames afterwards
  // give the destruction time to take effect before the count is read.
  tl::Destroy(log->gameObject());
  frames(2);
  EXPECT_EQ(module.animatorCount(), before - 1);
}

TEST_F(AnimationTest, DefaultStateOutsideTheLayerIsRefused) {
  auto c = std::make_shared<AnimatorController>();
  c->AddState("First", Clip("First", 1));
  const int second = c->AddState("Second", Clip("Second", 1));
  {
    tl::LogCapture capture;
    // The layer has two states, so 5 is not a valid index. The inner scope ends the capture before
    // the valid call below.
    c->SetDefaultState(5);
    EXPECT_EQ(capture.count(tl::LogLevel::Warning), 1);
  }
  c->SetDefaultState(second);
  Animator& a = make(c);
  frames(1);
  EXPECT_TRUE(in(a, "Second"));
  // Off and on again must lead back to the chosen default and not to the state that was added
  // first.
  a.gameObject().SetActive(false);
  a.gameObject().SetActive(true);
  EXPECT_TRUE(in(a, "Second"));
}

TEST_F(AnimationTest, PingPongingBoolsCannotHangTheFrame) {
  auto c = std::make_shared<AnimatorController>();
  c->AddBool("On", true);
  const int a0 = c->AddState("A", Clip("A", 1));
  const int b0 = c->AddState("B", Clip("B", 1));
  // Bools are not used up by a transition, so both directions stay open for good. As several
  // transitions may be taken in one frame, the animator needs a limit or this would loop without
  // end.
  c->AddTransition(a0, b0).If("On");
  c->AddTransition(b0, a0).If("On");
  make(c);
  frames(3); // returns, whatever state it ends in
  SUCCEED();
}

TEST_F(AnimationTest, TwoPotHitsInOneEffectTriggerItOnce) {
  // The camera's effect: tests the state before triggering, like the play camera does.
  auto c = std::make_shared<AnimatorController>();
  c->AddTrigger("HitPot");
  const int idle = c->AddState("Idle", Clip("Idle", 1, true));
  const int effect = c->AddState("EffectCameraAnim", Clip("EffectCameraAnim", 0.3f));
  c->AddTransition(idle, effect).If("HitPot");
  c->AddTransition(effect, idle).ExitTime(1);
  Animator& a = make(c);
  int starts = 0;
  bool wasIn = false;
  for (int f = 0; f < 60; ++f) {
    // The effect lasts 0.3 s, about 18 frames from frame 2, so the hit at 5 falls inside it and 40
    // well after it.
    if (f == 2 || f == 5 || f == 40) {
      // Without this test the trigger set at frame 5 would stay waiting, start the effect again on
      // the return to Idle and give three starts.
      if (!a.GetCurrentAnimatorStateInfo(0).IsName("Base Layer.EffectCameraAnim")) a.SetTrigger("HitPot");
    }
    frames(1);
    const bool nowIn = in(a, "EffectCameraAnim");
    // Counts entries and not frames: true just on the first frame seen inside the effect after one
    // outside it.
    starts += (nowIn && !wasIn) ? 1 : 0;
    wasIn = nowIn;
  }
  EXPECT_EQ(starts, 2); // frames 2 and 40; the hit at 5 fell inside the first effect
}

TEST_F(AnimationTest, StateChangesAfterUpdateAndBeforeLateUpdate) {
  Animator& a = make(CubeGraph());
  auto& probe = a.gameObject().AddComponent<FrameProbe>();
  probe.animator = a;
  // Lets the probe run once in Run, so the next frame begins from a settled state with no trigger
  // set.
  frames(1);
  probe.setInUpdate = true;
  frames(1);
  EXPECT_FALSE(probe.sawRollInUpdate);
  EXPECT_TRUE(probe.sawRollInLate) << "the animator moves between Update and LateUpdate";
}

TEST_F(AnimationTest, EventsCanStartRoutinesAndMissingReceiversAreErrors) {
  auto c = std::make_shared<AnimatorController>();
  auto clip = Clip("Go", 0.5f);
  // Later starts at 0.05 s and resumes about 0.1 s after that; the unknown name comes up in
  // between and must not stop the waiting routine.
  clip->Event(0.05f, "Later").Event(0.1f, "NobodyHasThis");
  c->AddState("Go", clip);
  make(c);
  tl::LogCapture capture;
  seconds(0.5);
  EXPECT_EQ(log->heard, (std::vector<std::string>{"Later:start", "Later:end"}));
  EXPECT_EQ(capture.count(tl::LogLevel::Error), 1);
  EXPECT_TRUE(capture.contains("NobodyHasThis"));
}

TEST_F(AnimationTest, LayersRunSideBySideAndLaterLayersWin) {
  auto c = std::make_shared<AnimatorController>();
  auto low = Clip("Low", 1.0f, true);
  // Both keys of a curve have the same value, so the expected numbers don't depend on how far the
  // clip has run.
  low->Position("", {{0, {1, 0, 0}}, {1, {1, 0, 0}}}).Scale("", {{0, {2, 2, 2}}, {1, {2, 2, 2}}});
  auto high = Clip("Blink", 1.0f, true);
  high->Position("", {{0, {5, 0, 0}}, {1, {5, 0, 0}}});
  c->AddState("Low", low);
  const int overlay = c->AddLayer("Overlay");
  // A state without a clip writes nothing, which lets the base layer's x = 1 show until Blink is
  // played.
  c->AddState("Idle", nullptr, overlay);
  c->AddState("Blink", high, overlay);
  Animator& a = make(c);
  EXPECT_EQ(a.layerCount(), 2);
  frames(2);
  EXPECT_EQ(a.transform().localPosition().x, 1.0f);
  // No layer is passed; the path's first part picks layer 1, and layer 0 keeps its own state.
  a.Play("Overlay.Blink");
  EXPECT_TRUE(in(a, "Overlay.Blink", 1));
  EXPECT_TRUE(in(a, "Base Layer.Low", 0)) << "a full path names its own layer";
  frames(1);
  EXPECT_EQ(a.transform().localPosition().x, 5.0f);
  EXPECT_EQ(a.transform().localScale().x, 2.0f) << "what the later layer does not key stays";
}

TEST_F(AnimationTest, PausedMenuAnimatesInRealTime) {
  // The pause menu shows at time scale 0; its animator counts real seconds.
  auto c = std::make_shared<AnimatorController>();
  c->AddTrigger("Show");
  auto show = Clip("Show", 0.25f);
  show->Event(0.25f, "End");
  const int hidden = c->AddState("Hidden", nullptr);
  const int shown = c->AddState("Show", show);
  c->AddTransition(hidden, shown).If("Show");
  Animator& a = make(c, "PauseMenu");
  a.updateMode = tl::AnimatorUpdateMode::UnscaledTime;
  tl::Time::setTimeScale(0);
  a.SetTrigger("Show");
  // Twice the clip's real length: the clip must reach its end at time scale 0 and send End once.
  seconds(0.5);
  EXPECT_TRUE(in(a, "Show"));
  EXPECT_EQ(log->heard, std::vector<std::string>{"End"});
}

TEST_F(AnimationTest, AlphaKeysFadeUiImagesAndLabels) {
  tl::GameObject& panel = scene().CreateObject("Panel");
  auto& image = panel.AddComponent<tl::Image>();
  image.color(tl::Color{1, 0.5f, 0, 1});
  auto& label = scene().CreateObject("Title", &panel).AddComponent<tl::Text>();
  auto clip = Clip("FadeIn", 0.5f);
  // The empty path fades the image on the panel itself, while "Title" drives all four channels of
  // the child's label.
  clip->Alpha("", {{0, 0}, {0.5f, 1}}).Colour("Title", {{0, {1, 1, 1, 0}}, {0.5f, {1, 0.8f, 0.2f, 1}}});
  auto c = std::make_shared<AnimatorController>();
  c->AddState("FadeIn", clip);
  Animator& a = panel.AddComponent<Animator>();
  a.controller = c;
  // Half way: alpha is 0.5, and the label's blue is midway between 1 and 0.2, which is 0.6.
  seconds(0.25);
  EXPECT_NEAR(image.color().a, 0.5f, 1e-3f);
  EXPECT_FLOAT_EQ(image.color().g, 0.5f) << "alpha keys leave the image's own colour";
  EXPECT_NEAR(label.color().b, 0.6f, 1e-3f);
  seconds(1);
  EXPECT_EQ(label.color(), (tl::Color{1, 0.8f, 0.2f, 1}));
}

} // namespace
