#include "screens/GameEndMenuTrigger.h"

#include "screens/IngameUIControl.h"
#include "services/ContinueRewardAd.h"

TL_OPS_BEGIN(GameEndMenuTrigger, tl::Component)
TL_OP(IngameUIScriptShowGameEndMenu)
TL_OPS_END()

void GameEndMenuTrigger::IngameUIScriptShowGameEndMenu() {
  // While the continue video is on screen the box's end does not close the run.
  if (ContinueRewardAd::isNotCallEndMenu) return;
  if (IngameUIControl* ui = IngameUIControl::Static.get()) ui->ShowGameEndMenu();
}
