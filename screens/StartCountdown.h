#pragma once
// The four-image countdown before a run ("3", "2", "1", "GO"): each step punches the
// object's scale and shows the next image on its renderer; the step after the last hides
// it and removes the object, whose going shows the HUD and starts the run. The first step
// runs when the scene starts, each later one from an animation event.
#include <array>
#include <memory>

#include "platform/core/Handle.h"
#include "platform/core/Object.h"

class GameController;
namespace tl {
class Texture;
}

class StartCountdown : public tl::Component {
public:
  TL_OPS()

  std::array<std::shared_ptr<tl::Texture>, 4> CountDownTextures{};
  tl::Handle<tl::GameObject> hudParent;
  tl::Handle<GameController> gameControllerScript;
  // The next step.
  int i = 0;

  void Start() override;
  void OnDisable() override;
  // One countdown step.
  void tweenPunch();
  void RemoveCountdown();
};
