/*
 * Hands the active scene's own name back to LoadScene when R goes down.
 */
#include "tools/SceneReloadKey.h"

#include "platform/core/Input.h"
#include "platform/core/Runtime.h"

void SceneReloadKey::Update() {
  if (tl::Input::GetKeyDown("R")) tl::SceneManager::LoadScene(tl::SceneManager::activeSceneName());
}
