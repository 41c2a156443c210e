// The run starts once per play scene and only after the spawner's setup, in whatever order
// the scene wakes its starters.
#include "platform/core/Time.h"
#include "platform/services/Settings.h"
#include "play/GameController.h"
#include "play/ObjectGroupCreator.h"
#include "play/ObstacleGenerator.h"
#include "play/ObstacleOrderByIndex.h"
#include "screens/PlayerSelection.h"
#include "support/Harness.h"

using namespace tl;

namespace {

// Stands in for the tutorial or the start countdown: it starts the run when it wakes.
class EarlyStarter : public Component {
public:
  Handle<GameController> run;
  void Awake() override { run->ON_GAME_Start(); }
};

class RunStartTest : public testing_support::RuntimeTest {
protected:
  // Starters first, spawner last: both start calls come before the spawner's setup.
  void build(Scene& scene) {
    GameObject& runObj = scene.CreateObject("GameController");
    auto& run = runObj.AddComponent<GameController>();
    scene.CreateObject("Tutorial").AddComponent<EarlyStarter>().run = run;
    GameObject& spawnerObj = scene.CreateObject("ObstacleGenerator");
    auto& tables = spawnerObj.AddComponent<ObstacleOrderByIndex>();
    auto& spawner = spawnerObj.AddComponent<ObstacleGenerator>();
    spawner.obstacleOrderByIndexScript = tables;
    for (int i = 0; i < 6; ++i) {
      GameObject& group = scene.CreateObject("Group" + std::to_string(i));
      spawner.ObjectgroupCreatorScript.push_back(group.AddComponent<ObjectGroupCreator>());
      spawner.obstaclesGroupPlayerIndex00.push_back(group);
      group.SetActive(false);
    }
    run.obstacleGen = spawner;
  }
};

TEST_F(RunStartTest, StartsBeforeTheSpawnersSetupWaitForItAndCountOnce) {
  runtime->settings().SetInt("tutorials", 1);
  PlayerSelection::PlayerIndex = 0;
  runtime->RegisterScene(5, "Order", [this](Scene& s) { build(s); });
  ASSERT_TRUE(runtime->LoadScene("Order"));
  ASSERT_TRUE(runtime->RunUntil([] { return ObstacleGenerator::ObjCount > 0; }, 60 * 5));
  // The stage's first delay, not the zero beat left from before the setup.
  EXPECT_NEAR(Time::timeAsDouble(), 1.92, 1.0 / 60.0);
  seconds(9.6);
  // One chain: ten beats later, ten more steps.
  EXPECT_NEAR(ObstacleGenerator::ObjCount, 11, 1);
}

} // namespace
