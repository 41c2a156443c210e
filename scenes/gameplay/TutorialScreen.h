#pragma once
// The first-run tutorial's interface in the play scene: the step card (the move's name and
// the gesture to make), one animated gesture hint per step, the praise, the closing message
// and the skip popup, on a canvas of its own over the HUD.
namespace tl {
class GameObject;
class Scene;
} // namespace tl
class BackKeyPause;
class GameController;
class InputController;
class PlayerController;
class TutorialController;

namespace scenes {

TutorialController& BuildTutorial(tl::Scene& scene, GameController& run, InputController& input,
                                  PlayerController& player, BackKeyPause* backKeyPause);

} // namespace scenes
