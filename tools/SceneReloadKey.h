#pragma once
// R loads the active scene again, for trying scenes out.
#include "platform/core/Object.h"

class SceneReloadKey : public tl::Component {
public:
  void Update() override;
};
