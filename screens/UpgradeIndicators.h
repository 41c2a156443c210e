#pragma once
// Lights the level indicators of the four stored upgrade levels.
#include <vector>

#include "platform/core/Handle.h"
#include "platform/core/Object.h"

class UpgradeIndicators : public tl::Component {
public:
  std::vector<tl::Handle<tl::GameObject>> MagnetIndicators;
  std::vector<tl::Handle<tl::GameObject>> multiplierIndicators;
  std::vector<tl::Handle<tl::GameObject>> flyIndicators;
  std::vector<tl::Handle<tl::GameObject>> jumpIndicators;

  void Start() override;
};
