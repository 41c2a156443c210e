/*
 * Runs purchases through three queues: asked_ holds those waiting for the player, answering_ those
 * decided but not yet due, and undelivered_ those due but not yet heard. Purchase, Confirm and
 * Cancel only move records along; Poll advances the clock and passes answers to the base class,
 * which calls the listeners.
 */
#include "platform/services/Purchases.h"

#include <algorithm>

#include "platform/core/Log.h"

namespace tl {

// Tokens count up and are not reused, so an old token cannot remove a newer listener.
int PurchaseService::Subscribe(Listener listener) {
  const int token = nextToken_++;
  listeners_.push_back({token, std::move(listener)});
  return token;
}

void PurchaseService::Unsubscribe(int token) {
  std::erase_if(listeners_, [token](const Entry& e) { return e.token == token; });
}

bool PurchaseService::Deliver(const PurchaseAnswer& answer) {
  if (listeners_.empty()) return false;
  // A listener may unsubscribe (or subscribe) while it hears the answer.
  const std::vector<Entry> now = listeners_;
  for (const Entry& e : now) {
    const bool stillThere =
        std::any_of(listeners_.begin(), listeners_.end(), [&](const Entry& l) { return l.token == e.token; });
    if (stillThere) e.listener(answer);
  }
  return true;
}

bool ParseStoreMode(std::string_view text, StoreMode& mode) {
  if (text == "ok")
    mode = StoreMode::Ok;
  else if (text == "fail")
    mode = StoreMode::Fail;
  else if (text == "slow")
    mode = StoreMode::Slow;
  else
    return false;
  return true;
}

void LocalPurchaseService::Register(StoreProduct product) {
  for (StoreProduct& p : catalogue_)
    if (p.id == product.id) {
      p = std::move(product);
      return;
    }
  catalogue_.push_back(std::move(product));
}

// The pointer leads into catalogue_, so a later Register may invalidate it or change its record.
const StoreProduct* LocalPurchaseService::Find(std::string_view productId) const {
  for (const StoreProduct& p : catalogue_)
    if (p.id == productId) return &p;
  return nullptr;
}

void LocalPurchaseService::answer(PurchaseAnswer a, double delay) {
  // Failures get an id too: the first answer is "local-1", the next "local-2".
  a.transactionId = Str("local-", nextTransaction_++);
  answering_.push_back({std::move(a), now_ + delay});
}

void LocalPurchaseService::Purchase(std::string_view productId) {
  const StoreProduct* p = Find(productId);
  if (!p) {
    PurchaseAnswer a;
    a.product.id = std::string(productId);
    a.reason = "no such product";
    answer(std::move(a), 0);
    return;
  }
  // Fail is decided when the purchase is asked for, Slow only when it is confirmed.
  if (mode_ == StoreMode::Fail) {
    PurchaseAnswer a;
    a.product = *p;
    a.reason = "the store is unavailable";
    answer(std::move(a), 0);
    return;
  }
  // A copy, so registering the product again does not alter a purchase already waiting.
  asked_.push_back(*p);
}

const StoreProduct* LocalPurchaseService::awaitingConfirmation() const {
  return asked_.empty() ? nullptr : &asked_.front();
}

void LocalPurchaseService::Confirm() {
  if (asked_.empty()) return;
  PurchaseAnswer a;
  a.product = asked_.front();
  a.completed = true;
  asked_.erase(asked_.begin());
  answer(std::move(a), mode_ == StoreMode::Slow ? kSlowSeconds : 0.0);
}

void LocalPurchaseService::Cancel() {
  if (asked_.empty()) return;
  PurchaseAnswer a;
  a.product = asked_.front();
  a.reason = "cancelled by the player";
  asked_.erase(asked_.begin());
  answer(std::move(a), 0);
}

// Queues the same transaction id again; does nothing until some answer has come due.
void LocalPurchaseService::RepeatLastAnswer() {
  if (hasLast_) undelivered_.push_back(last_);
}

void LocalPurchaseService::Poll(double unscaledNow) {
  now_ = unscaledNow;
  // The whole list is scanned because it is not sorted by due time: a slow confirm at 5 s is due
  // at 15 s, while a cancel at 6 s is due at once.
  for (std::size_t i = 0; i < answering_.size();) {
    if (answering_[i].due > now_ + 1e-9) {
      ++i;
      continue;
    }
    last_ = answering_[i].answer;
    hasLast_ = true;
    undelivered_.push_back(std::move(answering_[i].answer));
    answering_.erase(answering_.begin() + static_cast<std::ptrdiff_t>(i));
  }
  // Answers nobody heard wait for a listener, in the order they came.
  while (!undelivered_.empty()) {
    // Copied, since a listener that calls RepeatLastAnswer may reallocate the queue. The answer is
    // removed only once Deliver has found a listener.
    const PurchaseAnswer a = undelivered_.front();
    if (!Deliver(a)) break;
    undelivered_.erase(undelivered_.begin());
  }
}

} // namespace tl
