#pragma once
// Cycles a loading label through its texts at a steady pace.
#include <string>
#include <vector>

#include "platform/core/Handle.h"
#include "platform/core/Object.h"

namespace tl {
class Text;
}

class LoadingTextAnimator : public tl::Component {
public:
  tl::Handle<tl::Text> loading;
  std::vector<std::string> TextArray;
  // The position in TextArray; entries per second.
  float index = 0;
  float speed = 2;

  void Update() override;
};
