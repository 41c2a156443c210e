#pragma once
// The stage picked on the stage-selection screen, for the code that needs only which stage
// it is and not the screen: the stage's records, its course, its look, its music. The
// screen names the same value `PlayerSelection::PlayerIndex`.
#include "data/StageTable.h"

struct SelectedStage {
  // 0 to kStageCount - 1; kept across scene loads.
  static inline int PlayerIndex = 0;

  // The selected stage's row, or none when the index names no stage.
  static const StageRow* Find() { return StageTable::Find(PlayerIndex); }
  // The selected stage's row, or the no-stage row (StageTable::Row).
  static const StageRow& Row() { return StageTable::Row(PlayerIndex); }
};
