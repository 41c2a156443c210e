#include "platform/Scene.h"

namespace scenes {

// The start-up scene: for now only its camera stand-in; the loader joins it later.
void BuildStartupScene(tl::Scene& scene) { scene.CreateObject("Main Camera").setTag("MainCamera"); }

} // namespace scenes
