// The run controller's ground: pieces placed ahead of the cube by the placement rule, and
// retired behind it, through the real "gameplay" scene.
#include <vector>

#include "platform/core/StaticReset.h"
#include "play/GameController.h"
#include "play/GameplayFixture.h"
#include "play/GroundDestroyer.h"
#include "play/ObstacleGenerator.h"
#include "support/Harness.h"

using namespace tl;

namespace {

class GroundTest : public GameplayTest {
protected:
  void loadRun(int stage = 0) {
    loadGameplay(stage);
    run = runtime->FindObjectOfType<GameController>();
    ASSERT_NE(run, nullptr);
    ui->isGameEnd = true; // the cube runs through the course untouched
  }
  float pz() const { return player->transform().position().z; }
  std::vector<bool> shown() const {
    std::vector<bool> out;
    for (const auto& piece : run->World1)
      out.push_back(piece->activeSelf());
    return out;
  }
  GameController* run = nullptr;
};

// A piece goes to the next slot once the cube has run more than 20 units since the last
// placement while the last piece is less than 70 ahead, and at no other time; a piece is
// retired only once the cube is more than 20 beyond it. The road never ends under the cube.
TEST_F(GroundTest, PlacesEachSlotByTheRuleAndRetiresPiecesBehind) {
  loadRun();
  ASSERT_GE(run->World1.size(), 2u);
  float lastPlacedAt = pz();
  float lastSlot = 0.0f;
  int placements = 0;
  std::vector<bool> before = shown();
  float zBefore = pz();
  for (int f = 0; f < 60 * 40; ++f) {
    frames(1);
    const float z = pz();
    const std::vector<bool> now = shown();
    for (std::size_t i = 0; i < now.size(); ++i) {
      const float pieceZ = run->World1[i]->transform().position().z;
      if (now[i] && !before[i]) {
        ++placements;
        EXPECT_FLOAT_EQ(pieceZ, 30.0f * static_cast<float>(5 + placements - 1)) << "placement " << placements;
        EXPECT_GT(z - lastPlacedAt, 20.0f);
        EXPECT_LT(lastSlot - z, 70.0f);
        // ... and not a frame late: one frame earlier the rule did not hold yet.
        EXPECT_TRUE(zBefore - lastPlacedAt <= 20.0f || lastSlot - zBefore >= 70.0f)
            << "placement " << placements;
        lastPlacedAt = z;
        lastSlot = pieceZ;
      }
      if (!now[i] && before[i]) {
        EXPECT_GT(PlayerController::thisPosition.z, pieceZ + 20.0f);
      }
    }
    EXPECT_NEAR(player->transform().position().y, 0.5f, 0.01f) << "frame " << f << ", z " << z;
    before = now;
    zBefore = z;
  }
  EXPECT_GT(placements, 20);
  // The draw never takes the last piece of the list.
  EXPECT_FALSE(run->World1.back()->activeSelf());
}

TEST_F(GroundTest, NoPieceAfterTheRunEndsUntilAContinue) {
  loadRun();
  seconds(3.0);
  const int slot = run->newWay_Index;
  run->ONGameEnd();
  seconds(3.0); // the cube keeps running, over the road's end
  EXPECT_EQ(run->newWay_Index, slot);
  run->ON_GAME_Start_Continue();
  frames(2);
  EXPECT_EQ(run->newWay_Index, slot + 1);
}

// With every drawable piece in use the draw would never end; the placement waits instead
// and happens at the first step after a piece comes free.
TEST_F(GroundTest, WithNoFreePieceThePlacementWaitsForOne) {
  loadRun();
  for (const auto& piece : run->World1)
    piece->SetActive(true);
  seconds(2.0);
  EXPECT_GT(pz(), 20.0f);
  EXPECT_EQ(run->newWay_Index, 5); // the first slot after the starting stretch
  EXPECT_EQ(run->lastPlayerPosition, 0.0f);

  run->World1[4]->SetActive(false);
  frames(1);
  EXPECT_TRUE(run->World1[4]->activeSelf());
  EXPECT_FLOAT_EQ(run->World1[4]->transform().position().z, 150.0f);
  EXPECT_EQ(run->selectedGroundIndex, 4);
  EXPECT_EQ(run->newWay_Index, 6);
  EXPECT_GT(run->lastPlayerPosition, 20.0f);
}

class GroundDestroyerTest : public testing_support::RuntimeTest {};

TEST_F(GroundDestroyerTest, RetiresAPlacedPieceMoreThanTwentyBehindThePlayer) {
  emptyScene();
  GameObject& piece = scene().CreateObject("Piece");
  piece.transform().setLocalPosition(Vec3(0.0f, 0.0f, 100.0f));
  auto& d = piece.AddComponent<GroundDestroyer>();
  frames(1);
  struct Case {
    float playerZ;
    bool placed;
    bool staysOn;
  };
  for (const Case c : {Case{120.0f, true, true}, Case{120.5f, false, true}, Case{120.5f, true, false}}) {
    piece.SetActive(true);
    d.canBeDestroyed = c.placed;
    PlayerController::thisPosition = Vec3(0.0f, 0.5f, c.playerZ);
    d.CheckStatus();
    EXPECT_EQ(piece.activeSelf(), c.staysOn) << c.playerZ << (c.placed ? " placed" : " from the scene");
    if (!c.staysOn) {
      EXPECT_FALSE(d.canBeDestroyed);
    }
  }
}

TEST_F(GroundDestroyerTest, ChecksEverySecondFromTwoSecondsOn) {
  emptyScene();
  GameObject& piece = scene().CreateObject("Piece");
  auto& d = piece.AddComponent<GroundDestroyer>();
  d.canBeDestroyed = true;
  PlayerController::thisPosition = Vec3(0.0f, 0.0f, 50.0f);
  seconds(1.9);
  EXPECT_TRUE(piece.activeSelf());
  seconds(0.2);
  EXPECT_FALSE(piece.activeSelf());
}

} // namespace
