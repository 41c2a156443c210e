/*
 * Checks the scenery components on their own, in an empty scene that each test fills, rather than
 * in the real gameplay scene. A test adds the component, wires its handles, advances frames or
 * seconds and reads the outcome from shader globals, renderers, active flags or the component's
 * fields. Where fields must be set before a component wakes, its object is switched off first and
 * switched on once wired. Several timers are bracketed, with one look shortly before the due time
 * and one shortly after. The last fixture treats fog, backdrop triggers and the bloom switch in
 * the same way.
 */
#include <gtest/gtest.h>

#include "platform/animation/Rotator.h"
#include "platform/core/Log.h"
#include "platform/physics/Physics.h"
#include "platform/render/Render.h"
#include "play/CurvedWorldController.h"
#include "play/ObstacleSideSensor.h"
#include "play/ObstacleTouchMarker.h"
#include "play/PotHitEffect.h"
#include "play/RandomObjectEnabler.h"
#include "play/SceneMovers.h"
#include "play/ShurikenProjectile.h"
#include "play/TwinkleStars.h"
#include "play/UvScroller.h"
#include "play/WorldBendController.h"
#include "screens/PlayerSelection.h"
#include "support/Harness.h"

namespace {
using tl::Shader;
using tl::Vec4;

class WorldDressing : public testing_support::RuntimeTest {
protected:
  void SetUp() override {
    RuntimeTest::SetUp();
    emptyScene();
  }
  CurvedWorldController& curved(int stage) {
    PlayerSelection::PlayerIndex = stage;
    tl::GameObject& o = scene().CreateObject("World");
    // Kept off while the four turn slots are filled; switched on earlier, the component would
    // start with empty handles.
    o.SetActive(false);
    auto& c = o.AddComponent<CurvedWorldController>();
    for (auto* slot : {&c.rotateRightScript, &c.rotateLeftScript, &c.effectCameraRotateRightScript,
                       &c.effectCameraRotateLeftScript}) {
      auto& r = scene().CreateObject("Turn").AddComponent<tl::Rotator>();
      r.setEnabled(false);
      *slot = tl::Handle<tl::Rotator>(r);
    }
    o.SetActive(true);
    return c;
  }
};

TEST_F(WorldDressing, StageTwoRunsItsFourStepCurvatureCycle) {
  auto& c = curved(2);
  EXPECT_FLOAT_EQ(Shader::GetGlobalFloat("_CurvatureY"), -0.001f);
  // One row per timed call, as TargetX and TargetY. The cycle has four steps, so calls 5 and 6
  // must repeat calls 1 and 2; call 4 stands out with 0.0014 and a positive 0.002.
  const float expected[6][2] = {{-0.0015f, 0},     {0.0015f, -0.002f}, {-0.0015f, 0},
                                {0.0014f, 0.002f}, {-0.0015f, 0},      {0.0015f, -0.002f}};
  seconds(0.1);
  for (int call = 0; call < 6; ++call) {
    seconds(4.0);
    EXPECT_FLOAT_EQ(c.TargetX, expected[call][0]) << "call " << call + 1;
    EXPECT_FLOAT_EQ(c.TargetY, expected[call][1]) << "call " << call + 1;
  }
}

TEST_F(WorldDressing, LaterStagesSwingTheRotatorPairs) {
  auto& c = curved(7);
  seconds(3.9);
  EXPECT_FALSE(c.rotateRightScript->enabled());
  seconds(0.2); // first call at 4 s
  EXPECT_TRUE(c.rotateRightScript->enabled());
  EXPECT_TRUE(c.effectCameraRotateRightScript->enabled());
  EXPECT_FALSE(c.rotateLeftScript->enabled());
  seconds(4);
  EXPECT_FALSE(c.rotateRightScript->enabled());
  EXPECT_TRUE(c.rotateLeftScript->enabled());
  EXPECT_TRUE(c.effectCameraRotateLeftScript->enabled());
  EXPECT_FLOAT_EQ(c.TargetY, -0.002f);
}

TEST_F(WorldDressing, CurvatureEasesAndHoldsInAPause) {
  auto& c = curved(0);
  seconds(4.1);
  EXPECT_FLOAT_EQ(c.TargetY, -0.002f);
  // The call at 4 s sets the target at once, but the shader value follows over the next frames, so
  // it is given a second to move.
  seconds(1);
  const float moving = Shader::GetGlobalFloat("_CurvatureY");
  EXPECT_LT(moving, -0.001f);
  tl::Time::setTimeScale(0);
  seconds(2);
  EXPECT_FLOAT_EQ(Shader::GetGlobalFloat("_CurvatureY"), moving);
}

TEST_F(WorldDressing, BendOffsetSwingsAFixedStepPerFrame) {
  tl::GameObject& o = scene().CreateObject("Bend");
  auto& bend = o.AddComponent<WorldBendController>();
  int framesToGoal = 0;
  while (Shader::GetGlobalVector("_Offset") != Vec4(18, -12, 0, 0) && framesToGoal < 2000) {
    frames(1);
    ++framesToGoal;
  }
  // From a zero offset to (18, -12) is sqrt(324 + 144) = 21.63 units; at 0.04 a frame that takes
  // 540.8 frames, rounded up to 541.
  EXPECT_EQ(framesToGoal, 541);
  tl::Time::setTimeScale(0); // the per-frame approach goes on; the 30 s switch waits
  frames(10);
  EXPECT_EQ(Shader::GetGlobalVector("_Offset"), Vec4(18, -12, 0, 0));
  tl::Time::setTimeScale(1);
  int wait = 0;
  while (bend.targetCurveVector != Vec4(-18, -12, 0, 0) && wait < 3000) {
    frames(1);
    ++wait;
  }
  // The ten paused frames are left out of the sum, because the 30 s timer runs on game time.
  EXPECT_NEAR((541 + wait) / 60.0, 30.0, 0.05); // the switch comes 30 s after the start
  int crossing = 0;
  while (Shader::GetGlobalVector("_Offset") != Vec4(-18, -12, 0, 0) && crossing < 2000) {
    frames(1);
    ++crossing;
  }
  // From x 18 to x -18 with y unchanged is 36 units, and 36 / 0.04 = 900.
  EXPECT_EQ(crossing, 900);
  // Switching off clears the shader's offset so that nothing stays bent, while the component keeps
  // its own position for when it is switched on again.
  bend.setEnabled(false);
  EXPECT_EQ(Shader::GetGlobalVector("_Offset"), Vec4(0, 0, 0, 0));
  bend.setEnabled(true);
  frames(1);
  EXPECT_NE(Shader::GetGlobalVector("_Offset"), Vec4(0, 0, 0, 0)); // resumes from where it stood
}

TEST_F(WorldDressing, TwinkleStarsWalkTheirLightsWithoutWrappingTheDimming) {
  auto& t = scene().CreateObject("Stars").AddComponent<TwinkleStars>();
  std::vector<tl::GameObject*> stars;
  for (int n = 0; n < 6; ++n) {
    stars.push_back(&scene().CreateObject("Star"));
    stars.back()->SetActive(false);
    t.twinkleStars.emplace_back(stars.back());
  }
  // Lights that are on after each step. Step 3 turns on light 3 and drops light 1, two behind it.
  // Step 6 is back at light 0 and drops nothing, so 4 and 5 stay lit, and step 9 drops light 1
  // again. Light 0 stays on throughout.
  const std::vector<std::vector<int>> expected = {
      {0},       {0, 1},    {0, 1, 2},    {0, 2, 3},       {0, 3, 4},
      {0, 4, 5}, {0, 4, 5}, {0, 1, 4, 5}, {0, 1, 2, 4, 5}, {0, 2, 3, 4, 5}};
  frames(1); // the first step runs at the scene start
  for (std::size_t step = 0; step < expected.size(); ++step) {
    std::vector<int> lit;
    for (int n = 0; n < 6; ++n)
      if (stars[static_cast<std::size_t>(n)]->activeSelf()) lit.push_back(n);
    EXPECT_EQ(lit, expected[step]) << "step " << step;
    seconds(0.2);
  }
}

TEST_F(WorldDressing, RandomDecorationsShowAtMostTheirCount) {
  for (int count : {0, 3}) {
    tl::GameObject& holder = scene().CreateObject("Deco");
    // Off until the objects are listed, so that the component wakes with its list and count in
    // place.
    holder.SetActive(false);
    auto& e = holder.AddComponent<RandomObjectEnabler>();
    e.NumOfEnableObjs = count;
    std::vector<tl::GameObject*> objs;
    for (int n = 0; n < 5; ++n) {
      objs.push_back(&scene().CreateObject("Obj"));
      e.objects.emplace_back(objs.back());
    }
    holder.SetActive(true);
    frames(1);
    int shown = 0;
    for (auto* o : objs)
      shown += o->activeSelf() ? 1 : 0;
    if (count == 0) {
      EXPECT_EQ(shown, 0);
    } else {
      // The bounds leave room for picks that land on the same object, so anything from 1 to 3
      // shown is accepted.
      EXPECT_GE(shown, 1);
      EXPECT_LE(shown, count);
    }
  }
}

TEST_F(WorldDressing, TextureScrollKeepsCountingWhileTheRendererIsOff) {
  tl::GameObject& road = scene().CreateObject("Road");
  auto& r = road.AddComponent<tl::MeshRenderer>(tl::MeshKind::Plane, tl::Material::Create(tl::Color{}));
  auto& s = road.AddComponent<UvScroller>();
  s.uvAnimationRate = {0.5f, 0};
  seconds(1);
  // 0.5 per second for one second; a frame adds about 0.008, so the tolerance covers two frames.
  EXPECT_NEAR(r.material().mainTextureOffset.x, 0.5f, 0.02f);
  r.setEnabled(false);
  seconds(1);
  EXPECT_NEAR(r.material().mainTextureOffset.x, 0.5f, 0.02f);
  EXPECT_NEAR(s.uvOffset.x, 1.0f, 0.02f);
}

// A pot or obstacle crossing a sensor object: a kinematic body moved onto it.
tl::GameObject& Touching(tl::Scene& scene, const char* tag, tl::Vec3 at) {
  tl::GameObject& o = scene.CreateObject(tag);
  o.setTag(tag);
  // Starts ten units away, so moving it to the spot later makes a fresh contact.
  o.transform().setPosition(at + tl::Vec3(0, 0, -10));
  o.AddComponent<tl::BoxCollider>().isTrigger = true;
  o.AddComponent<tl::Rigidbody>();
  return o;
}

TEST_F(WorldDressing, PotHitEffectsAlternate) {
  tl::GameObject& cube = scene().CreateObject("Cube");
  cube.AddComponent<tl::BoxCollider>();
  auto& fx = cube.AddComponent<PotHitEffect>();
  tl::GameObject* effects[2];
  for (int n = 0; n < 2; ++n) {
    effects[n] = &scene().CreateObject("Effect");
    effects[n]->SetActive(false);
    fx.potHitEffect1[static_cast<std::size_t>(n)] = tl::Handle<tl::GameObject>(effects[n]);
  }
  std::vector<tl::GameObject*> pots;
  pots.reserve(3);
  for (int n = 0; n < 3; ++n)
    pots.push_back(&Touching(scene(), "Pots", {0, 0, 0}));
  frames(1);
  // Earlier pots stay where they are, so each move adds one new contact: the first lights effect
  // 0, the second effect 1, and the third must leave effect 1 lit.
  pots[0]->transform().setPosition({0, 0, 0});
  frames(2);
  EXPECT_TRUE(effects[0]->activeSelf());
  EXPECT_FALSE(effects[1]->activeSelf());
  pots[1]->transform().setPosition({0, 0, 0});
  frames(2);
  pots[2]->transform().setPosition({0, 0, 0});
  frames(2);
  EXPECT_TRUE(effects[1]->activeSelf());
  // Four frames, 0.067 s, have passed since the second pot was moved; with 0.45 s more that makes
  // 0.517 s, just beyond the limit.
  seconds(0.45); // 0.5 s after the second contact
  EXPECT_FALSE(effects[1]->activeSelf());
}

TEST_F(WorldDressing, TouchMarkerFlashesRedForPointEightSeconds) {
  tl::GameObject& marker = scene().CreateObject("Marker");
  auto& r = marker.AddComponent<tl::MeshRenderer>(tl::MeshKind::Box, tl::Material::Create(tl::Color{}));
  marker.AddComponent<tl::BoxCollider>().isTrigger = true;
  marker.AddComponent<ObstacleTouchMarker>();
  EXPECT_FALSE(r.enabled());
  tl::GameObject& wall = Touching(scene(), "SideObstacle", {0, 0, 0});
  frames(1);
  wall.transform().setPosition({0, 0, 0});
  frames(2);
  EXPECT_EQ(r.material().color, (tl::Color{1, 0, 0, 1}));
  // With the two frames above this is about 0.88 s after the wall was moved, past the 0.8 s of
  // red.
  seconds(0.85); // still touching
  EXPECT_EQ(r.material().color, (tl::Color{1, 1, 1, 1}));
}

TEST_F(WorldDressing, SideSensorCountsEitherRay) {
  tl::GameObject& s = scene().CreateObject("Sensor");
  auto& sensor = s.AddComponent<ObstacleSideSensor>();
  // The rays start at position plus and minus this offset, at z 2 and z -2; the wall at z -2 is on
  // the second line and 4 units off the first.
  sensor.charPositionOffset = {0, 0, 2};
  tl::GameObject& wall = scene().CreateObject("Wall");
  wall.setTag("Obstacle");
  wall.transform().setPosition({4, 0, -2}); // only the second ray (position - offset) meets it
  wall.AddComponent<tl::BoxCollider>();
  frames(1);
  EXPECT_TRUE(sensor.CheckRightSide());
  EXPECT_FALSE(sensor.firstHit);
  EXPECT_TRUE(sensor.SecondHIt);
  EXPECT_FALSE(sensor.CheckLeftSide());
}

// The course's obstacles are triggers: the sensor must see them, and not itself.
TEST_F(WorldDressing, SideSensorSeesTriggerObstaclesButNotItself) {
  tl::GameObject& s = scene().CreateObject("Sensor");
  s.setTag("ObstacleProbe");
  // Three wide, so the rays start inside the sensor's own box; the right-hand check below would
  // report a hit if that box counted.
  s.AddComponent<tl::BoxCollider>().size = {3, 1, 1};
  auto& sensor = s.AddComponent<ObstacleSideSensor>();
  tl::GameObject& wall = scene().CreateObject("Wall");
  wall.setTag("Obstacle");
  wall.transform().setPosition({-5, 0, 0});
  wall.AddComponent<tl::BoxCollider>().isTrigger = true;
  frames(1);
  EXPECT_TRUE(sensor.CheckLeftSide());
  EXPECT_TRUE(sensor.firstHit && sensor.SecondHIt);
  EXPECT_FALSE(sensor.CheckRightSide());
}

// Their end is due whatever happens to the object meanwhile, as a timed destruction is.
TEST_F(WorldDressing, DelayedDestructionsComeAlsoToSwitchedOffObjects) {
  struct Case {
    const char* what;
    double due;
    void (*add)(tl::GameObject&);
  };
  const Case cases[] = {
      {"DestroyAfterDelay", 3.0, [](tl::GameObject& o) { o.AddComponent<DestroyAfterDelay>(); }},
      {"ShurikenProjectile", 2.0, [](tl::GameObject& o) { o.AddComponent<ShurikenProjectile>(); }},
  };
  for (const Case& k : cases) {
    tl::GameObject& o = scene().CreateObject(k.what);
    k.add(o);
    tl::Handle<tl::GameObject> h(o);
    frames(1);
    o.SetActive(false);
    // Looks about 0.2 s before the due time and 0.1 s after it: for 3.0 s that is near 2.8 s and
    // 3.1 s.
    seconds(k.due - 0.2);
    EXPECT_TRUE(h) << k.what;
    seconds(0.3);
    EXPECT_FALSE(h) << k.what;
  }
}

TEST_F(WorldDressing, DestroyAfterDelayAndTheEventReceivers) {
  tl::GameObject& o = scene().CreateObject("Spark");
  o.AddComponent<DestroyAfterDelay>();
  tl::Handle<tl::GameObject> h(o);
  seconds(2.9);
  EXPECT_TRUE(h);
  seconds(0.2);
  EXPECT_FALSE(h);

  tl::GameObject& a = scene().CreateObject("Animated");
  a.AddComponent<DeactivateOnEvent>();
  a.AddComponent<BendExitReceiver>();
  {
    // The bend's exit event needs a receiver: without one it is logged as unanswered.
    tl::LogCapture log;
    a.SendMessage("playerisNowOutOfBendDown");
    EXPECT_EQ(log.count(tl::LogLevel::Error), 0);
    // The same message to an object without the receiver must be logged once, as error or warning;
    // this shows that the silence above is due to the receiver.
    scene().CreateObject("Bare").SendMessage("playerisNowOutOfBendDown");
    EXPECT_EQ(log.count(tl::LogLevel::Error) + log.count(tl::LogLevel::Warning), 1) << "the control case";
  }
  EXPECT_TRUE(a.activeSelf());
  a.SendMessage("SetDeactive");
  EXPECT_FALSE(a.activeSelf());
}

} // namespace

#include "data/MainData.h"
#include "play/PostEffectOptionOnStart.h"
#include "play/StageBackgroundEffect.h"

namespace {
class StageLook : public testing_support::RuntimeTest {
protected:
  void SetUp() override {
    RuntimeTest::SetUp();
    emptyScene();
  }
};

TEST_F(StageLook, BackgroundTakesTheStagesFogAndItsTwoTriggers) {
  PlayerSelection::PlayerIndex = 7;
  auto controller = std::make_shared<tl::AnimatorController>();
  // Both triggers exist for all ten stages, so the component has to pick the pair of stage 7.
  for (int s = 0; s < 10; ++s) {
    controller->AddTrigger("Move0" + std::to_string(s));
    controller->AddTrigger("Refeat0" + std::to_string(s));
  }
  tl::GameObject& bg = scene().CreateObject("Background");
  auto& anim = bg.AddComponent<tl::Animator>();
  anim.controller = controller;
  auto& effect = bg.AddComponent<StageBackgroundEffect>();
  for (int s = 0; s < 10; ++s)
    effect.fogColor.push_back(tl::Color{static_cast<float>(s) / 10.0f, 0, 0, 1});
  effect.backEffectAnim = tl::Handle<tl::Animator>(anim);
  frames(1);
  EXPECT_FLOAT_EQ(tl::RenderSettings::fogColor().r, 0.7f);
  EXPECT_TRUE(anim.GetBool("Move07"));
  EXPECT_TRUE(anim.GetBool("Refeat07"));
  EXPECT_FALSE(anim.GetBool("Move06"));
}

TEST_F(StageLook, StoredGraphicsSwitchDecidesTheBloom) {
  struct Case {
    int stored;
    bool before;
    bool after;
  };
  // 0 must turn a disabled bloom on and 1 an enabled one off; 2 is tried from both states because
  // it must change neither.
  for (const Case k :
       {Case{0, false, true}, Case{1, true, false}, Case{2, true, true}, Case{2, false, false}}) {
    MainData::graphicOnOff(k.stored);
    tl::GameObject& cam = scene().CreateObject("Camera");
    auto& bloom = cam.AddComponent<tl::Bloom>();
    bloom.overRide = true; // the test screen is small; keep the size rule out of it
    bloom.setEnabled(k.before);
    auto& options = scene().CreateObject("Options").AddComponent<OptionMenu>();
    options.postProcess = tl::Handle<tl::Bloom>(bloom);
    // The menu is linked before the first frame runs, since the component applies the stored
    // switch as it starts.
    scene().CreateObject("Dressing").AddComponent<PostEffectOptionOnStart>().optionMenu =
        tl::Handle<OptionMenu>(options);
    frames(1);
    EXPECT_EQ(bloom.enabled(), k.after) << "stored " << k.stored;
  }
}
} // namespace
