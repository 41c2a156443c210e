#include "screens/GameEndMenu.h"

#include "platform/core/StaticReset.h"

TL_STATIC_RESET(GameEndMenu) { GameEndMenu::isOverGenerate = false; }
