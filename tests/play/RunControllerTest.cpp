// The run controller's own steps: who starts the run, the graphics switch, and the
// operations that scene events call by name.
#include "platform/render/Render.h"
#include "platform/services/Settings.h"
#include "play/GameController.h"
#include "play/GameplayFixture.h"
#include "play/ObstacleGenerator.h"
#include "support/Harness.h"

using namespace tl;

namespace {

class RunControllerTest : public GameplayTest {};

TEST_F(RunControllerTest, APlayedTutorialStartsTheRunAtOnceAPendingOneHoldsIt) {
  struct Case {
    // Anything above zero counts as a played tutorial; zero and negative values leave it pending.
    int storedTutorials;
    bool startsAtOnce;
  };
  for (const Case k : {Case{0, false}, Case{-3, false}, Case{1, true}, Case{5, true}}) {
    // Written before the load because the start depends on it. Each pass loads the scene anew, and
    // the spawner's count must begin at zero again for the last case to read 1.
    runtime->settings().SetInt("tutorials", k.storedTutorials);
    loadGameplay(0);
    auto* run = runtime->FindObjectOfType<GameController>();
    ASSERT_NE(run, nullptr);
    // The first step comes at about 1.92 s and the next about 0.96 s later, at 2.88 s. At 2.5 s
    // one chain has therefore placed exactly one group, while a second chain would show as 2.
    seconds(2.5);
    EXPECT_EQ(run->runStarted(), k.startsAtOnce) << k.storedTutorials;
    // One spawn chain only; none while the first-run tutorial teaches.
    EXPECT_EQ(ObstacleGenerator::ObjCount, k.startsAtOnce ? 1 : 0) << k.storedTutorials;
    EXPECT_EQ(runtime->settings().GetInt("tutorials", 0), k.storedTutorials) << "counted when it ends";
  }
}

TEST_F(RunControllerTest, SceneEventsReachItsOperationsByName) {
  loadGameplay(0);
  auto* run = runtime->FindObjectOfType<GameController>();
  ASSERT_NE(run, nullptr);
  // Operations are named by text that the compiler can't check, so a renamed one shows up here as
  // a failed call.
  ASSERT_TRUE(run->CallOp("ClickSplitBtn"));
  EXPECT_TRUE(PlayerController::iscubeThirdEnable);
  run->potHitEffect.front()->SetActive(true);
  ASSERT_TRUE(run->CallOp("DeActiveHitEffect"));
  EXPECT_FALSE(run->potHitEffect.front()->activeSelf());
  // Must be set beforehand, or the empty handle below would prove nothing.
  ASSERT_TRUE(run->StartingWorldGroup);
  ASSERT_TRUE(run->CallOp("DestroyStartingWorld"));
  EXPECT_FALSE(run->StartingWorldGroup);
}

struct SwitchCase {
  const char* name;
  int stored;
  bool bloomBefore; // as the scene set the pass
  bool bloomAfter;
};

class GraphicsSwitchTest : public testing_support::RuntimeTest,
                           public ::testing::WithParamInterface<SwitchCase> {};

// 0 switches the post-processing pass on, 1 off, anything else leaves it as the scene set it.
TEST_P(GraphicsSwitchTest, AppliesTheStoredSwitchWhenEnabled) {
  const SwitchCase& c = GetParam();
  emptyScene();
  runtime->settings().SetInt("graphicOnOff", c.stored);
  GameObject& camera = scene().CreateObject("Camera");
  auto& bloom = camera.AddComponent<Bloom>();
  bloom.overRide = true;
  bloom.setEnabled(c.bloomBefore);
  GameObject& obj = scene().CreateObject("GameController");
  // The object stays inactive until the pass is assigned. Otherwise the component would be enabled
  // while it is added, before it has a pass to switch.
  obj.SetActive(false);
  auto& run = obj.AddComponent<GameController>();
  run.postProcessing = bloom;
  obj.SetActive(true);
  // No frame runs in between, so the switch must take effect during the activation itself.
  EXPECT_EQ(bloom.enabled(), c.bloomAfter);
}

INSTANTIATE_TEST_SUITE_P(Values, GraphicsSwitchTest,
                         ::testing::Values(SwitchCase{"OnSwitchesItOn", 0, false, true},
                                           SwitchCase{"OffSwitchesItOff", 1, true, false},
                                           SwitchCase{"UnknownLeavesItOff", 2, false, false},
                                           SwitchCase{"UnknownLeavesItOn", 2, true, true}),
                         [](const auto& testCase) { return std::string(testCase.param.name); });

} // namespace
