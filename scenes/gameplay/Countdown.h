#pragma once
// The start countdown of the play scene: "3", "2", "1", "GO" on a card in front of the
// camera, one a second. It starts a run when it ends, so it stays off while the run
// controller and the tutorial start the run.
#include <array>
#include <memory>

namespace tl {
class GameObject;
class Scene;
class Texture;
} // namespace tl
class StartCountdown;

namespace scenes {

std::array<std::shared_ptr<tl::Texture>, 4> CountdownTextures();
// The countdown rides on the camera (not its rig), square to its view.
StartCountdown& BuildStartCountdown(tl::Scene& scene, tl::GameObject& camera, tl::GameObject& hud);

} // namespace scenes
