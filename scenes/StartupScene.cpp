#include "platform/core/Scene.h"
#include "screens/AppStartLoader.h"
#include "screens/DelayedSceneLoader.h"

namespace scenes {

// Build index 0: the loader that takes the launch time and opens the menu.
void BuildStartupScene(tl::Scene& scene) {
  scene.CreateObject("Main Camera").setTag("MainCamera");
  scene.CreateObject("AppStartLoader").AddComponent<AppStartLoader>();
}

// "IngameLoading": the restart scene between two runs.
void BuildIngameLoadingScene(tl::Scene& scene) {
  scene.CreateObject("Main Camera").setTag("MainCamera");
  scene.CreateObject("DelayedSceneLoader").AddComponent<DelayedSceneLoader>();
}

} // namespace scenes
