#pragma once
// The result panel. For now only the flag the course spawner raises once it has passed
// the whole course, which makes the panel show 100 %.
#include "platform/core/Object.h"

class GameEndMenu : public tl::Component {
public:
  static inline bool isOverGenerate = false;
};
