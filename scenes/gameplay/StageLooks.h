#pragma once
// The look of each of the ten stages in the play scene "gameplay": the colours of the cube,
// road, pieces and fog, and the backdrop the camera rig carries (sky, orb, stars,
// decorations, the turn and bend of the world, the pot-hit bursts and the bloom switch).
#include <array>
#include <memory>

#include "platform/core/Math.h"

namespace tl {
class Material;
class Scene;
} // namespace tl
class GameController;
class ObstacleGenerator;
class PlayerCamera;
class PlayerController;

namespace scenes {

struct StageLook {
  const char* theme;
  tl::Color skyTop, horizon, abyss; // the backdrop from its top down; the fog is the horizon
  tl::Color cube;
  tl::Color road, roadTile; // the road's base and the pattern laid over it
  tl::Color obstacle, third, pot;
  tl::Color orb, halo;
  tl::Color star, deco;
  tl::Color ambient, sun;
};

// Any index outside 0..9 reads as stage 0, as the course does.
const StageLook& StageLookOf(int stage);

// The player cube's material for every stage (the player picks its stage's entry).
std::array<std::shared_ptr<tl::Material>, 10> StageCubeLooks();

// Dresses the scene for the selected stage; adds no collider. Call after the course and
// the ground are built.
void BuildStageDressing(tl::Scene& scene, PlayerController& player, PlayerCamera& camera,
                        ObstacleGenerator& spawner, GameController& run);

} // namespace scenes
