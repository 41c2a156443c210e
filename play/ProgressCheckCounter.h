#pragma once
// The progress checkpoints of a run.
#include "platform/Object.h"

class ProgressCheckCounter : public tl::Component {
public:
  // Course blocks passed in this run.
  static inline int progressCount = 0;
};
