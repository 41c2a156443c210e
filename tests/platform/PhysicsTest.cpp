// Boxes, the character controller, contact dispatch and ray casts, driven through real
// frames of the runtime the way the play scene drives them.
#include <cmath>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "platform/core/Debug.h"
#include "platform/core/Runtime.h"
#include "platform/core/Time.h"
#include "platform/physics/Physics.h"
#include "support/Harness.h"

using namespace tl;

namespace {

using Lines = std::vector<std::string>;

// Writes every contact it hears as "kind:other@receiver" into one shared log.
class ContactLog : public Component {
public:
  // The log belongs to the test and is held by reference, so all the logging components of a test
  // append to one list and the order of calls across objects can be compared.
  explicit ContactLog(Lines& log) : log_(log) {}
  void OnTriggerEnter(Collider& other) override { write("enter", other.name()); }
  void OnTriggerExit(Collider& other) override { write("exit", other.name()); }
  void OnCollisionEnter(const Collision& c) override { write("hit", c.name()); }
  void OnCollisionExit(const Collision& c) override { write("off", c.name()); }

private:
  // name() is the object this component sits on, so "enter:player@gate" means that the gate was
  // told about the player.
  void write(const char* kind, const std::string& other) {
    log_.push_back(std::string(kind) + ":" + other + "@" + name());
  }
  Lines& log_;
};

// Runs an action on the first trigger enter it hears.
class OnEnter : public Component {
public:
  explicit OnEnter(std::function<void(Collider&)> action) : action_(std::move(action)) {}
  // The exchange empties action_ before the call runs, so the action cannot run twice, even when
  // it hides or destroys objects in the middle of a dispatch.
  void OnTriggerEnter(Collider& other) override {
    if (action_) std::exchange(action_, nullptr)(other);
  }

private:
  std::function<void(Collider&)> action_;
};

// Moves its controller by a velocity (units per second) every physics step.
class Driver : public Component {
public:
  Vec3 velocity{0.0f, 0.0f, 0.0f};
  // lastFlags is overwritten by each move, while sawSides stays true once any move has touched a
  // side. A brief snag in the middle of a run therefore still shows at the end.
  CollisionFlags lastFlags = CollisionFlags::None;
  bool sawSides = false;
  void FixedUpdate() override {
    // Looked up again on each step because a test may destroy the controller while the driver
    // lives on, as the "player controller" case of DestroyTest does.
    auto* cc = GetComponent<CharacterController>();
    if (!cc) return;
    // Turns units per second into units for this step: 21.6 u/s over a step of 0.02 s is 0.432.
    lastFlags = cc->Move(velocity * Time::deltaTime());
    sawSides = sawSides || HasFlag(lastFlags, CollisionFlags::Sides);
  }
};

// Each test starts in an empty scene and shares one contact log. The helpers return references to
// objects the scene owns, so they can be nested, as in logged(mover(...)).
class PhysicsTest : public testing_support::RuntimeTest {
protected:
  void SetUp() override {
    RuntimeTest::SetUp();
    emptyScene();
  }

  GameObject& box(const std::string& name, Vec3 pos, Vec3 size, bool trigger, GameObject* parent = nullptr) {
    GameObject& o = scene().CreateObject(name, parent);
    // pos is a world position even when a parent is given; a test that wants a local one sets it
    // afterwards.
    o.transform().setPosition(pos);
    auto& b = o.AddComponent<BoxCollider>();
    b.size = size;
    b.isTrigger = trigger;
    return o;
  }
  // Components of one object hear a contact in the order they were added, so where logged() is
  // called relative to adding OnEnter decides which of the two acts first.
  GameObject& logged(GameObject& o) {
    o.AddComponent<ContactLog>(log);
    return o;
  }
  // A 1 x 1 x 1 controller unless told.
  GameObject& mover(const std::string& name, Vec3 pos, Vec3 velocity, Vec3 size = Vec3(1.0f)) {
    GameObject& o = scene().CreateObject(name);
    o.transform().setPosition(pos);
    // The controller's box is centred on the object: a mover of height 1 standing on ground whose
    // top is at 0 has its y at 0.5.
    o.AddComponent<CharacterController>().size = size;
    o.AddComponent<Driver>().velocity = velocity;
    return o;
  }
  // Both accessors dereference without a check, so they are for objects that still have a
  // controller and a driver.
  CharacterController& cc(GameObject& o) { return *o.GetComponent<CharacterController>(); }
  Driver& driver(GameObject& o) { return *o.GetComponent<Driver>(); }
  // Keeps only the lines of one kind, so ground contacts do not crowd a trigger test.
  Lines only(const std::string& kind) const {
    Lines out;
    // rfind with position 0 tests for a prefix. The order of the kept lines is unchanged, so they
    // can be compared with an expected list.
    for (const auto& l : log)
      if (l.rfind(kind + ":", 0) == 0) out.push_back(l);
    return out;
  }

  Lines log;
};

// ---- Shapes -------------------------------------------------------------------------------

struct BoundsCase {
  const char* what;
  // The parent's scale and the box's own position, angles and scale are all set as local values;
  // min and max are the world box expected from them.
  Vec3 parentScale;
  Vec3 position;
  Vec3 euler;
  Vec3 scale;
  Vec3 center;
  Vec3 size;
  Vec3 min, max;
};

void PrintTo(const BoundsCase& k, std::ostream* os) { *os << k.what; }

// PhysicsTest already derives from testing::Test, so the parameter comes through
// WithParamInterface; TestWithParam would bring in a second Test base.
class BoundsTest : public PhysicsTest, public ::testing::WithParamInterface<BoundsCase> {};

TEST_P(BoundsTest, WorldBoxFollowsTheTransform) {
  const BoundsCase& k = GetParam();
  GameObject& parent = scene().CreateObject("parent");
  parent.transform().setLocalScale(k.parentScale);
  GameObject& o = scene().CreateObject("box", &parent);
  o.transform().setLocalPosition(k.position);
  o.transform().setLocalEulerAngles(k.euler);
  o.transform().setLocalScale(k.scale);
  auto& b = o.AddComponent<BoxCollider>();
  b.center = k.center;
  b.size = k.size;
  // No frame has run since the transforms were written, so the bounds must be right on demand and
  // not just after a physics step.
  const Bounds w = b.bounds();
  for (int i = 0; i < 3; ++i) {
    EXPECT_NEAR(w.min[i], k.min[i], 1e-4f) << k.what << " axis " << i;
    EXPECT_NEAR(w.max[i], k.max[i], 1e-4f) << k.what << " axis " << i;
  }
}

// In the second case the centre offset is scaled too: x is 10 + 1 * 2 = 12 with a half width of 1,
// giving 11 to 13. The quarter turn makes the 4 long side lie along z. A mirrored scale must not
// leave min above max.
INSTANTIATE_TEST_SUITE_P(Shapes, BoundsTest,
                         ::testing::Values(BoundsCase{"plain",
                                                      {1, 1, 1},
                                                      {0, 0, 0},
                                                      {0, 0, 0},
                                                      {1, 1, 1},
                                                      {0, 0, 0},
                                                      {2, 4, 6},
                                                      {-1, -2, -3},
                                                      {1, 2, 3}},
                                           BoundsCase{"centre offset and own scale",
                                                      {1, 1, 1},
                                                      {10, 0, 0},
                                                      {0, 0, 0},
                                                      {2, 1, 1},
                                                      {1, 0, 0},
                                                      {1, 1, 1},
                                                      {11, -0.5f, -0.5f},
                                                      {13, 0.5f, 0.5f}},
                                           BoundsCase{"parent scale counts (lossy)",
                                                      {2, 2, 2},
                                                      {1, 0, 0},
                                                      {0, 0, 0},
                                                      {1, 1, 1},
                                                      {0, 0, 0},
                                                      {1, 1, 1},
                                                      {1, -1, -1},
                                                      {3, 1, 1}},
                                           BoundsCase{"quarter turn swaps x and z",
                                                      {1, 1, 1},
                                                      {0, 0, 0},
                                                      {0, 90, 0},
                                                      {1, 1, 1},
                                                      {0, 0, 0},
                                                      {4, 1, 2},
                                                      {-1, -0.5f, -2},
                                                      {1, 0.5f, 2}},
                                           BoundsCase{"mirrored scale stays a box",
                                                      {1, 1, 1},
                                                      {0, 0, 0},
                                                      {0, 0, 0},
                                                      {-1, 1, 1},
                                                      {0, 0, 0},
                                                      {2, 2, 2},
                                                      {-1, -1, -1},
                                                      {1, 1, 1}}),
                         [](const auto& testCase) { return std::to_string(testCase.index); });

// A box keeps its world bounds between reads; every later change of what they come from
// must still show in the next read.
TEST_F(PhysicsTest, AKeptBoxFollowsEveryLaterChange) {
  GameObject& parent = scene().CreateObject("parent");
  GameObject& other = scene().CreateObject("other");
  other.transform().setPosition({0, 0, 50});
  GameObject& o = scene().CreateObject("box", &parent);
  // A new box collider is 1 x 1 x 1 around its object, which the first step's bounds rely on.
  auto& b = o.AddComponent<BoxCollider>();
  struct Step {
    const char* what;
    std::function<void()> change;
    Vec3 min, max;
  };
  // The steps build on each other, so their order matters and each row holds the result of all
  // changes so far. After the stretch the width is 2 * 2 = 4, giving x 8 to 12. After the turn the
  // box's 1 deep side lies along the stretched x axis, giving 1 * 2 = 2, so 9 to 11. The last step
  // keeps the local values under a parent at z 50.
  const std::vector<Step> steps = {
      {"as made", [] {}, {-0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, 0.5f}},
      {"the parent moves",
       [&] {
         parent.transform().setPosition({10, 0, 0});
       },
       {9.5f, -0.5f, -0.5f},
       {10.5f, 0.5f, 0.5f}},
      {"the centre is written",
       [&] {
         b.center = {0, 1, 0};
       },
       {9.5f, 0.5f, -0.5f},
       {10.5f, 1.5f, 0.5f}},
      {"the size is written",
       [&] {
         b.size = {2, 1, 1};
       },
       {9, 0.5f, -0.5f},
       {11, 1.5f, 0.5f}},
      {"the parent stretches",
       [&] {
         parent.transform().setLocalScale({2, 1, 1});
       },
       {8, 0.5f, -0.5f},
       {12, 1.5f, 0.5f}},
      {"the box turns",
       [&] {
         o.transform().setLocalEulerAngles({0, 90, 0});
       },
       {9, 0.5f, -1},
       {11, 1.5f, 1}},
      {"the box changes parent",
       [&] { o.transform().SetParent(&other.transform(), false); },
       {-0.5f, 0.5f, 49},
       {0.5f, 1.5f, 51}},
  };
  for (const Step& step : steps) {
    step.change();
    // Reading after each change matters: it makes the collider keep fresh bounds, so the next
    // change is tested against a kept value and not a first read.
    const Bounds w = b.bounds();
    for (int i = 0; i < 3; ++i) {
      EXPECT_NEAR(w.min[i], step.min[i], 1e-4f) << step.what << " axis " << i;
      EXPECT_NEAR(w.max[i], step.max[i], 1e-4f) << step.what << " axis " << i;
    }
  }
}

TEST_F(PhysicsTest, ATurnedParentCarriesItsChildsBoxRound) {
  GameObject& parent = scene().CreateObject("parent");
  parent.transform().setPosition({10, 0, 0});
  parent.transform().setEulerAngles({0, 90, 0});
  GameObject& o = box("child", {0, 0, 0}, {2, 1, 1}, false, &parent);
  // box() placed the child in world space, so its place relative to the turned parent is written
  // here.
  o.transform().setLocalPosition({3, 0, 0});
  const Bounds w = o.GetComponent<BoxCollider>()->bounds();
  const Vec3 c = o.transform().position();
  EXPECT_NEAR(glm::length(w.center() - c), 0.0f, 1e-4f);
  // The distance is 3 whichever way the quarter turn goes, so the test does not depend on the sign
  // of the rotation.
  EXPECT_NEAR(glm::length(c - Vec3(10, 0, 0)), 3.0f, 1e-4f);
  EXPECT_NEAR(w.size().x, 1.0f, 1e-4f); // its long side now lies along z
  EXPECT_NEAR(w.size().z, 2.0f, 1e-4f);
}

// ---- The character controller ---------------------------------------------------------------

TEST_F(PhysicsTest, ControllerFallsOntoTheGroundAndRestsGrounded) {
  box("ground", {0, -0.5f, 0}, {10, 1, 10}, false);
  GameObject& p = mover("player", {0, 3, 0}, {0, -10, 0});
  // The cube's underside starts 2.5 above the ground and needs 0.25 s at 10 u/s. Five frames of
  // 1/60 s are about 0.08 s, so it must still be in the air.
  frames(5);
  EXPECT_FALSE(cc(p).isGrounded());
  seconds(1);
  EXPECT_NEAR(p.transform().position().y, 0.5f, 1e-4f);
  EXPECT_TRUE(cc(p).isGrounded());
  EXPECT_TRUE(HasFlag(driver(p).lastFlags, CollisionFlags::Below));
  // The driver still asks for -10, so velocity() has to report the motion achieved and not the
  // motion wanted.
  EXPECT_NEAR(cc(p).velocity().y, 0.0f, 1e-3f);
}

TEST_F(PhysicsTest, ControllerHitsTheCeilingAbove) {
  box("ceiling", {0, 3.5f, 0}, {10, 1, 10}, false);
  GameObject& p = mover("player", {0, 0, 0}, {0, 10, 0});
  seconds(1);
  // The ceiling's underside is at 3.5 - 0.5 = 3, and the cube reaches 0.5 above its centre.
  EXPECT_NEAR(p.transform().position().y, 2.5f, 1e-4f);
  EXPECT_TRUE(HasFlag(driver(p).lastFlags, CollisionFlags::Above));
  EXPECT_FALSE(cc(p).isGrounded());
}

TEST_F(PhysicsTest, VelocityIsTheLatestMovePerSecond) {
  GameObject& p = mover("player", {0, 5, 0}, {3, 0, 4});
  frames(3);
  EXPECT_NEAR(cc(p).velocity().x, 3.0f, 1e-3f);
  EXPECT_NEAR(cc(p).velocity().z, 4.0f, 1e-3f);
}

TEST_F(PhysicsTest, ASwitchedOffOrDisabledControllerDoesNotMove) {
  GameObject& p = mover("player", {0, 5, 0}, {0, 0, 10});
  // With the driver off, the direct Move calls below are the only thing that could shift the
  // player.
  driver(p).setEnabled(false);
  cc(p).setEnabled(false);
  EXPECT_EQ(cc(p).Move({0, 0, 1}), CollisionFlags::None);
  EXPECT_EQ(p.transform().position(), Vec3(0, 5, 0));
  cc(p).setEnabled(true);
  // The controller is enabled again here, so it is the NaN alone that must be refused; once added
  // to the position it would stay there.
  EXPECT_EQ(cc(p).Move({0, 0, std::nanf("")}), CollisionFlags::None);
  EXPECT_EQ(p.transform().position(), Vec3(0, 5, 0));
}

// A cube at the run's speeds, and far beyond, never passes a wall or a gate thinner than
// one step's motion, whatever the time scale. The cube is flat (0.2 deep) so that even the
// run's ~1 unit per step would carry it clean over a gate between two steps.
struct SweepCase {
  float speed; // units per second
  float timeScale;
};

void PrintTo(const SweepCase& k, std::ostream* os) { *os << k.speed << " u/s at time scale " << k.timeScale; }

class SweepTest : public PhysicsTest, public ::testing::WithParamInterface<SweepCase> {};

TEST_P(SweepTest, AThinWallStopsTheCube) {
  Time::setTimeScale(GetParam().timeScale);
  box("ground", {0, -0.5f, 500}, {10, 1, 1200}, false);
  box("wall", {0, 1, 42.7f}, {10, 2, 0.05f}, false);
  // The steady -5 presses the cube onto the ground, which the grounded check at the end needs.
  GameObject& p = mover("player", {0, 0.5f, 0}, {0, -5, GetParam().speed}, {1, 1, 0.2f});
  // Long enough to travel 90 units, about twice the way to the wall, so a cube found in front of
  // the wall was stopped and not merely slow. The extra second gives the fast cases time for many
  // steps.
  seconds(90.0 / GetParam().speed + 1.0);
  // The wall's near face is at 42.7 - 0.025 = 42.675, and half the cube's depth is 0.1, so its
  // centre stops at 42.575.
  EXPECT_NEAR(p.transform().position().z, 42.7f - 0.025f - 0.1f, 2e-3f);
  EXPECT_TRUE(driver(p).sawSides);
  EXPECT_TRUE(cc(p).isGrounded());
}

TEST_P(SweepTest, AThinGateReportsOnceAndOnlyOnce) {
  Time::setTimeScale(GetParam().timeScale);
  box("ground", {0, -0.5f, 1000}, {10, 1, 2400}, false);
  logged(box("gate", {0, 1, 42.7f}, {10, 2, 0.05f}, true));
  // A second, thinner gate far along the course. At 2500 u/s a step of 0.02 s covers 50 units, so
  // the cube has no step that is sure to end inside either gate.
  logged(box("late", {0, 1, 903.3f}, {10, 2, 0.01f}, true));
  GameObject& p = logged(mover("player", {0, 0.5f, 0}, {0, -5, GetParam().speed}, {1, 1, 0.2f}));
  seconds(950.0 / GetParam().speed + 1.0);
  EXPECT_GT(p.transform().position().z, 905.0f);
  // Each meeting is told to both sides. The gates were made before the player, so in each pair the
  // gate hears first.
  EXPECT_EQ(only("enter"),
            (Lines{"enter:player@gate", "enter:gate@player", "enter:player@late", "enter:late@player"}));
  EXPECT_EQ(only("exit"),
            (Lines{"exit:player@gate", "exit:gate@player", "exit:player@late", "exit:late@player"}));
  // A trigger reports the cube but must not block it, so passing one never sets a side flag.
  EXPECT_FALSE(driver(p).sawSides);
}

// 21.6 u/s is the run's forward speed (0.432 per step), 50.4 the brief's 36 x 1.4 (~1 unit
// per step); the rest are far beyond anything the game does.
INSTANTIATE_TEST_SUITE_P(Speeds, SweepTest,
                         ::testing::Values(SweepCase{21.6f, 1.0f}, SweepCase{21.6f, 1.4f},
                                           SweepCase{50.4f, 1.0f}, SweepCase{50.4f, 1.4f},
                                           SweepCase{250, 1.4f}, SweepCase{2500, 1.0f}),
                         [](const auto& testCase) { return std::to_string(testCase.index); });

TEST_F(PhysicsTest, AFastFallNeverPassesAThinFloor) {
  box("floor", {0, -0.025f, 0}, {10, 0.05f, 10}, false);
  // At 3000 u/s a 0.02 s step is 60 units, twice the height of the fall, so the first step alone
  // would end far below the floor if just its end point were tested.
  GameObject& p = mover("player", {0, 30, 0}, {0, -3000, 0});
  frames(3);
  EXPECT_NEAR(p.transform().position().y, 0.5f, 1e-4f);
  EXPECT_TRUE(cc(p).isGrounded());
}

// Ground laid in pieces edge to edge, as the run controller lays it. Every piece's top
// is offset by the case's pattern; the cube must cross them all without a snag.
struct SeamCase {
  const char* what;
  // Height of the top face of piece i. blocked marks the layouts where the cube is expected to be
  // stopped.
  std::function<float(int)> top;
  bool alongX;
  bool blocked;
};

void PrintTo(const SeamCase& k, std::ostream* os) { *os << k.what; }

class SeamTest : public PhysicsTest, public ::testing::WithParamInterface<SeamCase> {};

TEST_P(SeamTest, TheCubeSlidesAcrossGroundPieces) {
  const SeamCase& k = GetParam();
  // Pieces are 4 long and centred at 0, 4, 8 and so on, so they meet exactly at 2, 6, 10 and cover
  // -2 to 78.
  for (int i = 0; i < 20; ++i) {
    const float t = k.top(i);
    const Vec3 at = k.alongX ? Vec3(static_cast<float>(i) * 4.0f, t - 0.5f, 0)
                             : Vec3(0, t - 0.5f, static_cast<float>(i) * 4.0f);
    box("ground" + std::to_string(i), at, k.alongX ? Vec3(4, 1, 10) : Vec3(10, 1, 4), false);
  }
  const Vec3 v = k.alongX ? Vec3(21.6f, -18, 0) : Vec3(0, -18, 21.6f);
  GameObject& p = mover("player", {0, 0.5f + k.top(0), 0}, v);
  // 3 s at 21.6 u/s is 64.8 units: past the 60 asked for below and short of the end of the last
  // piece at 78.
  seconds(3);
  const Vec3 at = p.transform().position();
  const float along = k.alongX ? at.x : at.z;
  if (k.blocked) {
    // The blocked layout rises at piece 2, whose edge is at 6. The cube's centre should stop near
    // 5.5, well under 10.
    EXPECT_LT(along, 10.0f) << k.what;
    EXPECT_TRUE(driver(p).sawSides) << k.what;
    // The checks below are for a cube that got across.
    return;
  }
  EXPECT_FALSE(driver(p).sawSides) << k.what;
  EXPECT_TRUE(cc(p).isGrounded()) << k.what;
  EXPECT_GT(along, 60.0f) << k.what;
  // It stands on the highest piece under its footprint.
  float top = -1e9f;
  // 2.5 is half a piece plus half the cube. Near a seam two pieces pass this test and the higher
  // one carries the cube; at 64.8, piece 16 (centre 64) counts and piece 17 (centre 68) does not.
  for (int i = 0; i < 20; ++i)
    if (std::fabs(static_cast<float>(i) * 4.0f - along) < 2.5f) top = std::max(top, k.top(i));
  EXPECT_NEAR(at.y - 0.5f, top, 2e-3f) << k.what;
}

// The two step cases bound the height a 1 x 1 x 1 controller can climb: 0.25 must be climbed and
// 0.6 must stop it. Changing the controller's step height beyond that range breaks one of them.
INSTANTIATE_TEST_SUITE_P(
    Ground, SeamTest,
    ::testing::Values(
        SeamCase{"level pieces", [](int) { return 0.0f; }, false, false},
        SeamCase{"level pieces across", [](int) { return 0.0f; }, true, false},
        SeamCase{"rounding noise", [](int i) { return (i % 2 ? 1e-4f : -1e-4f); }, false, false},
        SeamCase{"each a little higher", [](int i) { return static_cast<float>(i) * 0.01f; }, false, false},
        SeamCase{"each a little lower", [](int i) { return static_cast<float>(-i) * 0.01f; }, false, false},
        SeamCase{"a step up within reach", [](int i) { return i >= 3 ? 0.25f : 0.0f; }, false, false},
        SeamCase{"a step far above", [](int i) { return i >= 2 ? 0.6f : 0.0f; }, false, true}),
    [](const auto& testCase) { return std::to_string(testCase.index); });

TEST_F(PhysicsTest, DirectPositionWritesAreTeleports) {
  box("ground", {0, -0.5f, 0}, {10, 1, 200}, false);
  logged(box("passed", {0, 1, 10}, {10, 2, 0.1f}, true));
  logged(box("landing", {0, 1, 30}, {10, 2, 4}, true));
  GameObject& p = logged(mover("player", {0, 0.5f, 0}, {0, -5, 0}));
  frames(3);
  // Sweeping this write would report "passed" at z 10. Only the box overlapped at the end, from z
  // 28 to 32, may be entered.
  p.transform().setPosition({0, 0.5f, 30}); // over "passed", into "landing"
  frames(3);
  EXPECT_EQ(only("enter"), (Lines{"enter:player@landing", "enter:landing@player"}));
}

TEST_F(PhysicsTest, AWriteAfterAMoveInTheSameStepIsATeleportToo) {
  struct Jumper : Component {
    int steps = 0;
    void FixedUpdate() override {
      GetComponent<CharacterController>()->Move({0, 0, 0.1f});
      // On the third step the move ends at z 0.3 and the write carries the player to 20.3, past
      // the gate at 10. The step therefore holds both a path to sweep and a jump not to sweep.
      if (++steps == 3) transform().Translate({0, 0, 20}); // over the gate in one write
    }
  };
  logged(box("gate", {0, 0.5f, 10}, {10, 2, 0.05f}, true));
  GameObject& p = scene().CreateObject("player");
  p.transform().setPosition({0, 0.5f, 0});
  p.AddComponent<CharacterController>().size = Vec3(1.0f);
  p.AddComponent<Jumper>();
  logged(p);
  seconds(1);
  // Shows that the jump took place; otherwise an empty log would prove nothing.
  EXPECT_GT(p.transform().position().z, 20.0f);
  EXPECT_TRUE(log.empty());
}

TEST_F(PhysicsTest, ALaneWriteAfterTheMoveStillSweepsTheForwardPath) {
  // The player moves forward, then writes its lane x; a thin gate on the way still counts.
  struct LaneWriter : Component {
    float x = 0;
    void FixedUpdate() override {
      auto* c = GetComponent<CharacterController>();
      // About 1 unit per step, against a gate 0.02 thick.
      c->Move({0, -0.1f, 50.4f * Time::deltaTime()});
      x += 0.3f;
      // y and z are read back after the move, so the write changes x alone. Over the second, x
      // grows by 0.3 on some 50 steps to about 15, still within the gate, which reaches 20 to each
      // side.
      Vec3 at = transform().position();
      transform().setPosition({x, at.y, at.z});
    }
  };
  box("ground", {0, -0.5f, 0}, {40, 1, 200}, false);
  logged(box("gate", {0, 1, 10}, {40, 2, 0.02f}, true));
  GameObject& p = scene().CreateObject("player");
  p.transform().setPosition({0, 0.5f, 0});
  p.AddComponent<CharacterController>().size = Vec3(1.0f);
  p.AddComponent<LaneWriter>();
  logged(p);
  seconds(1);
  EXPECT_EQ(only("enter"), (Lines{"enter:player@gate", "enter:gate@player"}));
}

// ---- Contacts ------------------------------------------------------------------------------

TEST_F(PhysicsTest, ALongTriggerEntersOnceAndExitsOnce) {
  box("ground", {0, -0.5f, 0}, {10, 1, 200}, false);
  // The tunnel spans z 14 to 26, so at 0.432 per step the cube overlaps it for about 30 steps, and
  // none but the first may report an enter.
  logged(box("tunnel", {0, 1, 20}, {10, 2, 12}, true));
  logged(mover("player", {0, 0.5f, 0}, {0, -5, 21.6f}));
  seconds(3);
  EXPECT_EQ(only("enter"), (Lines{"enter:player@tunnel", "enter:tunnel@player"}));
  EXPECT_EQ(only("exit"), (Lines{"exit:player@tunnel", "exit:tunnel@player"}));
}

TEST_F(PhysicsTest, ATriggerLaidFlushAgainstTheCubeIsNotEntered) {
  // Each sensor reaches a few millionths into the cube's path: rounding, not a touch.
  box("ground", {0, -0.5f, 0}, {10, 1, 100}, false);
  logged(box("floor sensor", {0, -0.05f + 5e-6f, 0}, {10, 0.1f, 100}, true));
  // The sensor's near face is at x 0.5 - 0.000005 while the cube's side is at 0.5, so an overlap
  // that small must count as no contact.
  logged(box("side sensor", {1.0f - 5e-6f, 0.5f, 0}, {1, 1, 100}, true));
  GameObject& p = logged(mover("player", {0, 0.5f, 0}, {0, -5, 10}));
  seconds(1);
  EXPECT_TRUE(only("enter").empty());
  EXPECT_TRUE(cc(p).isGrounded());
}

// None of the three has a controller or a rigidbody, so their full overlap forms no pair. The last
// check makes sure that none is kept silently either.
TEST_F(PhysicsTest, StaticBoxesNeverReportToEachOther) {
  logged(box("pot", {0, 0, 0}, {1, 1, 1}, true));
  logged(box("obstacle", {0, 0, 0}, {2, 2, 2}, false));
  logged(box("ground", {0, 0, 0}, {2, 2, 2}, false));
  seconds(1);
  EXPECT_TRUE(log.empty());
  EXPECT_EQ(runtime->Module<PhysicsWorld>().contactCount(), 0u);
}

TEST_F(PhysicsTest, ContactsComeInCreationOrderWhateverOrderTheCollidersJoined) {
  // Three gates at one spot; their colliders are added last-made first, and the middle
  // one's object sleeps until the run starts, so it joins the world last of all.
  GameObject& a = logged(scene().CreateObject("a"));
  GameObject& b = logged(scene().CreateObject("b"));
  GameObject& c = logged(scene().CreateObject("c"));
  GameObject& p = logged(mover("player", {0, 0.5f, -3}, {0, 0, 21.6f}));
  // b is inactive while its collider is added in the loop, which delays its joining until
  // SetActive(true).
  b.SetActive(false);
  for (GameObject* g : {&c, &b, &a}) {
    g->transform().setPosition({0, 0.5f, 0});
    g->AddComponent<BoxCollider>().isTrigger = true;
  }
  b.SetActive(true);
  GameObject& late = logged(box("z-late", {0, 0.5f, 0}, {1, 1, 1}, true));
  (void)late;
  seconds(1);
  // The four boxes share one spot, so they are met in the same step and the order is purely the
  // rule's. Pairs follow the creation order of the boxes, and inside a pair the older object hears
  // first: a, b and c before the player, but the player before z-late.
  EXPECT_EQ(only("enter"),
            (Lines{"enter:player@a", "enter:a@player", "enter:player@b", "enter:b@player", "enter:player@c",
                   "enter:c@player", "enter:z-late@player", "enter:player@z-late"}));
  (void)p;
}

TEST_F(PhysicsTest, AChildColliderReportsToItsObjectAndToTheControllersObject) {
  GameObject& p = logged(mover("player", {0, 0.5f, 0}, {0, 0, 10}));
  // The wing is 5 to the side of the player and moves with it, so the wing alone can meet the pot;
  // the player's own box passes clear.
  GameObject& wing = logged(box("wing", {5, 0.5f, 0}, {1, 1, 1}, true, &p));
  logged(box("pot", {5, 0.5f, 3}, {1, 1, 1}, true));
  seconds(1);
  // The wing hears first, then the player as the body that carries it. The pot hears once, and
  // about the wing, not the player.
  EXPECT_EQ(only("enter"), (Lines{"enter:pot@wing", "enter:pot@player", "enter:wing@pot"}));
  EXPECT_EQ(only("exit"), (Lines{"exit:pot@wing", "exit:pot@player", "exit:wing@pot"}));
  (void)wing;
}

TEST_F(PhysicsTest, ABodyNeverTouchesItsOwnColliders) {
  GameObject& p = logged(mover("player", {0, 0.5f, 0}, {0, 0, 10}));
  // Both children enclose the player from the start, so any pair between a body and its own
  // colliders would show at once.
  logged(box("inside", {0, 0.5f, 0}, {3, 3, 3}, true, &p));
  logged(box("solid child", {0, 0.5f, 0}, {3, 3, 3}, false, &p));
  seconds(1);
  EXPECT_TRUE(log.empty());
  EXPECT_GT(p.transform().position().z, 9.0f); // its own solid child does not stop it
}

TEST_F(PhysicsTest, GroundContactLastsWhileResting) {
  box("ground", {0, -0.5f, 0}, {10, 1, 10}, false);
  GameObject& p = logged(mover("player", {0, 0.6f, 0}, {0, -5, 0}));
  seconds(1);
  // Without a driver no Move is made. The contact must outlast that, or the log would gain an
  // "off" and perhaps a second "hit".
  driver(p).setEnabled(false); // idle: no more moves, still resting
  seconds(1);
  EXPECT_EQ(log, (Lines{"hit:ground@player"}));
  // The velocity is turned upward before the driver is switched on, so its first move already
  // leaves the ground. The ground has no log, which is why each event gives one line.
  driver(p).velocity = {0, 10, 0};
  driver(p).setEnabled(true);
  seconds(1);
  EXPECT_EQ(log, (Lines{"hit:ground@player", "off:ground@player"}));
}

struct HideCase {
  const char* what;
  // Decides which of the two hears of the contact first, since the older object does.
  bool potFirst; // the pot object is made before the player
  bool hideSelf; // the player hides itself instead of the pot
  Lines expected;
};

void PrintTo(const HideCase& k, std::ostream* os) { *os << k.what; }

class HideTest : public PhysicsTest, public ::testing::WithParamInterface<HideCase> {};

// The player's first contact switches an object off; that object hears nothing more in
// the step, and neither does anyone about it.
TEST_P(HideTest, AnObjectSwitchedOffDuringADispatchGetsNoFurtherContact) {
  const HideCase& k = GetParam();
  GameObject* pot = k.potFirst ? &logged(box("pot", {0, 0.5f, 0}, {1, 1, 1}, true)) : nullptr;
  GameObject& p = scene().CreateObject("player");
  // The player's front is at -0.7 and the pots begin at -0.5. One step of 0.432 reaches both, so
  // the second contact is still waiting in the same dispatch when the first hides something.
  p.transform().setPosition({0, 0.5f, -1.2f});
  p.AddComponent<CharacterController>().size = Vec3(1.0f);
  p.AddComponent<Driver>().velocity = {0, 0, 21.6f};
  if (!pot) pot = &logged(box("pot", {0, 0.5f, 0}, {1, 1, 1}, true));
  logged(box("pot2", {0, 0.5f, 0}, {1, 1, 1}, true));
  GameObject* target = k.hideSelf ? &p : pot;
  // Added before the player's log on purpose. When the pot is hidden here, the log on the same
  // player must not write "enter:pot@player", so the dispatch has to look again between components
  // as well as between objects.
  p.AddComponent<OnEnter>([this, target](Collider& other) {
    log.push_back("hide on " + other.name());
    target->SetActive(false);
  });
  logged(p);
  frames(6);
  EXPECT_EQ(log, k.expected) << k.what;
  EXPECT_FALSE(target->activeSelf());
  log.clear();
  seconds(1);
  // In the other cases the player flies on out of pot2, so exit lines are proper there and the log
  // is not checked.
  if (k.hideSelf) {
    EXPECT_TRUE(log.empty()) << k.what; // no exit for a pair that ended silently
  }
}

// The second case differs from the first just by "enter:player@pot": the pot was made first and
// hears before the player can hide it. In the third, the player is off before pot2's turn, so
// neither of that pair is told.
INSTANTIATE_TEST_SUITE_P(
    Dispatch, HideTest,
    ::testing::Values(
        HideCase{"player hides the pot it was told of first",
                 false,
                 false,
                 {"hide on pot", "enter:pot2@player", "enter:player@pot2"}},
        HideCase{"the pot hears first, then the player hides it",
                 true,
                 false,
                 {"enter:player@pot", "hide on pot", "enter:pot2@player", "enter:player@pot2"}},
        HideCase{"player hides itself: no contact with the second pot", false, true, {"hide on pot"}}),
    [](const auto& testCase) { return std::to_string(testCase.index); });

TEST_F(PhysicsTest, AHiddenPairEntersAgainWhenBothMeetAgain) {
  GameObject& pot = logged(box("pot", {0, 0.5f, 0}, {3, 3, 3}, true));
  GameObject& p = logged(mover("player", {0, 0.5f, 0}, {0, 0, 0.5f}));
  frames(3);
  // Hiding the pot drops the pair without an exit. The player creeps at 0.5 u/s and stays inside,
  // so showing the pot again has to start a new pair with new enters.
  pot.SetActive(false);
  frames(3);
  pot.SetActive(true);
  frames(3);
  EXPECT_EQ(only("enter"),
            (Lines{"enter:player@pot", "enter:pot@player", "enter:player@pot", "enter:pot@player"}));
  EXPECT_TRUE(only("exit").empty());
  (void)p;
}

TEST_F(PhysicsTest, ADisabledColliderOrReceiverTakesNoPart) {
  GameObject& off = logged(box("off", {0, 0.5f, 0}, {3, 3, 3}, true));
  off.GetComponent<BoxCollider>()->setEnabled(false);
  GameObject& deaf = box("deaf", {0, 0.5f, 0}, {3, 3, 3}, true);
  // The collider of this object still works; just its listener is off. The player must hear about
  // it although it hears nothing itself.
  deaf.AddComponent<ContactLog>(log).setEnabled(false);
  logged(mover("player", {0, 0.5f, 0}, {0, 0, 0.5f}));
  frames(3);
  EXPECT_EQ(log, (Lines{"enter:deaf@player"}));
  RaycastHit hit;
  // Both big boxes fill the same space and start at z -1.5, ahead of the player, so the ray can
  // name "deaf" only if the disabled collider is passed over. Triggers have to be asked for
  // because both are triggers.
  ASSERT_TRUE(Physics::Raycast({0, 0.5f, -10}, {0, 0, 1}, hit, 20, {.hitTriggers = true, .ignore = nullptr}));
  EXPECT_EQ(hit.name(), "deaf");
}

struct DestroyCase {
  const char* what;
  // The two flags give four cases: pot or player, destroyed as a whole object or by its collider
  // alone.
  bool destroyObject; // else only its collider
  bool destroyPlayer; // else the pot
};

void PrintTo(const DestroyCase& k, std::ostream* os) { *os << k.what; }

class DestroyTest : public PhysicsTest, public ::testing::WithParamInterface<DestroyCase> {};

TEST_P(DestroyTest, ADestroyedColliderEndsItsPairsWithoutACrash) {
  const DestroyCase& k = GetParam();
  GameObject& pot = logged(box("pot", {0, 0.5f, 0}, {1, 1, 1}, true));
  // Starts at z -0.3. The player's front goes from -0.7 to -0.268 in its first step, so it meets
  // both pots in that step and the destruction falls between two waiting contacts.
  logged(box("pot2", {0, 0.5f, 0.2f}, {1, 1, 1}, true));
  GameObject& p = logged(mover("player", {0, 0.5f, -1.2f}, {0, 0, 21.6f}));
  GameObject* victim = k.destroyPlayer ? &p : &pot;
  // Added after the pot's log, so "enter:player@pot" is written before "destroy".
  pot.AddComponent<OnEnter>([this, victim, k](Collider&) {
    log.push_back("destroy");
    // For the player the lookup by the base type Collider finds its character controller, so one
    // line serves both victims.
    if (k.destroyObject)
      Destroy(*victim);
    else
      Destroy(*victim->GetComponent<Collider>());
  });
  frames(6);
  // The pot hears first (made first); after that the victim's pairs are gone.
  ASSERT_GE(log.size(), 2u) << k.what;
  EXPECT_EQ(log[0], "enter:player@pot") << k.what;
  EXPECT_EQ(log[1], "destroy") << k.what;
  // With the player destroyed, no later line may mention it on either side. With the pot
  // destroyed, just lines received by the pot are ruled out; matching the end keeps "@pot2" from
  // being taken for "@pot".
  for (std::size_t i = 2; i < log.size(); ++i) {
    const bool mentionsVictim =
        k.destroyPlayer ? log[i].find("player") != std::string::npos : log[i].ends_with("@pot");
    EXPECT_FALSE(mentionsVictim) << k.what << ": " << log[i];
  }
  seconds(2);
  // Leaving pot2 gives two lines, one for each side. The destroyed pot's own pair adds none, and
  // without a player nothing is left to exit.
  EXPECT_EQ(only("exit").size(), k.destroyPlayer ? 0u : 2u) << k.what; // pot2 still ends normally
}

INSTANTIATE_TEST_SUITE_P(Dispatch, DestroyTest,
                         ::testing::Values(DestroyCase{"pot object", true, false},
                                           DestroyCase{"pot collider", false, false},
                                           DestroyCase{"player object", true, true},
                                           DestroyCase{"player controller", false, true}),
                         [](const auto& testCase) { return std::to_string(testCase.index); });

TEST_F(PhysicsTest, ASceneLoadWithContactsStandingIsClean) {
  logged(box("pot", {0, 0.5f, 0}, {3, 3, 3}, true));
  logged(mover("player", {0, 0.5f, 0}, {0, 0, 1}));
  frames(3);
  // Makes sure a pair is alive when the scene goes, since that is the situation under test.
  ASSERT_EQ(runtime->Module<PhysicsWorld>().contactCount(), 1u);
  runtime->RegisterScene(1, "Other", [](Scene&) {});
  runtime->LoadScene("Other");
  frames(3);
  EXPECT_EQ(runtime->Module<PhysicsWorld>().colliderCount(), 0u);
  EXPECT_EQ(runtime->Module<PhysicsWorld>().contactCount(), 0u);
  EXPECT_EQ(only("exit").size(), 0u);
}

TEST_F(PhysicsTest, AKinematicBodyIsSweptFromItsLastStep) {
  // A projectile moved by its transform each frame, as scene data would make one.
  struct Fly : Component {
    // Moves in Update, not in a physics step: 300 u/s over a 1/60 s frame is 5 units, far more
    // than the 0.05 thickness of the obstacle and the ring.
    void Update() override { transform().Translate({0, 0, 300 * Time::deltaTime()}); }
  };
  logged(box("obstacle", {0, 0, 30}, {4, 4, 0.05f}, false));
  logged(box("ring", {0, 0, 60}, {4, 4, 0.05f}, true));
  GameObject& shot = logged(box("shot", {0, 0, 0}, {0.5f, 0.5f, 0.5f}, false));
  shot.AddComponent<Rigidbody>();
  shot.AddComponent<Fly>();
  frames(30);
  // The solid obstacle reports "hit" and "off" but does not stop the shot, which goes on to the
  // ring. There the trigger kinds are used, because one side is a trigger.
  EXPECT_EQ(log, (Lines{"hit:shot@obstacle", "hit:obstacle@shot", "off:shot@obstacle", "off:obstacle@shot",
                        "enter:shot@ring", "enter:ring@shot", "exit:shot@ring", "exit:ring@shot"}));
  // Switched off, carried over the ring and switched on again: nothing is swept between.
  shot.GetComponent<Fly>()->setEnabled(false);
  shot.transform().setPosition({0, 0, 40});
  frames(3);
  // Drops whatever the carry back to z 40 may have logged, so the check below sees the
  // switched-off move alone.
  log.clear();
  shot.SetActive(false);
  shot.transform().setPosition({0, 0, 80});
  shot.SetActive(true);
  frames(3);
  EXPECT_TRUE(log.empty());
}

// ---- Ray casts -----------------------------------------------------------------------------

struct RayCase {
  const char* what;
  Vec3 origin;
  Vec3 direction;
  float maxDistance;
  bool hitTriggers;
  bool ignoreCaster;
  const char* hit; // "" for none
  float distance;
};

void PrintTo(const RayCase& k, std::ostream* os) { *os << k.what; }

class RayTest : public PhysicsTest, public ::testing::WithParamInterface<RayCase> {
protected:
  void SetUp() override {
    PhysicsTest::SetUp();
    // A caster at the origin with a child box ahead of it, then a course along +z.
    caster = &box("caster", {0, 0, 0}, {1, 1, 1}, false);
    // A child of the caster, so ignoring the caster must skip this box too.
    box("caster's shield", {0, 0, 1.5f}, {1, 1, 1}, false, caster);
    box("pot", {0, 0, 4}, {1, 1, 1}, true).setTag("Pots");
    box("obstacle", {0, 0, 8}, {1, 1, 2}, false).setTag("Obstacle");
    // Would be hit at 5.5, ahead of the obstacle, if inactive objects counted.
    box("hidden", {0, 0, 6}, {1, 1, 1}, false).SetActive(false);
    box("ground", {0, -5.5f, 0}, {20, 1, 20}, false);
  }
  GameObject* caster = nullptr;
};

TEST_P(RayTest, TheNearestBoxWithinReach) {
  const RayCase& k = GetParam();
  // Starts empty. After a miss its name must still read as "", which is what the cases without a
  // hit compare against.
  RaycastHit hit;
  const bool got =
      Physics::Raycast(k.origin, k.direction, hit, k.maxDistance,
                       {.hitTriggers = k.hitTriggers, .ignore = k.ignoreCaster ? caster : nullptr});
  EXPECT_EQ(got, k.hit[0] != '\0') << k.what;
  EXPECT_EQ(hit.name(), k.hit) << k.what;
  if (got) {
    EXPECT_NEAR(hit.distance, k.distance, 1e-4f) << k.what;
    // The point is worked out with a unit direction, so distances are in world units even for a
    // direction 7 long.
    EXPECT_NEAR(glm::length(hit.point - (k.origin + glm::normalize(k.direction) * k.distance)), 0.0f, 1e-4f);
  }
}

// Near faces along +z are the shield at 1, the pot at 3.5 and the obstacle at 7; the ground's top
// is at -5. The first ray starts at 0.2 inside the caster, which is skipped, so it meets the
// shield after 0.8. Reach is inclusive: 7 hits and 6.9 does not. A zero direction, a NaN origin or
// a negative reach gives no hit.
INSTANTIATE_TEST_SUITE_P(
    Rays, RayTest,
    ::testing::Values(
        RayCase{"the caster's child stops a plain ray",
                {0, 0, 0.2f},
                {0, 0, 1},
                100,
                false,
                false,
                "caster's shield",
                0.8f},
        RayCase{"skipping the caster: triggers skipped too",
                {0, 0, 0},
                {0, 0, 1},
                100,
                false,
                true,
                "obstacle",
                7},
        RayCase{"triggers when asked", {0, 0, 0}, {0, 0, 1}, 100, true, true, "pot", 3.5f},
        RayCase{"out of reach", {0, 0, 0}, {0, 0, 1}, 6.9f, false, true, "", 0},
        RayCase{"exactly at reach", {0, 0, 0}, {0, 0, 1}, 7, false, true, "obstacle", 7},
        RayCase{"direction need not be unit", {0, 0, 0}, {0, 0, 7}, 100, false, true, "obstacle", 7},
        RayCase{"starting inside a box skips it", {0, 0, 8}, {0, 0, 1}, 100, false, false, "", 0},
        RayCase{"down to the ground", {0, 0, 0}, {0, -1, 0}, 6, false, true, "ground", 5},
        RayCase{"ground beyond reach", {0, 0, 0}, {0, -1, 0}, 4.9f, false, true, "", 0},
        RayCase{"sideways into nothing", {0, 0, 0}, {1, 0, 0}, 100, true, true, "", 0},
        RayCase{"zero direction", {0, 0, 0}, {0, 0, 0}, 100, true, false, "", 0},
        RayCase{"not a number", {0, std::nanf(""), 0}, {0, 0, 1}, 100, true, false, "", 0},
        RayCase{"negative reach", {0, 0, 0}, {0, 0, 1}, -1, true, true, "", 0}),
    [](const auto& testCase) { return std::to_string(testCase.index); });

TEST_F(PhysicsTest, ARayHitTellsTheTagAndForgetsADestroyedCollider) {
  GameObject& o = box("spikes", {0, 0, 5}, {1, 1, 1}, false);
  o.setTag("Obstacle");
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit, 8));
  EXPECT_EQ(hit.tag(), "Obstacle");
  EXPECT_EQ(hit.gameObject(), &o);
  // The normal points back at the ray from the face it struck.
  EXPECT_EQ(hit.normal, Vec3(0, 0, -1));
  Destroy(o);
  // No frame has run since Destroy, so the stored hit must notice at once, and the same holds for
  // the new cast below.
  EXPECT_EQ(hit.gameObject(), nullptr);
  EXPECT_EQ(hit.tag(), "");
  EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit, 8));
}

// ---- Diagnostic lines ------------------------------------------------------------------------

TEST_F(PhysicsTest, DebugLinesLastTheirTimeAndAFrameAtLeast) {
  Debug::DrawRay({0, 0, 0}, {8, 0, 0}, Color{1, 0, 0, 1}, 2.0f);
  Debug::DrawLine({0, 0, 0}, {0, 1, 0});
  ASSERT_EQ(Debug::Lines().size(), 2u);
  EXPECT_EQ(Debug::Lines()[0].end, Vec3(8, 0, 0));
  EXPECT_EQ(Debug::Lines()[0].color, (Color{1, 0, 0, 1}));
  // The line drawn without a duration is gone by now; the ray was given 2 s.
  frames(2);
  ASSERT_EQ(Debug::Lines().size(), 1u);
  // About 1.53 s have passed after this, still under 2. The next second takes it past.
  seconds(1.5);
  EXPECT_EQ(Debug::Lines().size(), 1u);
  seconds(1);
  EXPECT_EQ(Debug::Lines().size(), 0u);
}

TEST_F(PhysicsTest, DebugLinesKeepTheNewestWhenFull) {
  // Each line carries its number in x, so the ends show which were dropped: the first ten, 0 to 9,
  // make room and 10 becomes the front.
  for (std::size_t i = 0; i < DebugLines::kCapacity + 10; ++i)
    Debug::DrawLine({0, 0, 0}, {static_cast<float>(i), 0, 0}, {}, 10);
  ASSERT_EQ(Debug::Lines().size(), DebugLines::kCapacity);
  EXPECT_EQ(Debug::Lines().front().end.x, 10.0f);
  EXPECT_EQ(Debug::Lines().back().end.x, static_cast<float>(DebugLines::kCapacity + 9));
}

} // namespace
