#pragma once
// The stage-selection screen of the menu. Its selected stage index is read by every
// per-stage record, the course tables and the stage's dressing.
#include "platform/Object.h"

class PlayerSelection : public tl::Component {
public:
  // The selected stage, 0 to 9; kept across scene loads.
  static inline int PlayerIndex = 0;
};
