#include "screens/PlayerSelection.h"

#include "platform/StaticReset.h"

TL_STATIC_RESET(PlayerSelection) { PlayerSelection::PlayerIndex = 0; }
