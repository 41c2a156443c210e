#pragma once
// The purchase glue of the menu's store: hands a pack's product id to the store and, when
// the store answers, grants the pack, counts it, shows a popup for 1.5 s, refreshes the
// matching label and frees the store panel's guard for that pack.
//
// Each transaction is granted once, however often the store repeats its answer, and an
// answer that comes while the store screen is closed waits in the store until this
// handler listens again: no paid pack is lost and none is paid twice.
#include <set>
#include <string>

#include "platform/core/Handle.h"
#include "platform/core/Object.h"

namespace tl {
struct PurchaseAnswer;
struct StoreProduct;
} // namespace tl
class PlayerSelection;
class TotalCoins;

class InAppHandler : public tl::Component {
public:
  TL_OPS()

  tl::Handle<tl::GameObject> errorPopUpParent;
  tl::Handle<tl::GameObject> successPopUpParent;
  tl::Handle<PlayerSelection> playerSelectionScript;
  tl::Handle<TotalCoins> totalCoinsScript;

  // Tells the store what the game sells (both packs, consumable, named after their ids).
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

  void PurchaseDiamondPack();
  void PurchaseHeartPack();
  void PurchaseCompletedHandler(const tl::StoreProduct& product);
  void PurchaseFailedHandler(const tl::StoreProduct& product);
  tl::Routine SetActiveFalseSuccess();
  tl::Routine SetActiveFalseFail();

  // Transactions already granted in this launch.
  static inline std::set<std::string, std::less<>> grantedTransactions;

private:
  void heard(const tl::PurchaseAnswer& answer);
  int listener_ = 0;
};

// Registers the game's packs with the running store, from the service settings.
void RegisterStorePacks();
