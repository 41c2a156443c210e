#pragma once
// The buy-stage popup only marks its screen state: the back key does nothing while it is up.
#include "platform/core/Object.h"

class BuyStagePopup : public tl::Component {
public:
  void OnEnable() override;
};
