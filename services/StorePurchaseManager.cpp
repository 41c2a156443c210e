/*
 * Start() registers the packs, keeps the store's address and subscribes; BuyProductID() then only
 * sends the request, and the grant or refusal happens in heard() when the answer comes. Failed
 * requests and failed answers both go through refuse(), which shows the error popup and frees the
 * store panel's guards.
 */
#include "services/StorePurchaseManager.h"

#include "data/MainData.h"
#include "platform/core/Log.h"
#include "platform/core/StaticReset.h"
#include "platform/services/Purchases.h"
#include "platform/services/Services.h"
#include "platform/ui/Ui.h"
#include "screens/MainMenu.h"
#include "screens/StorePanel.h"
#include "services/InAppHandler.h"
#include "services/ServiceSettings.h"

using namespace tl;

TL_STATIC_RESET(StorePurchaseManager) {
  StorePurchaseManager::storeController = nullptr;
  StorePurchaseManager::extensionProvider = nullptr;
}

namespace {
void Show(const Handle<Text>& label, const std::string& line) {
  if (label) label->text(line);
}
} // namespace

void StorePurchaseManager::Start() {
  // The pointers are class-wide, so a second instance skips the registration but still subscribes
  // for itself below.
  if (!IsInitialized()) {
    RegisterStorePacks();
    // The local store is ready as soon as it knows the products.
    storeController = &Purchases();
    extensionProvider = &Purchases();
    Show(debug01, "Store initialised");
  }
  // The callback holds a handle and tests it, so an answer after this component's end is ignored.
  listener_ = Purchases().Subscribe([self = Handle<StorePurchaseManager>(*this)](const PurchaseAnswer& a) {
    if (self) self->heard(a);
  });
}

void StorePurchaseManager::OnDestroy() {
  // The store is reached only while a runtime exists; at shutdown it may already be gone.
  if (listener_ && Runtime::HasCurrent()) Purchases().Unsubscribe(listener_);
  listener_ = 0;
}

void StorePurchaseManager::refuse(const std::string& why) {
  Show(debug02, why);
  Log::Info(why);
  SetShown(errorPopUpParent, true);
  // refuse() gets only a text, not the pack, so it frees both guards.
  StorePanel::isInAppClick01 = false;
  StorePanel::isInAppClick02 = false;
}

void StorePurchaseManager::BuyProductID(const std::string& productId) {
  if (!IsInitialized()) {
    refuse("BuyProductID FAIL. Not initialized.");
    return;
  }
  if (!storeController->Find(productId)) {
    refuse(Str(
        "BuyProductID: FAIL. Not purchasing product, either is not found or is not available for purchase: ",
        productId));
    return;
  }
  Show(debug01, Str("Purchasing product asychronously: ", productId));
  storeController->Purchase(productId);
}

void StorePurchaseManager::RestorePurchase() {
  if (!IsInitialized()) {
    Show(debug03, "RestorePurchases FAIL. Not initialized.");
    return;
  }
  // The desktop restores like the Apple phone does; there is no other platform here.
  Show(debug03, "RestorePurchases started ...");
  extensionProvider->RestoreTransactions();
}

void StorePurchaseManager::heard(const PurchaseAnswer& answer) {
  // insert().second is false for an id already in the set shared with InAppHandler, so a repeated
  // answer ends here. An empty id cannot tell transactions apart and skips the test.
  if (!answer.transactionId.empty() && !InAppHandler::grantedTransactions.insert(answer.transactionId).second)
    return;
  if (!answer.completed) {
    refuse(Str("OnPurchaseFailed: FAIL. Product: '", answer.product.id,
               "', PurchaseFailureReason: ", answer.reason));
    return;
  }
  // Settings may rename the product id, so the answer is mapped back to the pack's key before the
  // reward is chosen.
  const StorePack* pack = ServiceSettings::Current().packById(answer.product.id);
  if (!pack) {
    Show(debug02, Str("ProcessPurchase: FAIL. Unrecognized product: '", answer.product.id, "'"));
    return;
  }
  Show(debug01, Str("ProcessPurchase: PASS. Product: '", answer.product.id, "'"));
  MainData& data = MainData::Instance();
  if (pack->key == kDiamondPack) {
    data.BuyPlusTotalDiamonds();
    SetShown(successPopUpParent, true);
    StorePanel::isInAppClick01 = false;
  } else if (pack->key == kHeartPack) {
    data.AddBuyPlayCountHeart();
    SetShown(successPopUpParent, true);
    StorePanel::isInAppClick02 = false;
  }
}
