#pragma once
// Sits on the continue box's animated object: the box's animation ends by closing the
// continue screen into the result panel, unless the continue ad is on screen.
#include "platform/core/Object.h"

class GameEndMenuTrigger : public tl::Component {
public:
  TL_OPS()

  // Bound to the event at the end of the continue box's animation.
  void IngameUIScriptShowGameEndMenu();
};
