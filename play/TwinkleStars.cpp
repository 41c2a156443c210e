#include "play/TwinkleStars.h"

using namespace tl;

void TwinkleStars::Start() {
  objLength = static_cast<int>(twinkleStars.size());
  if (objLength == 0) return;
  StartCoroutine(Twinkle(), "Twinkle");
}

Routine TwinkleStars::Twinkle() {
  for (;;) {
    step();
    co_await WaitForSeconds{0.2};
  }
}

void TwinkleStars::step() {
  if (twinkleStars[i]) twinkleStars[i]->SetActive(true);
  // The dimming does not wrap: after the first pass the first star and the last two stay lit.
  if (i > 2 && twinkleStars[i - 2]) twinkleStars[i - 2]->SetActive(false);
  if (++i >= objLength) i = 0;
}
