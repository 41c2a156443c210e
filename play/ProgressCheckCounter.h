#pragma once
// Counts the course groups the player passes: each group carries one checkpoint. The count
// is the run's progress, ends the stage at the stage's row count and is the row from which
// a continue resumes.
#include <string>

#include "platform/core/Handle.h"
#include "platform/core/Object.h"

class PlayerController;

class ProgressCheckCounter : public tl::Component {
public:
  std::string progressCheckTag = "ProgressCheck";
  tl::Handle<PlayerController> playerScript;

  // Course blocks passed in this run; a death or a continue does not reset it.
  static inline int progressCount = 0;

  void Awake() override;
  void OnTriggerEnter(tl::Collider& other) override;
};
