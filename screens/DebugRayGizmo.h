#pragma once
// A developer aid: casts and draws a ray along the object's right axis each frame.
#include "platform/core/Object.h"
#include "platform/physics/Physics.h"

class DebugRayGizmo : public tl::Component {
public:
  void Update() override;

private:
  tl::RaycastHit hit;
};
