#pragma once
// Culls against an almost 180-degree view and draws with the normal one, so geometry the
// world bending brings into view is not culled away.
#include "platform/core/Object.h"

class CameraCullingFix : public tl::Component {
public:
  float originalValue = 60;

  void Start() override;
  void OnPreCull() override;
  void OnPreRender() override;
};
