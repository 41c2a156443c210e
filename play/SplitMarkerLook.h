#pragma once
// The look of the lane marker a split leaves behind: it shows only while its cube is alive
// and running (a swipe after a death changes nothing a player should see), and it breathes
// softly so it reads as a sign on the road, not a stray slab. Beside the marker's renderer.
#include "platform/core/Handle.h"
#include "platform/core/Object.h"

class PlayerController;

class SplitMarkerLook : public tl::Component {
public:
  tl::Handle<PlayerController> player;
  float alpha = 0.85f; // at the top of a breath
  float period = 0.9f; // seconds per breath

  void LateUpdate() override;
};
