#pragma once
// The course side of the play scene "gameplay": the course tables, the pooled course
// groups with their pieces, the spawner and the checkpoint counter carried by the player,
// and the run controller with the ground it lays. The gameplay scene builder calls these.
namespace tl {
class Scene;
}
class GameController;
class ObstacleGenerator;
class PlayerController;

namespace scenes {

// How many course groups the spawner cycles through.
inline constexpr int kCourseGroupCount = 8;

// The course tables, the pool of course groups and the piece materials; the spawner and
// the checkpoint counter ride on the player. Sets the player's spawner reference.
ObstacleGenerator& BuildCourse(tl::Scene& scene, PlayerController& player);

// More course groups built as the pool's are and left switched off, never placed: the
// benchmarks load a stage with ten times the pool to show what is off costs nothing.
// Call it on a loaded gameplay scene.
void BuildIdleCourseGroups(tl::Scene& scene, int count);

// The run controller, tagged "GameController", with the starting road and the pool of
// ground pieces it places ahead of the player. Sets the player's run-controller reference.
GameController& BuildGround(tl::Scene& scene, PlayerController& player, ObstacleGenerator& spawner);

} // namespace scenes
