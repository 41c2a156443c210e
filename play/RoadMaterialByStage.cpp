#include "play/RoadMaterialByStage.h"

#include "screens/PlayerSelection.h"

void RoadMaterialByStage::Start() {
  const int stage = PlayerSelection::PlayerIndex;
  if (stage < 0 || stage >= static_cast<int>(RoadMeterial.size())) return;
  for (std::size_t k = 0; k < plane00.size(); ++k) {
    if (plane00[k]) plane00[k]->sharedMaterial(RoadMeterial[stage]);
    if (k < plane01.size() && plane01[k]) plane01[k]->sharedMaterial(RoadMeterial[stage]);
  }
}
