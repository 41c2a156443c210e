#pragma once
// The play scene's screens: the HUD, the pause button and menu, the continue box, the
// stage-clear banner, the reward box and the result panel, on one canvas carrying
// IngameUIControl, with the back key's pause beside it.
namespace tl {
class Scene;
}
class IngameUIControl;
class PlayerController;

namespace scenes {

IngameUIControl& BuildIngameScreens(tl::Scene& scene);
// The references that need the player cube.
void WireIngameScreens(tl::Scene& scene, IngameUIControl& ui, PlayerController& player);

} // namespace scenes
