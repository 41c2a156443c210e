#pragma once
// Shows, each frame, the angle given by two transforms' x positions (a layout aid).
#include "platform/core/Object.h"
#include "platform/ui/Ui.h"

class AngleReadout : public tl::Component {
public:
  tl::Handle<tl::Text> angleTxt;
  tl::Handle<tl::GameObject> start;
  tl::Handle<tl::GameObject> end;
  tl::Vec2 MouseStartPos{0.0f, 0.0f};

  void Update() override;
};
