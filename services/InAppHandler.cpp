/*
 * Sells the diamond and heart packs and pays them out. A purchase call looks up the pack by key
 * and passes its id to the purchase service; the answer returns through a subscription held while
 * the component is enabled. heard() drops repeated transactions and picks the completed or failed
 * handler, which updates the game data, shows a popup for a moment and lowers the store panel's
 * click flags.
 */
#include "services/InAppHandler.h"

#include "data/MainData.h"
#include "platform/core/Log.h"
#include "platform/core/Routine.h"
#include "platform/core/StaticReset.h"
#include "platform/services/Purchases.h"
#include "platform/services/Services.h"
#include "screens/MainMenu.h"
#include "screens/PlayerSelection.h"
#include "screens/StorePanel.h"
#include "screens/TotalCoins.h"
#include "services/ServiceSettings.h"

using namespace tl;

TL_OPS_BEGIN(InAppHandler, Component)
TL_OP(PurchaseDiamondPack)
TL_OP(PurchaseHeartPack)
TL_ROUTINE(SetActiveFalseSuccess)
TL_ROUTINE(SetActiveFalseFail)
TL_OPS_END()

TL_STATIC_RESET(InAppHandler) { InAppHandler::grantedTransactions.clear(); }

namespace {
constexpr double kPopupSeconds = 1.5;

void Buy(std::string_view packKey) {
  const StorePack* pack = ServiceSettings::Current().pack(packKey);
  // A key missing from the settings ends here: no purchase starts, so no answer or popup follows.
  if (!pack) return;
  Purchases().Purchase(pack->id);
}
} // namespace

void RegisterStorePacks() {
  for (const StorePack& p : ServiceSettings::Current().packs)
    Purchases().Register({p.id, p.id, p.title, p.price});
}

void InAppHandler::Awake() { RegisterStorePacks(); }

void InAppHandler::OnEnable() {
  // A non-zero listener_ means already subscribed. A second subscription would bring every answer
  // twice, and OnDisable() could end only the one it remembers.
  if (listener_) return;
  listener_ = Purchases().Subscribe([self = Handle<InAppHandler>(*this)](const PurchaseAnswer& a) {
    if (self) self->heard(a);
  });
}

void InAppHandler::OnDisable() {
  if (!listener_) return;
  Purchases().Unsubscribe(listener_);
  listener_ = 0;
}

void InAppHandler::heard(const PurchaseAnswer& answer) {
  if (!answer.transactionId.empty()) {
    // A store that repeats an answer it is unsure of must not pay (or refuse) twice.
    if (!grantedTransactions.insert(answer.transactionId).second) {
      Log::Info(Str("Purchase ", answer.transactionId, " was already handled"));
      return;
    }
  }
  if (answer.completed)
    PurchaseCompletedHandler(answer.product);
  else
    PurchaseFailedHandler(answer.product);
}

void InAppHandler::PurchaseDiamondPack() { Buy(kDiamondPack); }

void InAppHandler::PurchaseHeartPack() { Buy(kHeartPack); }

void InAppHandler::PurchaseCompletedHandler(const StoreProduct& product) {
  if (product.name.empty()) return;
  // The product's name is looked up as a pack id, so it must match the id given at registration,
  // not the title. A product that matches no pack pays nothing.
  const StorePack* pack = ServiceSettings::Current().packById(product.name);
  if (!pack) return;
  MainData& data = MainData::Instance();
  if (pack->key == kDiamondPack) {
    data.BuyPlusTotalDiamonds();
    // The same name reads and writes the counter: without an argument it returns the value, with
    // one it stores it.
    data.countBuyPlusTotalDiamonds(data.countBuyPlusTotalDiamonds() + 1);
    SetShown(successPopUpParent, true);
    StartCoroutine(SetActiveFalseSuccess(), "SetActiveFalseSuccess");
    // Only this pack's click flag is lowered; the heart pack has its own.
    StorePanel::isInAppClick01 = false;
    if (totalCoinsScript) totalCoinsScript->UpdateCoins();
  } else if (pack->key == kHeartPack) {
    data.AddBuyPlayCountHeart();
    data.countBuyPlayCountHeart(data.countBuyPlayCountHeart() + 1);
    SetShown(successPopUpParent, true);
    StartCoroutine(SetActiveFalseSuccess(), "SetActiveFalseSuccess");
    StorePanel::isInAppClick02 = false;
    if (playerSelectionScript) playerSelectionScript->whenPurchaseHeart();
  }
}

void InAppHandler::PurchaseFailedHandler(const StoreProduct& /*product*/) {
  SetShown(errorPopUpParent, true);
  // The refused product is not looked at, so both click flags are lowered whichever pack it was.
  StorePanel::isInAppClick01 = false;
  StorePanel::isInAppClick02 = false;
  StartCoroutine(SetActiveFalseFail(), "SetActiveFalseFail");
}

Routine InAppHandler::SetActiveFalseSuccess() {
  co_await WaitForSeconds{kPopupSeconds};
  SetShown(successPopUpParent, false);
}

Routine InAppHandler::SetActiveFalseFail() {
  co_await WaitForSeconds{kPopupSeconds};
  SetShown(errorPopUpParent, false);
}
