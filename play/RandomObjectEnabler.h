#pragma once
// Shows a few decoration objects drawn at random (a draw may repeat).
#include <vector>

#include "platform/core/Object.h"

class RandomObjectEnabler : public tl::Component {
public:
  std::vector<tl::Handle<tl::GameObject>> objects;
  int NumOfEnableObjs = 0;
  void OnEnable() override;
  void Start() override;
};
