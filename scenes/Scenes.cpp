#include "scenes/Scenes.h"

#include "platform/core/Runtime.h"
#include "platform/ui/ServiceScreens.h"
#include "scenes/GameplayScene.h"
#include "scenes/HouseAdCard.h"
#include "scenes/MenuScene.h"

namespace scenes {

void BuildStartupScene(tl::Scene& scene);
void BuildIngameLoadingScene(tl::Scene& scene);

void RegisterAll(tl::Runtime& runtime) {
  runtime.RegisterScene(kStartupBuildIndex, "Startup", BuildStartupScene);
  runtime.RegisterScene(kMainMenuBuildIndex, "MainMenu", BuildMenuScene);
  runtime.RegisterScene(kGameplayBuildIndex, "gameplay", BuildGameplayScene);
  runtime.RegisterScene(kIngameLoadingBuildIndex, "IngameLoading", BuildIngameLoadingScene);
  // The local store's confirm sheet and the game service's screens, over every scene.
  runtime.Module<tl::ServiceScreens>();
  // The local ad network's screen, which advertises the game itself.
  runtime.Module<tl::AdOverlay>().setLook(TrilaneHouseAd());
}

} // namespace scenes
