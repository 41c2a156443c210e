#include "tools/SceneReloadKey.h"

#include "platform/Input.h"
#include "platform/Runtime.h"

void SceneReloadKey::Update() {
  if (tl::Input::GetKeyDown("R")) tl::SceneManager::LoadScene(tl::SceneManager::activeSceneName());
}
