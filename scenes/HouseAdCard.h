#pragma once
// The game's own house ad, which the local ad network shows: a card drawn in the first
// stage's colours (sky, orb, the three lanes, an obstacle, diamonds and the cube).
#include <memory>

#include "platform/ui/AdOverlay.h"

namespace tl {
struct UiSprite;
}

namespace scenes {

std::shared_ptr<const tl::UiSprite> HouseAdCardSprite();
tl::HouseAd TrilaneHouseAd();

} // namespace scenes
