#pragma once
// The back key during the first-run tutorial: the first press opens the skip popup, the
// next one skips. It sits on the tutorial's interface, which the start of the run switches
// off: from then on the key is the run's again (the back-key pause is back on), however the
// tutorial ended, and a press here can never start a run a second time.
#include "platform/core/Handle.h"
#include "platform/core/Object.h"

class BackKeyPause;
class TutorialController;

class TutorialBackKey : public tl::Component {
public:
  tl::Handle<BackKeyPause> updateForResume;
  tl::Handle<TutorialController> tutorial;
  bool oneMoreClick = false;

  void Start() override;
  void Update() override;
  void OnDisable() override;

private:
  bool holdsPause_ = false;
};
