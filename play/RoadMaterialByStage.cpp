/*
 * Looks up one material by the selected stage and puts it on both road rows in a single pass. A
 * stage number outside the material list leaves the road as it was.
 */
#include "play/RoadMaterialByStage.h"

#include "data/SelectedStage.h"

void RoadMaterialByStage::Start() {
  const int stage = SelectedStage::PlayerIndex;
  if (stage < 0 || stage >= static_cast<int>(RoadMeterial.size())) return;
  const auto& material = RoadMeterial[static_cast<std::size_t>(stage)];
  for (std::size_t k = 0; k < plane00.size(); ++k) {
    if (plane00[k]) plane00[k]->sharedMaterial(material);
    if (k < plane01.size() && plane01[k]) plane01[k]->sharedMaterial(material);
  }
}
