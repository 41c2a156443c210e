// The local store: the confirm step, exactly one answer per purchase with a transaction id,
// answers kept while nobody listens, and the scripted modes.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/services/Purchases.h"

namespace {

using tl::LocalPurchaseService;
using tl::PurchaseAnswer;
using tl::StoreMode;

// Keeps the answers in delivery order, plus the subscription token a test needs to stop listening.
struct Heard {
  std::vector<PurchaseAnswer> answers;
  int token = 0;
};

class PurchaseServiceTest : public ::testing::Test {
protected:
  void SetUp() override {
    store.Register({"ad_purchase_dia01", "ad_purchase_dia01", "5000 Diamonds", "$0.99"});
    store.Register({"ad_purchase_heart01", "ad_purchase_heart01", "200 Hearts", "$0.99"});
    listen();
  }
  // Overwrites the token, so unsubscribe the earlier listener first or its token is lost.
  void listen() {
    heard.token = store.Subscribe([this](const PurchaseAnswer& a) { heard.answers.push_back(a); });
  }
  // Poll takes the running clock, not a step, so now is advanced first and time never goes
  // backwards within a test.
  void poll(double dt = 1.0 / 60.0) { store.Poll(now += dt); }

  LocalPurchaseService store;
  Heard heard;
  double now = 0;
};

TEST_F(PurchaseServiceTest, APurchaseWaitsForTheConfirmStepThenAnswersOnceWithATransaction) {
  store.Purchase("ad_purchase_dia01");
  poll();
  ASSERT_NE(store.awaitingConfirmation(), nullptr);
  EXPECT_EQ(store.awaitingConfirmation()->price, "$0.99");
  EXPECT_TRUE(heard.answers.empty());
  store.Confirm();
  EXPECT_TRUE(heard.answers.empty()) << "never inside the call";
  // The first poll may deliver the answer; the second shows that it is not repeated.
  poll();
  poll();
  ASSERT_EQ(heard.answers.size(), 1u);
  EXPECT_TRUE(heard.answers[0].completed);
  EXPECT_EQ(heard.answers[0].product.name, "ad_purchase_dia01");
  EXPECT_FALSE(heard.answers[0].transactionId.empty());
  EXPECT_EQ(store.pending(), 0);
}

TEST_F(PurchaseServiceTest, CancelIsAFailedPurchase) {
  store.Purchase("ad_purchase_heart01");
  // No poll is needed before cancelling, as the purchase is already awaiting confirmation when
  // Purchase returns. The answer itself still arrives through a poll.
  store.Cancel();
  poll();
  ASSERT_EQ(heard.answers.size(), 1u);
  EXPECT_FALSE(heard.answers[0].completed);
  EXPECT_EQ(heard.answers[0].product.id, "ad_purchase_heart01");
}

TEST_F(PurchaseServiceTest, ModesAndUnknownProducts) {
  store.mode(StoreMode::Fail);
  store.Purchase("ad_purchase_dia01");
  EXPECT_EQ(store.awaitingConfirmation(), nullptr) << "a failing store shows no confirm step";
  store.mode(StoreMode::Ok);
  // The mode is back to Ok here, so this failure comes from the unregistered id alone. Both
  // failures are then delivered by a single poll, in purchase order.
  store.Purchase("no_such_pack");
  poll();
  ASSERT_EQ(heard.answers.size(), 2u);
  EXPECT_FALSE(heard.answers[0].completed);
  EXPECT_FALSE(heard.answers[1].completed);
  // Failed answers carry distinct transaction ids too.
  EXPECT_NE(heard.answers[0].transactionId, heard.answers[1].transactionId);

  store.mode(StoreMode::Slow);
  store.Purchase("ad_purchase_dia01");
  store.Confirm();
  // The two polls advance the clock by kSlowSeconds - 0.5 and then 0.6, ending 0.1 past the delay,
  // so the answer must fall between them.
  poll(LocalPurchaseService::kSlowSeconds - 0.5);
  EXPECT_EQ(heard.answers.size(), 2u) << "a slow store is still thinking";
  poll(0.6);
  ASSERT_EQ(heard.answers.size(), 3u);
  EXPECT_TRUE(heard.answers[2].completed);
}

TEST_F(PurchaseServiceTest, AnAnswerNobodyHearsWaitsForTheNextListener) {
  store.Unsubscribe(heard.token);
  store.Purchase("ad_purchase_dia01");
  store.Confirm();
  poll();
  // Polling twice with no listener checks that the answer is kept rather than used up by a
  // delivery that reaches nobody.
  poll();
  EXPECT_TRUE(heard.answers.empty());
  listen();
  poll();
  ASSERT_EQ(heard.answers.size(), 1u);
  poll();
  EXPECT_EQ(heard.answers.size(), 1u) << "delivered once";
}

TEST_F(PurchaseServiceTest, PurchasesQueueBehindTheOneBeingConfirmed) {
  store.Purchase("ad_purchase_dia01");
  store.Purchase("ad_purchase_heart01");
  // The second purchase must not replace the first in the confirm step.
  EXPECT_EQ(store.awaitingConfirmation()->id, "ad_purchase_dia01");
  store.Confirm();
  // Confirming moves the next purchase up at once, without a poll in between.
  EXPECT_EQ(store.awaitingConfirmation()->id, "ad_purchase_heart01");
  store.Cancel();
  poll();
  ASSERT_EQ(heard.answers.size(), 2u);
  EXPECT_TRUE(heard.answers[0].completed);
  EXPECT_FALSE(heard.answers[1].completed);
}

TEST_F(PurchaseServiceTest, AListenerMayLeaveWhileItHearsAnAnswer) {
  std::vector<std::string> order;
  // Declared ahead of the first listener, which captures it by reference; the real token is filled
  // in below, before any answer is delivered.
  int second = 0;
  store.Unsubscribe(heard.token);
  store.Subscribe([&](const PurchaseAnswer&) {
    order.push_back("first");
    store.Unsubscribe(second);
  });
  second = store.Subscribe([&](const PurchaseAnswer&) { order.push_back("second"); });
  store.Purchase("ad_purchase_dia01");
  store.Confirm();
  poll();
  // Both were subscribed when the poll began, yet the second must stay silent because the first
  // removed it during that same delivery.
  EXPECT_EQ(order, std::vector<std::string>{"first"});
}

} // namespace
