/*
 * Uses the selected stage number twice: as the index of the fog colour, which stays unchanged when
 * out of range, and as the suffix of two animator triggers.
 */
#include "play/StageBackgroundEffect.h"

#include <cstdio>

#include "data/SelectedStage.h"
#include "platform/render/Render.h"

void StageBackgroundEffect::Start() {
  const int stage = SelectedStage::PlayerIndex;
  if (stage >= 0 && stage < static_cast<int>(fogColor.size()))
    tl::RenderSettings::fogColor(fogColor[static_cast<std::size_t>(stage)]);
  if (!StageTable::Find(stage) || !backEffectAnim) return;
  char move[8], repeat[10];
  // Pads to two digits: stage 3 fires "Move03" and "Refeat03", names the animator has to match.
  std::snprintf(move, sizeof move, "Move%02d", stage);
  std::snprintf(repeat, sizeof repeat, "Refeat%02d", stage);
  backEffectAnim->SetTrigger(move);
  backEffectAnim->SetTrigger(repeat);
}
