/*
 * Checks small scene components, each in an otherwise empty scene: a panel fade, a mover, a debug
 * ray, an angle readout and an animator trigger. The tests build the objects by hand, set the
 * public fields, step the runtime by frames or seconds, and read the result from the object, the
 * log or the drawn lines. Order matters where a component acts on being shown: its object is made
 * inactive first and activated once everything is wired.
 */
#include <gtest/gtest.h>

#include "platform/core/Debug.h"
#include "platform/core/Log.h"
#include "platform/physics/Physics.h"
#include "platform/ui/Ui.h"
#include "screens/DebugRayGizmo.h"
#include "screens/MoveToTarget.h"
#include "screens/PanelFadeIn.h"
#include "support/Harness.h"
#include "tools/AngleReadout.h"

namespace {

class SceneMovers : public testing_support::RuntimeTest {
protected:
  void SetUp() override {
    RuntimeTest::SetUp();
    emptyScene();
  }
};

// The panel is hidden before its children and PanelFadeIn are added, so the first fade starts
// inside the loop and finds them all.
TEST_F(SceneMovers, PanelFadesInAtEveryShowingAlsoDuringAPause) {
  tl::GameObject& panel = scene().CreateObject("Panel");
  panel.SetActive(false);
  tl::GameObject& bg = scene().CreateObject("Background", &panel);
  auto& image = bg.AddComponent<tl::Image>();
  tl::GameObject& label = scene().CreateObject("Title", &panel);
  auto& text = label.AddComponent<tl::Text>();
  panel.AddComponent<PanelFadeIn>();

  // The second showing begins with the image at full alpha from the first, so the low value after
  // one frame proves that the fade starts over.
  for (int showing = 0; showing < 2; ++showing) {
    if (showing == 1) tl::Time::setTimeScale(0); // paused: real time still runs the fade
    tl::LogCapture log;
    panel.SetActive(true);
    frames(1);
    EXPECT_LT(image.fadeAlpha(), 0.05f) << "showing " << showing;
    EXPECT_FLOAT_EQ(text.fadeAlpha(), 1.0f);
    // The child that has a Text but no Image is not faded; it keeps alpha 1 and its name appears
    // in the log.
    EXPECT_TRUE(log.contains("Title"));
    // The fade takes about 4 s: half the alpha after 2 s, all of it after 4.1 s.
    seconds(2);
    EXPECT_NEAR(image.fadeAlpha(), 0.5f, 0.05f);
    seconds(2.1);
    EXPECT_FLOAT_EQ(image.fadeAlpha(), 1.0f);
    panel.SetActive(false);
  }
}

struct MoveCase {
  float speed;
  float secondsToArrive; // < 0: never
};

// Covering 5 units at speed 10 takes 0.5 s, so the mover is still enabled at 0.45 s and done at
// 0.55 s. At speed 0 it never arrives and must stay enabled at its start.
TEST_F(SceneMovers, MoverArrivesExactlyAndSwitchesItselfOff) {
  for (const MoveCase k : {MoveCase{10, 0.5f}, MoveCase{0, -1}}) {
    tl::GameObject& o = scene().CreateObject("Mover");
    auto& m = o.AddComponent<MoveToTarget>();
    m.targetPosition = {0, 0, 5};
    m.speed = k.speed;
    frames(1); // Start
    seconds(0.45);
    EXPECT_TRUE(m.enabled());
    seconds(0.1);
    if (k.secondsToArrive > 0) {
      // Exact equality is meant: the last step lands on the target and does not run past it.
      EXPECT_EQ(o.transform().localPosition(), tl::Vec3(0, 0, 5));
      EXPECT_FALSE(m.enabled());
    } else {
      EXPECT_EQ(o.transform().localPosition(), tl::Vec3(0, 0, 0));
      EXPECT_TRUE(m.enabled());
    }
  }
}

TEST_F(SceneMovers, MoverHoldsStillWhileTimeIsStopped) {
  tl::GameObject& o = scene().CreateObject("Mover");
  auto& m = o.AddComponent<MoveToTarget>();
  m.targetPosition = {0, 0, 5};
  m.speed = 10;
  frames(1);
  // Read after the first frame, which may already have moved the object, and not assumed to be the
  // origin.
  const tl::Vec3 before = o.transform().localPosition();
  tl::Time::setTimeScale(0);
  seconds(1);
  EXPECT_EQ(o.transform().localPosition(), before);
  EXPECT_TRUE(m.enabled());
}

TEST_F(SceneMovers, DebugRayDrawsASecondLineOnlyOnAHit) {
  tl::GameObject& gizmo = scene().CreateObject("Gizmo");
  gizmo.AddComponent<DebugRayGizmo>();
  frames(1);
  const auto lines = [&] { return runtime->Module<tl::DebugLines>().lines().size(); };
  frames(1);
  // The count with nothing in the ray's way is the baseline. One more line after the wall stands
  // at x = 10 also shows that lines do not pile up from frame to frame.
  const std::size_t missLines = lines();
  tl::GameObject& wall = scene().CreateObject("Wall");
  wall.transform().setPosition({10, 0, 0});
  wall.AddComponent<tl::BoxCollider>();
  frames(1);
  EXPECT_EQ(lines(), missLines + 1);
}

// With both x positions at 1 the expected angle is 45 degrees, as in a right triangle with legs 1
// and 1, written without decimals.
TEST_F(SceneMovers, AngleReadoutWritesTheAngleOfTheTwoXPositions) {
  tl::GameObject& a = scene().CreateObject("A");
  a.transform().setPosition({1, 0, 0});
  tl::GameObject& b = scene().CreateObject("B");
  b.transform().setPosition({1, 0, 0});
  tl::GameObject& label = scene().CreateObject("Label");
  auto& text = label.AddComponent<tl::Text>();
  auto& r = scene().CreateObject("Readout").AddComponent<AngleReadout>();
  // The first frame runs with no handle set; the readout must get through it and leave the text
  // empty.
  frames(1); // nothing set: nothing written
  EXPECT_EQ(text.text(), "");
  r.angleTxt = tl::Handle<tl::Text>(text);
  r.start = tl::Handle<tl::GameObject>(a);
  r.end = tl::Handle<tl::GameObject>(b);
  frames(1);
  EXPECT_EQ(text.text(), "45");
}

} // namespace

#include "screens/RotationAppearTrigger.h"

namespace {
class AppearTrigger : public testing_support::RuntimeTest {};

TEST_F(AppearTrigger, EveryShowingTurnsAgain) {
  emptyScene();
  auto controller = std::make_shared<tl::AnimatorController>();
  controller->AddTrigger("RotationAppear");
  tl::GameObject& card = scene().CreateObject("Card");
  auto& animator = card.AddComponent<tl::Animator>();
  animator.controller = controller;
  tl::GameObject& title = scene().CreateObject("Title");
  // Inactive while the component is added, so that rotationAnim is already set when the first
  // showing fires the trigger.
  title.SetActive(false);
  title.AddComponent<RotationAppearTrigger>().rotationAnim = tl::Handle<tl::Animator>(animator);
  title.SetActive(true);
  EXPECT_TRUE(animator.GetBool("RotationAppear"));
  // Clears the pending trigger; without this the last check would pass on the first showing's
  // leftover.
  animator.ResetTrigger("RotationAppear");
  title.SetActive(false);
  title.SetActive(true);
  EXPECT_TRUE(animator.GetBool("RotationAppear"));
}
} // namespace
