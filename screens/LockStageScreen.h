#pragma once
// The lock overlay of the stage card: whether the stage on the card is open, on sale for
// diamonds or waiting for a key from the reward box, shown through the overlay's animator,
// and the purchase or key unlock itself.
#include <array>
#include <string>

#include "data/StageTable.h"
#include "platform/core/Handle.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"

namespace tl {
class Animator;
class Button;
class Text;
} // namespace tl
class TotalCoins;

class LockStageScreen : public tl::Component {
public:
  TL_OPS()

  // Each stage's price in diamonds, from the stage table.
  std::array<int, kStageCount> stagePrice = StagePrices();
  // The price of the stage of the last refresh.
  static inline int currentStagePrice = 0;

  std::string unlockByDiaTriggerString = "UnlockByDia";
  std::string unlockUnableByKeyTriggerString = "UnlockUnableByKey";
  std::string unlockEnableByKey = "UnlockEnableByKey";

  // Scene data.
  tl::Handle<tl::GameObject> lockStageScreen;
  tl::Handle<tl::Animator> lockStageScreenAnim;
  tl::Handle<tl::Button> goldPurchaseBtn;
  tl::Handle<tl::Text> priceText;
  // The price's colour while the player cannot pay it.
  tl::Color priceTextColor = tl::Color::Rgb(230, 70, 70);
  // One per reward-box key, shown over a stage that key opens (the stage table's `key`).
  std::array<tl::Handle<tl::GameObject>, 3> keyImage;
  tl::Handle<TotalCoins> totalCoinsScript;

  void OnEnable() override;

  // Shows the overlay state of the stage on the card.
  void RefreshLock();
  // The decision for the stage on the card.
  void lockScreenMgr();
  // Buys (diamond stages) or opens (key stages) the stage on the card while it is locked.
  void PurchaseStage();
  void SetActiveFalseThisGameobject();

  // Whether the stage on the card is still closed to play: neither bought nor opened, and
  // not one of the stages that have no lock.
  static bool CurrentStageIsLocked();

private:
  static std::array<int, kStageCount> StagePrices();
  void trigger(const std::string& name);
};
