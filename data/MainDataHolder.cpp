/*
 * Resolves the one registered holder on demand, by handle, then by scene search, then by creation,
 * while Awake settles which holder keeps the place.
 */
#include "data/MainDataHolder.h"

#include "platform/core/Runtime.h"
#include "platform/core/StaticReset.h"

using namespace tl;

void ResetMainDataHolderStatics() { MainDataHolder::instance = nullptr; }

TL_STATIC_RESET(MainDataHolder) { ResetMainDataHolderStatics(); }

MainDataHolder& MainDataHolder::Instance() {
  if (MainDataHolder* registered = instance.get()) return *registered;
  if (MainDataHolder* found = FindObjectOfType<MainDataHolder>()) {
    // Storing the find spares the next call the search, even if its Awake has not run yet.
    instance = found;
    return *found;
  }
  // The new holder registers itself as it wakes.
  MainDataHolder& made = CreateObject("MainData").AddComponent<MainDataHolder>();
  instance = made;
  return made;
}

void MainDataHolder::Awake() {
  if (MainDataHolder* kept = instance.get(); kept && kept != this) {
    Destroy(gameObject());
    return;
  }
  instance = this;
  DontDestroyOnLoad(gameObject());
}
