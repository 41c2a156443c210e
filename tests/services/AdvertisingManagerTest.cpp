// The game's front end to the ad service: the service's answers reach the flows that listen,
// named by the ad they answer; interstitial answers raise no rewarded event.
#include <gtest/gtest.h>

#include <vector>

#include "platform/core/Object.h"
#include "platform/services/LocalAdNetwork.h"
#include "platform/services/Services.h"
#include "services/AdvertisingManager.h"
#include "support/Harness.h"

namespace {

// Both subscriptions follow the component's active state. Switching its object off runs OnDisable,
// which removes exactly the pairs OnEnable added, so a silenced listener keeps what it had already
// heard.
class Listener : public tl::Component {
public:
  void OnEnable() override {
    AdvertisingManager::RewardedAdCompleted.Add<&Listener::Completed>(*this);
    AdvertisingManager::RewardedAdSkipped.Add<&Listener::Skipped>(*this);
  }
  void OnDisable() override {
    AdvertisingManager::RewardedAdCompleted.Remove<&Listener::Completed>(*this);
    AdvertisingManager::RewardedAdSkipped.Remove<&Listener::Skipped>(*this);
  }
  void Completed(const tl::AdAnswer& a) {
    heard.push_back(a);
    // This runs the other listener's OnDisable while RewardedAdCompleted is still being raised, so
    // its removal lands in the middle of the raise.
    if (other) other->gameObject().SetActive(false);
  }
  void Skipped(const tl::AdAnswer& a) { heard.push_back(a); }
  std::vector<tl::AdAnswer> heard;
  Listener* other = nullptr;
};

class AdvertisingManagerTest : public testing_support::RuntimeTest {
protected:
  void SetUp() override {
    RuntimeTest::SetUp();
    emptyScene();
    // The cast is unchecked, so it relies on the runtime's ad service being the local network.
    network = static_cast<tl::LocalAdNetwork*>(&tl::Ads());
  }
  Listener& listener(const char* name) { return scene().CreateObject(name).AddComponent<Listener>(); }
  tl::LocalAdNetwork* network = nullptr;
};

TEST_F(AdvertisingManagerTest, EveryListenerHearsTheAnswerWithTheAdItIsFor) {
  Listener& a = listener("A");
  Listener& b = listener("B");
  EXPECT_FALSE(AdvertisingManager::IsRewardedAdReady());
  seconds(1.1);
  ASSERT_TRUE(AdvertisingManager::IsRewardedAdReady());
  const tl::AdId id = AdvertisingManager::ShowRewardedAd();
  ASSERT_NE(id, 0u);
  EXPECT_EQ(AdvertisingManager::ShowRewardedAd(), 0u) << "one on screen already";
  // Nothing closes the ad here: it runs to its own end within this wait, which is why the outcome
  // is Completed.
  seconds(5.2);
  for (Listener* l : {&a, &b}) {
    ASSERT_EQ(l->heard.size(), 1u);
    EXPECT_EQ(l->heard[0].ad, id);
    EXPECT_EQ(l->heard[0].outcome, tl::AdOutcome::Completed);
    EXPECT_EQ(l->heard[0].network, tl::LocalAdNetwork::kNetwork);
  }
  b.gameObject().SetActive(false);
  // The id is deliberately not the shown ad's. With b off, only a's count may move, from 1 to 2.
  network->InjectAnswer({id + 7, tl::AdFormat::Rewarded, tl::AdOutcome::Skipped, "Other", "Menu"});
  frames(1);
  ASSERT_EQ(a.heard.size(), 2u) << "foreign answers are delivered; the flows tell them apart by the id";
  EXPECT_EQ(a.heard[1].ad, id + 7);
  EXPECT_EQ(b.heard.size(), 1u) << "a listener switched off hears nothing";
}

TEST_F(AdvertisingManagerTest, InterstitialAnswersRaiseNoRewardedEvent) {
  Listener& a = listener("A");
  seconds(1.1);
  ASSERT_TRUE(AdvertisingManager::IsInterstitialAdReady());
  ASSERT_NE(AdvertisingManager::ShowInterstitialAd(), 0u);
  network->Close();
  // Gives the answer time to be delivered. The listener hears both rewarded events, so a wrongly
  // raised one of either kind would show up in its list.
  seconds(1);
  EXPECT_TRUE(a.heard.empty());
}

TEST_F(AdvertisingManagerTest, AListenerLeftDuringARaiseIsNotCalled) {
  Listener& first = listener("First");
  Listener& second = listener("Second");
  first.other = &second;
  seconds(1.1);
  AdvertisingManager::ShowRewardedAd();
  seconds(5.2);
  EXPECT_EQ(first.heard.size(), 1u);
  EXPECT_TRUE(second.heard.empty());
  // Two listeners subscribed and one left during the raise, so 2 - 1 = 1 remains.
  EXPECT_EQ(AdvertisingManager::RewardedAdCompleted.subscriberCount(), 1);
}

} // namespace
