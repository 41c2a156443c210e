#include "platform/core/Scene.h"
#include "platform/render/Render.h"
#include "platform/ui/Ui.h"
#include "scenes/GameAudio.h"
#include "scenes/UiKit.h"
#include "screens/AppStartLoader.h"
#include "screens/DelayedSceneLoader.h"

namespace scenes {

// Build index 0: the loader that takes the launch time and opens the menu. While it waits
// (up to three seconds offline) the player sees the game's title on the menu's backdrop,
// where the menu's own title will stand, not a black window, and the game's music is made
// meanwhile.
void BuildStartupScene(tl::Scene& scene) {
  tl::GameObject& cameraObject = scene.CreateObject("Main Camera");
  cameraObject.setTag("MainCamera");
  cameraObject.AddComponent<tl::Camera>().backgroundColor = palette::kBackdrop;
  UiKit ui(scene);
  tl::GameObject& canvas = ui.Canvas("StartupCanvas");
  ui.Label("StartupTitle", canvas, {0.5f, 1.0f}, {0, -300}, {1000, 200}, "TRILANE", 170, palette::kGold,
           tl::TextAnchor::MiddleCenter, true);
  ui.Label("StartupCaption", canvas, {0.5f, 0.0f}, {0, 240}, {1000, 80}, "loading...", 54, palette::kSoft);
  scene.CreateObject("AppStartLoader").AddComponent<AppStartLoader>();
  // The music is made while the title shows, not in the menu's first frame.
  PrepareGameMusic();
}

// "IngameLoading": the restart scene between two runs.
void BuildIngameLoadingScene(tl::Scene& scene) {
  scene.CreateObject("Main Camera").setTag("MainCamera");
  scene.CreateObject("DelayedSceneLoader").AddComponent<DelayedSceneLoader>();
}

} // namespace scenes
