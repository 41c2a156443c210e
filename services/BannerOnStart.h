#pragma once
// Shows the bottom banner when its scene starts; nothing in the game hides it.
#include "platform/core/Object.h"

class BannerOnStart : public tl::Component {
public:
  void Start() override;
};
