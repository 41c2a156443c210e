#pragma once
// A soft round shadow on the road under a cube: it follows the cube across and along, stays
// on whatever solid surface lies below it, and grows fainter and smaller as the cube rises,
// so the lane under a jumping cube always shows. Sits on its own object (never a child of
// the cube, which rolls), beside a MeshRenderer it moves and tints. Hidden while its cube is
// switched off or there is no ground beneath. A hurdle below takes it on its top.
#include "platform/core/Handle.h"
#include "platform/core/Object.h"

class BlobShadow : public tl::Component {
public:
  tl::Handle<tl::GameObject> target; // the cube it belongs to
  float size = 2.2f;                 // across, with the cube on the ground
  float alpha = 0.6f;                // darkness at the middle, with the cube on the ground
  float fadeHeight = 8.0f;           // at this height above the ground: half as dark, 0.6 as big
  float lift = 0.03f;                // above the surface, clear of its lines and tiles

  void LateUpdate() override;
};
