/*
 * Checks that the event hub delivers each raise to the right handlers, in the right order, while
 * subscriptions and receivers come and go. Tests subscribe Listener components, raise events and
 * compare the log that OnCall writes through g_calls into the fixture's vector. The events are
 * static and shared by all tests, whereas listeners belong to the current scene and go with it.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "play/GameEventHub.h"
#include "support/Harness.h"

namespace {

// Points at the running test's log only between SetUp and TearDown; OnCall skips logging while it
// is null.
std::vector<std::string>* g_calls = nullptr;

// A listener that can also change the subscriptions from inside its handler.
class Listener : public tl::Component {
public:
  std::string label;
  int heard = 0;
  Listener* removeOnHear = nullptr;
  Listener* addOnHear = nullptr;
  void OnCall(std::string_view sender) {
    ++heard;
    if (g_calls) g_calls->push_back(label + ":" + std::string(sender));
    if (removeOnHear) GameEventHub::CubeActionCall.Remove<&Listener::OnCall>(*removeOnHear);
    // Cleared after one use: a second raise would otherwise subscribe the same listener again and
    // leave three subscribers instead of two in the test below.
    if (addOnHear) {
      GameEventHub::CubeActionCall.Add<&Listener::OnCall>(*addOnHear);
      addOnHear = nullptr;
    }
  }
  // Counts without logging, so an empty log proves that OnCall did not run.
  void OnOther(std::string_view) { ++heard; }
};

class EventHub : public testing_support::RuntimeTest {
protected:
  void SetUp() override {
    RuntimeTest::SetUp();
    emptyScene("gameplay", 2);
    g_calls = &calls;
  }
  void TearDown() override {
    g_calls = nullptr;
    RuntimeTest::TearDown();
  }
  Listener& listener(const std::string& label) {
    auto& l = scene().CreateObject(label).AddComponent<Listener>();
    l.label = label;
    return l;
  }
  std::vector<std::string> calls;
};

TEST_F(EventHub, RaisingWithoutSubscribersDoesNothing) {
  GameEventHub::CubeActionCall.Raise("DiamondTween");
  GameEventHub::silentScoreUpload.Raise();
  EXPECT_TRUE(calls.empty());
}

TEST_F(EventHub, HandlersRunInOrderWithTheSenderText) {
  Listener& a = listener("a");
  Listener& b = listener("b");
  // b is subscribed first although a was created first, so the expected log shows subscription
  // order, not creation order.
  GameEventHub::CubeActionCall.Add<&Listener::OnCall>(b);
  GameEventHub::CubeActionCall.Add<&Listener::OnCall>(a);
  GameEventHub::CubeActionCall.Raise("DiamondTween");
  GameEventHub::CubeActionCall.Raise("CoinEndTween");
  EXPECT_EQ(calls, (std::vector<std::string>{"b:DiamondTween", "a:DiamondTween", "b:CoinEndTween",
                                             "a:CoinEndTween"}));
}

TEST_F(EventHub, EventsAreSeparateAndRemovalNeedsTheSameHandler) {
  Listener& a = listener("a");
  GameEventHub::CubeActionCall.Add<&Listener::OnCall>(a);
  GameEventHub::silentScoreUpload.Add<&Listener::OnOther>(a);
  GameEventHub::CubeActionCall.Remove<&Listener::OnOther>(a); // not subscribed there
  // A count of 1 shows that the removal above, made on the other event, left this subscription
  // alone.
  GameEventHub::silentScoreUpload.Raise();
  EXPECT_EQ(a.heard, 1);
  EXPECT_TRUE(calls.empty());
  GameEventHub::CubeActionCall.Remove<&Listener::OnCall>(a);
  GameEventHub::CubeActionCall.Raise("DistanceTween");
  EXPECT_TRUE(calls.empty());
}

TEST_F(EventHub, ATwiceAddedHandlerRunsTwiceAndIsRemovedOnceAtATime) {
  Listener& a = listener("a");
  GameEventHub::CubeActionCall.Add<&Listener::OnCall>(a);
  GameEventHub::CubeActionCall.Add<&Listener::OnCall>(a);
  GameEventHub::CubeActionCall.Raise("x");
  EXPECT_EQ(a.heard, 2);
  GameEventHub::CubeActionCall.Remove<&Listener::OnCall>(a);
  GameEventHub::CubeActionCall.Raise("x");
  // 3 means one of the two entries was left: removing both would keep the count at 2, removing
  // none would give 4.
  EXPECT_EQ(a.heard, 3);
}

TEST_F(EventHub, ChangesDuringARaiseCountFromTheNextRaise) {
  Listener& a = listener("a");
  Listener& b = listener("b");
  Listener& c = listener("c");
  a.removeOnHear = &b;
  a.addOnHear = &c;
  GameEventHub::CubeActionCall.Add<&Listener::OnCall>(a);
  GameEventHub::CubeActionCall.Add<&Listener::OnCall>(b);
  GameEventHub::CubeActionCall.Raise("1");
  // b is still called although a has just removed it, and c, just added, is not.
  EXPECT_EQ(calls, (std::vector<std::string>{"a:1", "b:1"}));
  calls.clear();
  a.removeOnHear = nullptr;
  GameEventHub::CubeActionCall.Raise("2");
  EXPECT_EQ(calls, (std::vector<std::string>{"a:2", "c:2"}));
  EXPECT_EQ(GameEventHub::CubeActionCall.subscriberCount(), 2);
}

TEST_F(EventHub, ADestroyedReceiverIsSkipped) {
  Listener& a = listener("a");
  Listener& b = listener("b");
  GameEventHub::CubeActionCall.Add<&Listener::OnCall>(a);
  GameEventHub::CubeActionCall.Add<&Listener::OnCall>(b);
  // The raise follows in the same frame, so a must be passed over at once, without a Remove call
  // or a frame in between.
  tl::Destroy(a.gameObject());
  GameEventHub::CubeActionCall.Raise("x");
  EXPECT_EQ(calls, std::vector<std::string>{"b:x"});
  frames(1);
  emptyScene("MainMenu", 1); // b goes with its scene
  GameEventHub::CubeActionCall.Raise("y");
  EXPECT_EQ(calls.size(), 1u);
  EXPECT_EQ(GameEventHub::CubeActionCall.subscriberCount(), 0);
}

TEST_F(EventHub, ANewLaunchStartsWithoutSubscribers) {
  GameEventHub::CubeActionCall.Add<&Listener::OnCall>(listener("a"));
  makeRuntime();
  EXPECT_EQ(GameEventHub::CubeActionCall.subscriberCount(), 0);
}

} // namespace
