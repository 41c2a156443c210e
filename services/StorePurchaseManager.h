#pragma once
// A second, self-contained purchase component that speaks to the store directly. Nothing in
// the game's screens reaches its purchase or restore operations; the store panel buys
// through InAppHandler. It grants like the handler but counts nothing, starts no popup
// timer and refreshes no label; its three labels show what happened, for a developer.
#include <string>

#include "platform/core/Handle.h"
#include "platform/core/Object.h"

namespace tl {
class PurchaseService;
struct PurchaseAnswer;
class Text;
} // namespace tl

class StorePurchaseManager : public tl::Component {
public:
  // Held once the store reports it is ready, for the rest of the launch.
  static inline tl::PurchaseService* storeController = nullptr;
  static inline tl::PurchaseService* extensionProvider = nullptr;

  tl::Handle<tl::GameObject> errorPopUpParent;
  tl::Handle<tl::GameObject> successPopUpParent;
  tl::Handle<tl::Text> debug01;
  tl::Handle<tl::Text> debug02;
  tl::Handle<tl::Text> debug03;

  void Start() override;
  void OnDestroy() override;
  bool IsInitialized() const { return storeController && extensionProvider; }

  void BuyProductID(const std::string& productId);
  // Desktop (and the Apple phone) ask the store for earlier transactions; elsewhere a log line.
  void RestorePurchase();

private:
  void heard(const tl::PurchaseAnswer& answer);
  void refuse(const std::string& why);
  int listener_ = 0;
};
