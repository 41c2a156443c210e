// Piece materials by stage: every pot the first pot material, every obstacle its stage's.
#include <memory>

#include "platform/render/Render.h"
#include "play/StageCubeMaterials.h"
#include "screens/PlayerSelection.h"
#include "support/CaseName.h"
#include "support/Harness.h"

using namespace tl;

namespace {

class StageCubeMaterialsTest : public testing_support::RuntimeTest,
                               public ::testing::WithParamInterface<int> {};

TEST_P(StageCubeMaterialsTest, GivesThePiecesTheirLooksWhenTheSceneStarts) {
  const int stage = GetParam();
  emptyScene();
  // The stage is chosen before the first frame, when the component reads it and hands out the
  // materials.
  PlayerSelection::PlayerIndex = stage;
  const auto built = Material::Create(Color::Rgb(1, 2, 3));
  GameObject& pot = scene().CreateObject("Pot");
  auto& potLook = pot.AddComponent<MeshRenderer>(MeshKind::Diamond, built);
  GameObject& wall = scene().CreateObject("Wall");
  auto& wallLook = wall.AddComponent<MeshRenderer>(MeshKind::Box, built);
  auto& looks = scene().CreateObject("Course").AddComponent<StageCubeMaterials>();
  looks.potCubeMeshRenderer = {potLook};
  looks.obstacleCubeMeshRenderer = {wallLook};
  looks.potCubeMeterial = {Material::Create(Color::Rgb(0, 200, 255))};
  // One material per stage, each its own object, so a wrong index shows up: stage 3 expects
  // Rgb(60, 0, 0).
  for (int i = 0; i < kStageCount; ++i)
    looks.obstacleCubeMeterial.push_back(Material::Create(Color::Rgb(20 * i, 0, 0)));
  frames(1);
  // Outside 0..kStageCount - 1 the pieces are expected to keep the material they were built with,
  // pots included, although theirs does not depend on the stage.
  const bool known = stage >= 0 && stage < kStageCount;
  EXPECT_EQ(potLook.sharedMaterial(), known ? looks.potCubeMeterial[0] : built);
  EXPECT_EQ(wallLook.sharedMaterial(),
            known ? looks.obstacleCubeMeterial[static_cast<std::size_t>(stage)] : built);
}

// First, middle and last stage, then one step past each end.
INSTANTIATE_TEST_SUITE_P(Stages, StageCubeMaterialsTest,
                         ::testing::Values(0, 3, kStageCount - 1, kStageCount, -1));

} // namespace
