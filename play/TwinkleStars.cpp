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
  if (const auto& lit = twinkleStars[static_cast<std::size_t>(i)]) lit->SetActive(true);
  // The dimming does not wrap: after the first pass the first star and the last two stay lit.
  if (i > 2) {
    if (const auto& dimmed = twinkleStars[static_cast<std::size_t>(i - 2)]) dimmed->SetActive(false);
  }
  if (++i >= objLength) i = 0;
}
