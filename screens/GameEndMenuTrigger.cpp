#include "screens/GameEndMenuTrigger.h"

#include "screens/IngameUIControl.h"

TL_OPS_BEGIN(GameEndMenuTrigger, tl::Component)
TL_OP(IngameUIScriptShowGameEndMenu)
TL_OPS_END()

void GameEndMenuTrigger::IngameUIScriptShowGameEndMenu() {
  if (IngameUIControl* ui = IngameUIControl::Static.get()) ui->ShowGameEndMenu();
}
