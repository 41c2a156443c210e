// The course spawner and the checkpoints, driven through the real "gameplay" scene.
#include <vector>

#include "platform/audio/Audio.h"
#include "platform/core/Time.h"
#include "platform/physics/Physics.h"
#include "platform/render/Render.h"
#include "play/GameController.h"
#include "play/GameplayFixture.h"
#include "play/ObjectGroupCreator.h"
#include "play/ObstacleGenerator.h"
#include "play/ObstacleOrderByIndex.h"
#include "play/ObstacleRegistry.h"
#include "play/ProgressCheckCounter.h"
#include "play/SoundManager.h"
#include "play/StageCubeMaterials.h"
#include "screens/GameEndMenu.h"
#include "services/ContinueRewardAd.h"
#include "support/StageBot.h"

using namespace tl;

namespace {

struct Beat {
  int stage;
  double firstDelay;
  double beat;
  int rows;
};

class CourseTest : public GameplayTest {
protected:
  ObstacleGenerator& spawner() { return *ObstacleGenerator::Static; }
  int activeGroups() {
    int n = 0;
    for (const auto& g : spawner().obstaclesGroupPlayerIndex00)
      n += g->activeSelf() ? 1 : 0;
    return n;
  }
  // The cube ignores every contact, so it runs straight through the course.
  void invulnerable() { ui->isGameEnd = true; }
  // Runs frames until the spawner has made another step; false when none came.
  bool nextStep(testing_support::StageBot* bot = nullptr, int maxFrames = 120) {
    const int before = ObstacleGenerator::ObjCount;
    for (int i = 0; i < maxFrames; ++i) {
      if (bot)
        bot->step();
      else
        frames(1);
      if (ObstacleGenerator::ObjCount != before) return true;
    }
    return false;
  }
  // The longest game time one headless frame can take during a run (time scale up to 1.4).
  static constexpr double kFrame = 1.4 / 60.0;
};

class CourseBeatTest : public CourseTest, public ::testing::WithParamInterface<Beat> {};

// Each step places the next row into the next pool group, on the stage's beat, returns the
// group placed five steps before, and from the row count + 4 on ends the stage.
TEST_P(CourseBeatTest, PlacesEveryRowOnTheBeatAndCyclesThePool) {
  const Beat b = GetParam();
  loadGameplay(b.stage);
  invulnerable();
  ASSERT_EQ(ObstacleOrderByIndex::currentInGameProgressLength, b.rows);
  const int pool = static_cast<int>(spawner().obstaclesGroupPlayerIndex00.size());
  ASSERT_GE(pool, 8);

  double previous = 0; // the run starts when the scene loads, at game time 0
  for (int step = 1; step <= b.rows + 6; ++step) {
    ASSERT_TRUE(nextStep()) << "step " << step;
    ASSERT_EQ(ObstacleGenerator::ObjCount, step);
    const double now = Time::timeAsDouble();
    const double expected = step == 1 ? b.firstDelay : b.beat;
    EXPECT_GE(now - previous, expected - 1e-4) << "step " << step;
    EXPECT_LE(now - previous, expected + kFrame) << "step " << step;
    previous = now;

    if (step <= b.rows) {
      const BlockOrder& row =
          ObstacleOrderByIndex::blockOrderByPlayerIndex[static_cast<std::size_t>(step - 1)];
      EXPECT_EQ(ObstacleGenerator::presentBlockOrder, row) << "step " << step;
      EXPECT_TRUE(
          spawner().obstaclesGroupPlayerIndex00[static_cast<std::size_t>((step - 1) % pool)]->activeSelf());
    }
    // The groups of the last five steps that placed a row are out, no others.
    int placedLately = 0;
    for (int m = std::max(1, step - 4); m <= step; ++m)
      placedLately += m <= b.rows ? 1 : 0;
    EXPECT_EQ(activeGroups(), placedLately) << "step " << step;

    const bool ended = step >= b.rows + 4;
    EXPECT_EQ(GameEndMenu::isOverGenerate, ended) << "step " << step;
    if (ended) {
      EXPECT_EQ(player->CurrentState, PlayerState::EndPoint) << "step " << step;
    }
  }
  // Every group was passed once: one checkpoint each.
  EXPECT_EQ(ProgressCheckCounter::progressCount, b.rows);
}

INSTANTIATE_TEST_SUITE_P(Stages, CourseBeatTest,
                         ::testing::Values(Beat{0, 1.92, 0.96, 116}, Beat{3, 1.875, 0.9375, 52},
                                           Beat{8, 1.4, 0.9376, 124}, Beat{9, 1.875, 0.4688, 124}));

TEST_F(CourseTest, DeathClearsThePoolAndAContinueResumesAtTheRowsPassed) {
  loadGameplay(0);
  testing_support::StageBot bot(*runtime);
  while (ProgressCheckCounter::progressCount < 35 && !bot.finished())
    bot.step();
  ASSERT_EQ(ProgressCheckCounter::progressCount, 35);
  // Hands off: the cube runs on in its lane until an obstacle stops it.
  ASSERT_TRUE(runtime->RunUntil([&] { return player->CurrentState != PlayerState::PlayerAlive; }, 60 * 20));
  const int passed = ProgressCheckCounter::progressCount;
  const int placed = ObstacleGenerator::ObjCount;
  ASSERT_GE(placed, passed + 1);
  frames(2);
  EXPECT_EQ(activeGroups(), 0);
  EXPECT_EQ(ObstacleGenerator::ObjCount, placed);
  EXPECT_EQ(ObstacleGenerator::ObjSetActiveNum, 0);
  EXPECT_FALSE(GameController::isStopCreateNewWay);
  // No beat while dead.
  frames(120);
  EXPECT_EQ(ObstacleGenerator::ObjCount, placed);
  ASSERT_TRUE(ui->continueScreen->activeSelf());

  ContinueRewardAd::isOneMoreCheck = true; // as a completed continue video sets it
  ui->OnRespwan();
  const double respawn = Time::timeAsDouble();
  // From here the bot plays on, so the resumed course is run as a player would.
  testing_support::StageBot rest(*runtime);
  for (int i = 0; i < 120 && ObstacleGenerator::ObjCount != passed; ++i)
    rest.step();
  ASSERT_EQ(ObstacleGenerator::ObjCount, passed);
  const double resumed = Time::timeAsDouble();
  EXPECT_NEAR(resumed - respawn, 1.0, kFrame);
  EXPECT_TRUE(GameController::isStopCreateNewWay);

  ASSERT_TRUE(nextStep(&rest));
  EXPECT_NEAR(Time::timeAsDouble() - resumed, ObstacleGenerator::invokeStartTime, kFrame);
  EXPECT_EQ(ObstacleGenerator::presentBlockOrder,
            ObstacleOrderByIndex::blockOrderByPlayerIndex[static_cast<std::size_t>(passed)]);
  EXPECT_TRUE(spawner().obstaclesGroupPlayerIndex00[0]->activeSelf());
  for (int step = 2; step <= 5; ++step)
    ASSERT_TRUE(nextStep(&rest));
  EXPECT_EQ(activeGroups(), 5);
  ASSERT_TRUE(nextStep(&rest));
  EXPECT_FALSE(spawner().obstaclesGroupPlayerIndex00[0]->activeSelf());
  EXPECT_EQ(activeGroups(), 5);

  // The rest of the course is still there to play, and the count covers the whole run.
  const testing_support::StageRun run = rest.run();
  EXPECT_TRUE(run.cleared) << run.line(0);
  EXPECT_EQ(ProgressCheckCounter::progressCount, 116);
}

// A stage index the game does not know plays stage 0's course on stage 0's beat, as the
// course tables fall back to stage 0, rather than a chain with no beat at all.
TEST_F(CourseTest, AnUnknownStagePlaysStageZerosCourseOnItsBeat) {
  loadGameplay(kStageCount);
  invulnerable();
  EXPECT_EQ(ObstacleOrderByIndex::currentInGameProgressLength, 116);
  ASSERT_TRUE(nextStep());
  EXPECT_NEAR(Time::timeAsDouble(), 1.92, kFrame);
  ASSERT_TRUE(nextStep());
  EXPECT_NEAR(ObstacleGenerator::invokeRepeatTime, 0.96f, 1e-6f);
  EXPECT_EQ(activeGroups(), 2);
}

// The tutorial, the start countdown and the run controller may all start the run: the
// first call counts, the others add no second chain.
TEST_F(CourseTest, FurtherRunStartsAddNoSecondChain) {
  loadGameplay(0);
  invulnerable();
  auto* run = runtime->FindObjectOfType<GameController>();
  ASSERT_NE(run, nullptr);
  EXPECT_TRUE(run->runStarted());
  run->ON_GAME_Start();
  seconds(1.0);
  run->ON_GAME_Start();
  seconds(20.0);
  // One chain: a step at 1.92 s and one every 0.96 s after it, game time.
  const int expected = 1 + static_cast<int>((Time::timeAsDouble() - 1.92) / 0.96);
  EXPECT_NEAR(ObstacleGenerator::ObjCount, expected, 1);
}

TEST_F(CourseTest, CheckpointsCountOnlyTheirTagAndEndTheStageAtTheRowCount) {
  loadGameplay(3);
  auto* counter = runtime->FindObjectOfType<ProgressCheckCounter>();
  ASSERT_NE(counter, nullptr);
  auto& group = *spawner().obstaclesGroupPlayerIndex00[0];
  Collider* checkpoint = nullptr;
  Collider* pot = nullptr;
  for (BoxCollider* box : group.GetComponentsInChildren<BoxCollider>(true)) {
    if (box->CompareTag("ProgressCheck")) checkpoint = box;
    if (box->CompareTag("Pots") && !pot) pot = box;
  }
  ASSERT_NE(checkpoint, nullptr);
  ASSERT_NE(pot, nullptr);

  counter->OnTriggerEnter(*pot);
  EXPECT_EQ(ProgressCheckCounter::progressCount, 0);
  ProgressCheckCounter::progressCount = 50;
  counter->OnTriggerEnter(*checkpoint);
  EXPECT_EQ(ProgressCheckCounter::progressCount, 51);
  EXPECT_EQ(player->CurrentState, PlayerState::PlayerAlive);
  counter->OnTriggerEnter(*checkpoint);
  EXPECT_EQ(ProgressCheckCounter::progressCount, 52);
  EXPECT_EQ(player->CurrentState, PlayerState::EndPoint);
  // The spawner has not reached its end step, so the course is not marked as generated.
  EXPECT_FALSE(GameEndMenu::isOverGenerate);
  player->CurrentState = PlayerState::Idle;
  counter->OnTriggerEnter(*checkpoint);
  EXPECT_EQ(player->CurrentState, PlayerState::EndPoint);
}

// Scene data of the pool: every list holds what the placer's tables index, each group
// one checkpoint and an end marker, every pot a trigger tagged "Pots".
TEST_F(CourseTest, EveryPoolGroupHoldsThePiecesThePlacerNeeds) {
  loadGameplay(0);
  ASSERT_EQ(spawner().ObjectgroupCreatorScript.size(), spawner().obstaclesGroupPlayerIndex00.size());
  for (std::size_t i = 0; i < spawner().obstaclesGroupPlayerIndex00.size(); ++i) {
    GameObject& group = *spawner().obstaclesGroupPlayerIndex00[i];
    const ObjectGroupCreator& p = *spawner().ObjectgroupCreatorScript[i];
    EXPECT_EQ(&p.gameObject(), &group);
    EXPECT_GE(p.Ob01aPotDown.size(), 2u);
    EXPECT_GE(p.Ob01aPotDownDouble.size(), p.Ob01aPotDown.size());
    EXPECT_GE(p.Ob01bPotMiddle.size(), 3u);
    EXPECT_GE(p.Ob01bPotMiddleDouble.size(), p.Ob01bPotMiddle.size());
    EXPECT_GE(p.Ob02sObstacleOnly.size(), 7u);
    EXPECT_GE(p.Ob03s.size(), p.Ob02sObstacleOnly.size());
    EXPECT_GE(p.Ob04AddPot.size(), 5u);
    EXPECT_GE(p.Ob04AddPotDouble.size(), p.Ob04AddPot.size());
    EXPECT_GE(p.Ob04AddObstacleOnly.size(), std::max<std::size_t>(8u, p.Ob02sObstacleOnly.size()));
    EXPECT_TRUE(p.End);
    int checkpoints = 0;
    for (BoxCollider* box : group.GetComponentsInChildren<BoxCollider>(true)) {
      EXPECT_TRUE(box->isTrigger) << box->name();
      checkpoints += box->CompareTag("ProgressCheck") ? 1 : 0;
    }
    EXPECT_EQ(checkpoints, 1);
    for (const auto& pot : p.PotChild) {
      EXPECT_EQ(pot->tag(), "Pots");
      EXPECT_NE(pot->GetComponent<BoxCollider>(), nullptr);
    }
    // One pot per pot piece, so a stage's diamonds are exactly its course's count.
    EXPECT_EQ(p.PotChild.size(), p.Ob01aPotDown.size() + p.Ob01aPotDownDouble.size() +
                                     p.Ob01bPotMiddle.size() + p.Ob01bPotMiddleDouble.size() +
                                     p.Ob04AddPot.size() + p.Ob04AddPotDouble.size());
  }
}

TEST_F(CourseTest, ObstaclesTakeTheStageMaterialAndPotsTheFirstPotMaterial) {
  loadGameplay(3);
  auto* looks = runtime->FindObjectOfType<StageCubeMaterials>();
  ASSERT_NE(looks, nullptr);
  ASSERT_EQ(looks->obstacleCubeMeterial.size(), static_cast<std::size_t>(kStageCount));
  ASSERT_FALSE(looks->obstacleCubeMeshRenderer.empty());
  ASSERT_FALSE(looks->potCubeMeshRenderer.empty());
  for (const auto& r : looks->obstacleCubeMeshRenderer)
    EXPECT_EQ(r->sharedMaterial(), looks->obstacleCubeMeterial[3]);
  for (const auto& r : looks->potCubeMeshRenderer)
    EXPECT_EQ(r->sharedMaterial(), looks->potCubeMeterial[0]);
}

TEST_F(CourseTest, SingletonsReadAsNoneOnceTheSceneIsGone) {
  loadGameplay(0);
  EXPECT_TRUE(ObstacleGenerator::Static);
  EXPECT_TRUE(ObstacleRegistry::Static);
  emptyScene("Elsewhere", 7);
  frames(1);
  EXPECT_FALSE(ObstacleGenerator::Static);
  EXPECT_FALSE(ObstacleRegistry::Static);
}

// However often the spawner and the checkpoints set the end state, the stage-clear panel
// and the reward box come once.
TEST_F(CourseTest, TheStageClearSequenceRunsOnceHoweverOftenTheEndIsSet) {
  loadGameplay(3);
  invulnerable();
  ASSERT_TRUE(runtime->RunUntil([] { return PlayerController::isStageClear; }, 60 * 80));
  ASSERT_TRUE(runtime->RunUntil([&] { return ui->randomBoxParent->activeSelf(); }, 120));
  EXPECT_TRUE(ui->stageClearParent->activeSelf());
  ui->stageClearParent->SetActive(false);
  ui->randomBoxParent->SetActive(false);
  const int steps = ObstacleGenerator::ObjCount;
  seconds(8.0); // the spawner's end step and later steps set the end state again
  EXPECT_GE(ObstacleGenerator::ObjCount, std::max(steps + 6, 56 + 1));
  EXPECT_TRUE(GameEndMenu::isOverGenerate);
  EXPECT_FALSE(ui->stageClearParent->activeSelf());
  EXPECT_FALSE(ui->randomBoxParent->activeSelf());
}

} // namespace
