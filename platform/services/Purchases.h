#pragma once
// In-app purchases: a catalogue of products and purchases by product id that answer later,
// on the main thread (from the loop's poll), as completed or failed. Every answer carries a
// transaction id; a store may repeat an answer it is not sure was heard, so a buyer grants
// each transaction once.
//
// Rules the game relies on (tests/platform/PurchaseServiceTest.cpp holds them):
// - Purchase never answers inside the call; the answer comes from a later Poll.
// - An answer is delivered to every listener present at that Poll. With no listener it is
//   kept and delivered at the first Poll that finds one, so no paid product is lost while
//   the buyer's screen is closed.
// - Listeners may subscribe and unsubscribe from inside a delivery.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace tl {

// A catalogue record. The game matches products by name, so a catalogue names each product
// after its id.
struct StoreProduct {
  std::string id;
  std::string name;
  std::string title; // what the confirm step shows ("5000 Diamonds")
  std::string price; // display text ("$0.99")
};

struct PurchaseAnswer {
  StoreProduct product;
  std::string transactionId;
  bool completed = false;
  std::string reason; // why it failed; empty when completed
};

class PurchaseService {
public:
  using Listener = std::function<void(const PurchaseAnswer&)>;
  virtual ~PurchaseService() = default;

  // The game tells the store what it sells when it starts (a real store checks the ids
  // against its console); registering an id again replaces its record.
  virtual void Register(StoreProduct product) = 0;
  virtual const StoreProduct* Find(std::string_view productId) const = 0;
  // Starts a purchase. An unknown product fails (from a later Poll) like any other failure.
  virtual void Purchase(std::string_view productId) = 0;
  // Called by the loop each frame with the unscaled game time since launch.
  virtual void Poll(double unscaledNow) = 0;
  // Purchases asked for and not answered yet.
  virtual int pending() const = 0;
  // Asks the store to send again the answers of earlier non-consumable purchases; the
  // game sells consumables only, so a store may have nothing to send.
  virtual void RestoreTransactions() {}

  // Returns a token for Unsubscribe.
  int Subscribe(Listener listener);
  void Unsubscribe(int token);
  bool hasListeners() const { return !listeners_.empty(); }

protected:
  // Hands the answers to the listeners; kept (and false returned) while there are none.
  bool Deliver(const PurchaseAnswer& answer);

private:
  struct Entry {
    int token;
    Listener listener;
  };
  std::vector<Entry> listeners_;
  int nextToken_ = 1;
};

// How the local store answers (--store): ok confirms after the player's "Confirm"; fail
// always fails; slow answers like ok but 10 s of unscaled game time after the confirm.
enum class StoreMode { Ok, Fail, Slow };
// "ok", "fail" or "slow"; false when unknown.
bool ParseStoreMode(std::string_view text, StoreMode& mode);

// The desktop's store, in the process: a purchase waits for the player on a confirm step
// (product, price, "Confirm" / "Cancel"; drawn by the UI's service screens), and Cancel is a
// failed purchase. One purchase is confirmed at a time; a purchase asked for while one waits
// is queued behind it.
class LocalPurchaseService final : public PurchaseService {
public:
  explicit LocalPurchaseService(StoreMode mode = StoreMode::Ok) : mode_(mode) {}

  void Register(StoreProduct product) override;
  const StoreProduct* Find(std::string_view productId) const override;
  void Purchase(std::string_view productId) override;
  void Poll(double unscaledNow) override;
  int pending() const override { return static_cast<int>(asked_.size() + answering_.size()); }

  StoreMode mode() const { return mode_; }
  void mode(StoreMode m) { mode_ = m; }
  // The purchase the confirm step shows now, or null.
  const StoreProduct* awaitingConfirmation() const;
  // The player's answer on the confirm step; nothing when no purchase waits.
  void Confirm();
  void Cancel();
  // Seconds of unscaled game time a slow store takes to answer.
  static constexpr double kSlowSeconds = 10.0;
  // A store that is not sure its answer was heard sends it again (tests use it).
  void RepeatLastAnswer();

private:
  struct Answering {
    PurchaseAnswer answer;
    double due;
  };
  void answer(PurchaseAnswer a, double delay);
  std::vector<StoreProduct> catalogue_;
  StoreMode mode_;
  std::vector<StoreProduct> asked_; // waiting for the confirm step, front first
  std::vector<Answering> answering_;
  std::vector<PurchaseAnswer> undelivered_;
  PurchaseAnswer last_;
  bool hasLast_ = false;
  double now_ = 0;
  std::uint64_t nextTransaction_ = 1;
};

} // namespace tl
