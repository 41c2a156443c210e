#include "scenes/Scenes.h"

#include "platform/Runtime.h"

namespace scenes {

void BuildStartupScene(tl::Scene& scene);

void RegisterAll(tl::Runtime& runtime) {
  runtime.RegisterScene(kStartupBuildIndex, "Startup", BuildStartupScene);
}

} // namespace scenes
