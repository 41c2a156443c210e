/*
 * Hides every listed object on enable, then switches on randomly drawn ones in Start.
 */
#include "play/RandomObjectEnabler.h"

#include "platform/services/Random.h"

void RandomObjectEnabler::OnEnable() {
  for (auto& o : objects)
    if (o) o->SetActive(false);
}

void RandomObjectEnabler::Start() {
  if (objects.empty()) return;
  // The number is an upper limit: draws of 4, 1 and 4 show two objects.
  for (int n = 0; n < NumOfEnableObjs; ++n) {
    auto& o = objects[static_cast<std::size_t>(tl::Random::Range(0, static_cast<int>(objects.size())))];
    if (o) o->SetActive(true);
  }
}
