#include "screens/GameEndMenu.h"

#include "platform/StaticReset.h"

TL_STATIC_RESET(GameEndMenu) { GameEndMenu::isOverGenerate = false; }
