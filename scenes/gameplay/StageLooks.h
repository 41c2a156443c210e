#pragma once
// The look of each stage in the play scene "gameplay": the colours of the cube,
// road, pieces and fog, and the backdrop the camera rig carries (sky, orb, stars,
// decorations, the turn and bend of the world, the pot-hit bursts and the bloom switch).
#include <array>
#include <memory>

#include "data/StageTable.h"

namespace tl {
class Material;
class Scene;
} // namespace tl
class GameController;
class ObstacleGenerator;
class PlayerCamera;
class PlayerController;

namespace scenes {

// Each stage's look is its row's (data/StageTable.h).
using StageLook = ::StageLook;

// An index that names no stage reads as the first stage, as the course does.
const StageLook& StageLookOf(int stage);

// The player cube's material for every stage (the player picks its stage's entry).
std::array<std::shared_ptr<tl::Material>, kStageCount> StageCubeLooks();

// Dresses the scene for the selected stage; adds no collider. Call after the course and
// the ground are built.
void BuildStageDressing(tl::Scene& scene, PlayerController& player, PlayerCamera& camera,
                        ObstacleGenerator& spawner, GameController& run);

} // namespace scenes
