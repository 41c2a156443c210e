#pragma once
// A developer aid: casts and draws a ray along the object's right axis each frame.
#include "platform/Object.h"
#include "platform/Physics.h"

class DebugRayGizmo : public tl::Component {
public:
  void Update() override;

private:
  tl::RaycastHit hit;
};
