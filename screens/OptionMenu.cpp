#include "screens/OptionMenu.h"

#include "data/MainData.h"

TL_OPS_BEGIN(OptionMenu, tl::Component)
TL_OP(EnablePostprocessor)
TL_OPS_END()

void OptionMenu::EnablePostprocessor() {
  if (!postProcess) return;
  const int graphics = MainData::graphicOnOff();
  if (graphics == 0) postProcess->setEnabled(true);
  if (graphics == 1) postProcess->setEnabled(false);
}
