/*
 * Ties the marker's renderer to the player's state each frame and pulses its alpha through a
 * colour override, so the shared material's own colour is only read.
 */
#include "play/SplitMarkerLook.h"

#include <cmath>

#include "platform/core/Time.h"
#include "platform/render/Render.h"
#include "play/PlayerController.h"

using namespace tl;

void SplitMarkerLook::LateUpdate() {
  auto* look = GetComponent<MeshRenderer>();
  if (!look) return;
  const PlayerController* cube = player.get();
  const bool running = cube && cube->CurrentState == PlayerState::PlayerAlive;
  look->setEnabled(running);
  if (!running || !look->sharedMaterial()) return;
  // The lower limit keeps a zero period from dividing by zero.
  const float phase = Time::time() / std::max(period, 0.05f) * 6.2832f;
  Color c = look->sharedMaterial()->color;
  // The factor swings between 0.4 and 1, so an alpha of 0.85 breathes between 0.34 and 0.85.
  c.a = alpha * (0.7f + 0.3f * std::sin(phase));
  look->colorOverride(c);
}
