// Objects and components: the order of Awake, OnEnable, Start and the per-frame hooks,
// switching on and off, destruction during a frame, parents, and handles.
#include <gtest/gtest.h>

#include "support/CaseName.h"

#include "HookProbe.h"
#include "platform/core/Log.h"
#include "platform/core/Runtime.h"
#include "platform/core/Time.h"
#include "support/Harness.h"

namespace {
using Lines = std::vector<std::string>;

// Tests either load a scene built in advance, whose objects wake together, or start from an empty
// one and add objects to a running scene, where they wake as they are added. The expected lines
// differ between the two.
class Lifecycle : public testing_support::RuntimeTest {
protected:
  // Loads a scene built by `build` and returns the journal of its waking.
  void load(std::function<void(tl::Scene&)> build) {
    runtime->RegisterScene(5, "Built", std::move(build));
    runtime->LoadScene("Built");
  }
  // Hands over the lines and leaves the journal empty, so a check sees only what happened since
  // the last take.
  static Lines take() { return std::exchange(HookProbe::journal, {}); }
};

TEST_F(Lifecycle, SceneWakesEachObjectAwakeThenEnablePerComponentAndStartsInTheFirstFrame) {
  load([](tl::Scene& s) {
    tl::GameObject& a = s.CreateObject("a");
    a.AddComponent<HookProbe>("a1");
    a.AddComponent<HookProbe>("a2");
    s.CreateObject("b", &a).AddComponent<HookProbe>("b1");
    tl::GameObject& c = s.CreateObject("c");
    c.AddComponent<HookProbe>("c1");
    // c1 was added while c was still on, yet no line of c1 is expected: the scene wakes only after
    // the whole builder has run, and by then c is off.
    c.SetActive(false);
  });
  EXPECT_EQ(take(), (Lines{"a1.Awake", "a1.OnEnable", "a2.Awake", "a2.OnEnable", "b1.Awake", "b1.OnEnable"}));
  runtime->Step(1.0 / 60.0); // no fixed step is owed yet
  EXPECT_EQ(take(), (Lines{"a1.Start", "a2.Start", "b1.Start", "a1.Update", "a2.Update", "b1.Update",
                           "a1.LateUpdate", "a2.LateUpdate", "b1.LateUpdate"}));
}

TEST_F(Lifecycle, SwitchingATreeOnWakesAllOfItBeforeReturningAndStartsBeforeTheFirstFixedStep) {
  emptyScene();
  tl::GameObject& top = scene().CreateObject("top");
  // Switched off before anything is added, so nothing below it wakes while the tree is put
  // together.
  top.SetActive(false);
  top.AddComponent<HookProbe>("top");
  tl::GameObject& mid = scene().CreateObject("mid", &top);
  mid.AddComponent<HookProbe>("mid");
  tl::GameObject& off = scene().CreateObject("off", &mid);
  off.AddComponent<HookProbe>("off");
  // This object has a switch of its own, so it stays asleep when top comes on and none of its
  // lines are expected.
  off.SetActive(false);
  frames(2);
  EXPECT_EQ(take(), Lines{});

  top.SetActive(true);
  EXPECT_EQ(take(), (Lines{"top.Awake", "top.OnEnable", "mid.Awake", "mid.OnEnable"}));
  // Quiet drops the Update, FixedUpdate and LateUpdate lines, so only the two starts are left to
  // compare.
  HookProbe::quietUpdates = true;
  runtime->Step(0.05); // owes two fixed steps
  HookProbe::quietUpdates = false;
  EXPECT_EQ(take(), (Lines{"top.Start", "mid.Start"}));
}

TEST_F(Lifecycle, StartRunsOnceHoweverOftenTheObjectIsSwitched) {
  emptyScene();
  HookProbe& p = scene().CreateObject("p").AddComponent<HookProbe>("p");
  for (int i = 0; i < 3; ++i) {
    p.gameObject().SetActive(false);
    p.gameObject().SetActive(true);
    p.setEnabled(false);
    p.setEnabled(true);
  }
  frames(3);
  EXPECT_EQ(std::count(HookProbe::journal.begin(), HookProbe::journal.end(), "p.Start"), 1);
  EXPECT_EQ(std::count(HookProbe::journal.begin(), HookProbe::journal.end(), "p.Awake"), 1);
  // One OnEnable comes from adding the component, then two from each of the three rounds: 1 + 3 *
  // 2 = 7. No frame runs inside the loop, so Start is still owed when it ends.
  EXPECT_EQ(std::count(HookProbe::journal.begin(), HookProbe::journal.end(), "p.OnEnable"), 7);
}

TEST_F(Lifecycle, StartWaitsUntilTheComponentIsActiveAndEnabled) {
  emptyScene();
  HookProbe& p = scene().CreateObject("p").AddComponent<HookProbe>("p");
  // Adding the component to an active object has already run Awake and OnEnable, so this gives an
  // OnDisable. Start belongs to a frame and stays owed.
  p.setEnabled(false);
  frames(3);
  EXPECT_EQ(take(), (Lines{"p.Awake", "p.OnEnable", "p.OnDisable"}));
  p.setEnabled(true);
  HookProbe::quietUpdates = true;
  frames(1);
  EXPECT_EQ(take(), (Lines{"p.OnEnable", "p.Start"}));
}

// A pooled piece is made on, put away before its first frame, and brought out again
// frames later, maybe more than once: it starts once, on the frame it is first out.
TEST_F(Lifecycle, APieceSwitchedOffBeforeItStartedStartsWhenItIsFirstBackOn) {
  emptyScene();
  HookProbe& p = scene().CreateObject("p").AddComponent<HookProbe>("p");
  HookProbe::quietUpdates = true;
  p.gameObject().SetActive(false);
  frames(3);
  take();
  // On and off again with no frame in between: the enable hooks run at once, but Start gets no
  // chance and is still owed.
  p.gameObject().SetActive(true);
  p.gameObject().SetActive(false);
  frames(2);
  EXPECT_EQ(take(), (Lines{"p.OnEnable", "p.OnDisable"}));
  p.gameObject().SetActive(true);
  frames(1);
  EXPECT_EQ(take(), (Lines{"p.OnEnable", "p.Start"}));
  // By now Start has run, so another round of switching must not bring a second one.
  p.gameObject().SetActive(false);
  p.gameObject().SetActive(true);
  frames(2);
  EXPECT_EQ(take(), (Lines{"p.OnDisable", "p.OnEnable"}));
}

TEST_F(Lifecycle, AComponentMaySwitchItsOwnObjectOffInsideOnEnable) {
  // Both the builder and the stored action refer to this variable, and the action runs again when
  // x is switched back on at the end. By then it is false, so x stays on.
  bool once = true;
  load([&once](tl::Scene& s) {
    tl::GameObject& x = s.CreateObject("x");
    HookProbe& x1 = x.AddComponent<HookProbe>("x1");
    x1.onEnable = [&once](HookProbe& self) {
      if (std::exchange(once, false)) self.gameObject().SetActive(false);
    };
    x.AddComponent<HookProbe>("x2");
    s.CreateObject("y").AddComponent<HookProbe>("y");
  });
  // x goes off before the turn of x2 comes, so x2 is not even woken. Its Awake is made up for when
  // x is switched on again, while x1 gets only a new OnEnable.
  EXPECT_EQ(take(), (Lines{"x1.Awake", "x1.OnEnable", "x1.OnDisable", "y.Awake", "y.OnEnable"}));
  frames(2);
  for (const std::string& line : take())
    EXPECT_EQ(line.rfind('x', 0), std::string::npos) << "x is off but ran " << line;
  runtime->Find("y"); // unchanged
  tl::GameObject* x = nullptr;
  // x is off at this point, and this walk has to reach inactive objects as well.
  runtime->ForEachObject([&](tl::GameObject& o) {
    if (o.name() == "x") x = &o;
  });
  ASSERT_NE(x, nullptr);
  x->SetActive(true);
  EXPECT_EQ(take(), (Lines{"x1.OnEnable", "x2.Awake", "x2.OnEnable"}));
}

TEST_F(Lifecycle, AwakeRunsForADisabledComponentButOnEnableWaits) {
  // The component is disabled inside the builder, before the scene wakes, so OnEnable has not run
  // and no OnDisable is due. Disabling it in a running scene would give both.
  load([](tl::Scene& s) { s.CreateObject("p").AddComponent<HookProbe>("p").setEnabled(false); });
  EXPECT_EQ(take(), (Lines{"p.Awake"}));
}

// The lines expected right after the component is added, and those expected once both the object
// and its parent are on.
struct AddCase {
  const char* where;
  Lines atOnce;
  Lines whenSwitchedOn;
};

// Lifecycle already brings the GoogleTest fixture base, so only the parameter interface is added;
// TestWithParam would bring that base in a second time.
class AddComponent : public Lifecycle, public ::testing::WithParamInterface<AddCase> {};

TEST_P(AddComponent, WakesAtOnceOnlyOnAnActiveObject) {
  const std::string where = GetParam().where;
  emptyScene();
  tl::GameObject& parent = scene().CreateObject("parent");
  tl::GameObject& o = scene().CreateObject("o", &parent);
  if (where == "inactive object") o.SetActive(false);
  if (where == "inactive parent") parent.SetActive(false);
  o.AddComponent<HookProbe>("p");
  EXPECT_EQ(take(), GetParam().atOnce);
  // Both switches are turned on in each case. Turning on what is already on must give no lines,
  // which is why the active case expects an empty second list.
  o.SetActive(true);
  parent.SetActive(true);
  EXPECT_EQ(take(), GetParam().whenSwitchedOn);
}

INSTANTIATE_TEST_SUITE_P(Objects, AddComponent,
                         ::testing::Values(AddCase{"active object", {"p.Awake", "p.OnEnable"}, {}},
                                           AddCase{"inactive object", {}, {"p.Awake", "p.OnEnable"}},
                                           AddCase{"inactive parent", {}, {"p.Awake", "p.OnEnable"}}),
                         [](const auto& testCase) {
                           // GoogleTest does not allow spaces in case names, and these texts have
                           // them.
                           return testing_support::CaseName(testCase.param.where);
                         });

TEST_F(Lifecycle, ComponentsAddedDuringAPassWaitForTheNextFrame) {
  emptyScene();
  HookProbe& p = scene().CreateObject("p").AddComponent<HookProbe>("p");
  p.onUpdate = [](HookProbe& self) {
    if (tl::Time::frameCount() == 2) self.gameObject().AddComponent<HookProbe>("late");
  };
  // The update lines have to be in the journal here. Without them late.Start could stand first
  // even if it had run after an Update.
  HookProbe::quietUpdates = false;
  frames(2);
  // Drops the lines of the frame in which the component was added. A Start run too early would be
  // thrown away here and then be missing from the next frame.
  take();
  frames(1);
  const Lines got = take();
  EXPECT_EQ(got.front(), "late.Start");
}

TEST_F(Lifecycle, DestroyedDuringAFrameIsGoneForHandlesAtOnceAndFreedAtItsEnd) {
  emptyScene();
  HookProbe& killer = scene().CreateObject("killer").AddComponent<HookProbe>("killer");
  tl::GameObject& victim = scene().CreateObject("victim");
  victim.AddComponent<HookProbe>("victim");
  for (int i = 0; i < 3; ++i)
    scene().CreateObject("child", &victim).AddComponent<HookProbe>("child");
  tl::Handle<tl::GameObject> hv(victim);
  tl::Handle<HookProbe> hp(victim.GetComponent<HookProbe>());
  std::size_t before = 0;
  killer.onUpdate = [&](HookProbe& self) {
    if (tl::Time::frameCount() != 2) return;
    // Marks where the teardown lines begin. The killer's own Update line is already written, since
    // a probe notes a hook before running its action.
    before = HookProbe::journal.size();
    tl::Destroy(hv.get());
    EXPECT_FALSE(hv);
    EXPECT_FALSE(hp);
    // The five are the killer, the victim and its three children.
    EXPECT_EQ(self.gameObject().scene().objects().size(), 5u) << "memory stays until the frame ends";
  };
  frames(2);
  const Lines got = take();
  // Children first, each OnDisable then OnDestroy; none of them runs a hook again.
  const Lines expected{"child.OnDisable", "child.OnDestroy", "child.OnDisable",  "child.OnDestroy",
                       "child.OnDisable", "child.OnDestroy", "victim.OnDisable", "victim.OnDestroy"};
  // The range below would run past the end of the journal if lines were missing, so the test has
  // to stop here.
  ASSERT_GE(got.size(), before + expected.size());
  // The killer's LateUpdate is still to come in this frame, so finding the eight lines directly at
  // the mark shows that the teardown hooks ran before it.
  EXPECT_EQ(Lines(got.begin() + static_cast<long>(before),
                  got.begin() + static_cast<long>(before + expected.size())),
            expected);
  for (std::size_t i = before + expected.size(); i < got.size(); ++i)
    EXPECT_EQ(got[i].rfind("killer.", 0), 0u) << got[i];
  EXPECT_EQ(scene().objects().size(), 1u);
}

TEST_F(Lifecycle, ObjectsMadeByTeardownHooksGoWithTheScene) {
  // A find-or-create singleton asked for while its scene is going away.
  load([](tl::Scene& s) {
    for (int i = 0; i < 4; ++i) {
      HookProbe& p = s.CreateObject("p").AddComponent<HookProbe>("p");
      // Each of the four teardowns makes a new object with a component while its scene is being
      // taken down. None of them may end up in the next scene, which must hold just its own
      // object.
      p.onDestroy = [](HookProbe&) { tl::CreateObject("made late").AddComponent<HookProbe>("late"); };
    }
  });
  runtime->RegisterScene(6, "Next", [](tl::Scene& s) { s.CreateObject("next"); });
  runtime->LoadScene("Next");
  EXPECT_EQ(scene().name(), "Next");
  EXPECT_EQ(scene().objects().size(), 1u);
  frames(1);
}

TEST_F(Lifecycle, SetParentRefusesACycle) {
  emptyScene();
  tl::LogCapture log;
  tl::GameObject& a = scene().CreateObject("a");
  tl::GameObject& b = scene().CreateObject("b", &a);
  tl::GameObject& c = scene().CreateObject("c", &b);
  // The chain is a, b, c from the top, so putting a under c would close a loop; a under itself is
  // the shortest loop. Each refusal logs one error and leaves a without a parent.
  a.transform().SetParent(&c.transform());
  a.transform().SetParent(&a.transform());
  EXPECT_EQ(a.transform().parent(), nullptr);
  EXPECT_EQ(log.count(tl::LogLevel::Error), 2);
}

TEST_F(Lifecycle, SetParentSwitchesTheChildWithItsNewParent) {
  emptyScene();
  tl::GameObject& off = scene().CreateObject("off");
  off.SetActive(false);
  HookProbe& p = scene().CreateObject("p").AddComponent<HookProbe>("p");
  take();
  // The probe's own switches stay on throughout. It goes quiet only because its new parent is off,
  // and leaving that parent brings it back without a second Awake.
  p.transform().SetParent(&off.transform());
  EXPECT_EQ(take(), (Lines{"p.OnDisable"}));
  p.transform().SetParent(nullptr);
  EXPECT_EQ(take(), (Lines{"p.OnEnable"}));
}

TEST_F(Lifecycle, HandlesCompareAsNoneOnceTheirTargetIsDestroyed) {
  emptyScene();
  tl::GameObject& o = scene().CreateObject("o");
  HookProbe& p = o.AddComponent<HookProbe>("p");
  tl::Handle<HookProbe> hp(p);
  tl::Handle<tl::Component> base(hp);
  tl::Handle<tl::GameObject> ho(o);
  EXPECT_TRUE(hp && base && ho);
  EXPECT_EQ(base.get(), &p);
  tl::Destroy(p);
  EXPECT_FALSE(hp);
  EXPECT_FALSE(base);
  EXPECT_TRUE(ho) << "destroying a component leaves its object";
  EXPECT_EQ(o.GetComponent<HookProbe>(), nullptr);
  // The frame has not ended, so the memory of p is still there and its address may be used. The
  // handle must judge by the destroyed state, not by the pointer being set.
  EXPECT_EQ(tl::Handle<HookProbe>(&p), nullptr) << "a new handle to a dead target is none";
  tl::Destroy(o);
  EXPECT_FALSE(ho);
  // After this frame o and p are gone and must not be touched; the handle has to answer without
  // reading its old target.
  frames(1);
  EXPECT_FALSE(ho);
}

TEST_F(Lifecycle, ADestroyedChildLeavesItsSurvivingParentAtTheEndOfTheFrame) {
  emptyScene();
  tl::GameObject& parent = scene().CreateObject("parent");
  std::vector<tl::GameObject*> kids;
  for (const char* name : {"a", "b", "c", "d"})
    kids.push_back(&scene().CreateObject(name, &parent));
  tl::Destroy(kids[1]);
  // b and c stand side by side, so a removal that skipped the entry after an erased one would
  // leave c behind.
  tl::Destroy(kids[2]);
  EXPECT_EQ(parent.transform().Find("b"), nullptr) << "gone for finding at once";
  frames(1);
  // GetChild below needs both indices to be valid, so a wrong count must end the test here.
  ASSERT_EQ(parent.transform().childCount(), 2);
  EXPECT_EQ(parent.transform().GetChild(0).gameObject().name(), "a");
  EXPECT_EQ(parent.transform().GetChild(1).gameObject().name(), "d");
  // The two children that are left have to go with their parent, which leaves the scene empty.
  tl::Destroy(parent);
  frames(1);
  EXPECT_TRUE(scene().objects().empty());
}

} // namespace
