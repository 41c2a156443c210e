/*
 * Assigns shared materials to two renderer lists once at start: pots take the first pot material
 * whatever the stage, obstacles the one at the stage's index. An unknown stage changes neither.
 */
#include "play/StageCubeMaterials.h"

#include <cstddef>

#include "data/SelectedStage.h"
#include "platform/render/Render.h"

using namespace tl;

void StageCubeMaterials::Start() {
  const int stage = SelectedStage::PlayerIndex;
  if (!StageTable::Find(stage)) return;
  if (!potCubeMeterial.empty())
    for (const auto& r : potCubeMeshRenderer)
      if (r) r->sharedMaterial(potCubeMeterial.front());
  // The pots are already done here, so a missing stage material leaves only the obstacles as they
  // were.
  if (static_cast<std::size_t>(stage) >= obstacleCubeMeterial.size()) return;
  for (const auto& r : obstacleCubeMeshRenderer)
    if (r) r->sharedMaterial(obstacleCubeMeterial[static_cast<std::size_t>(stage)]);
}
