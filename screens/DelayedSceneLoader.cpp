/*
 * Start queues PlayGame by its registered name, and justOnce makes later calls do nothing.
 */
#include "screens/DelayedSceneLoader.h"

#include "platform/core/Runtime.h"

TL_OPS_BEGIN(DelayedSceneLoader, tl::Component)
TL_OP(PlayGame)
TL_OPS_END()

void DelayedSceneLoader::Start() { Invoke("PlayGame", 0.2f); }

void DelayedSceneLoader::PlayGame() {
  if (!justOnce) tl::SceneManager::LoadSceneAsync(2);
  justOnce = true;
}
