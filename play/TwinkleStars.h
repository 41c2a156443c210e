#pragma once
// Lights stars one after another every 0.2 s, letting the ones two steps back go dark.
#include <vector>

#include "platform/core/Object.h"
#include "platform/core/Routine.h"

class TwinkleStars : public tl::Component {
public:
  std::vector<tl::Handle<tl::GameObject>> twinkleStars;
  int i = 0;
  int objLength = 0;

  void Start() override;

private:
  tl::Routine Twinkle();
  void step();
};
