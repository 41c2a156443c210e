/*
 * Checks the gameplay helpers for delayed callbacks, shuffling, random indices and random points
 * in a box. The callback tests start a coroutine on an Owner and step time around its due moment.
 * The random tests draw many samples and compare them with hand-computed bounds, with margins wide
 * enough that a fair generator practically never fails.
 */
#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <vector>

#include <gtest/gtest.h>

#include "platform/core/Time.h"
#include "platform/physics/Physics.h"
#include "platform/services/Random.h"
#include "play/GameUtility.h"
#include "support/Harness.h"

namespace {

class Owner : public tl::Component {
public:
  int calledBack = 0;
  void Wait(float seconds) {
    // The lambda keeps a bare this; the coroutine is started on the same component, so it stops
    // with its owner.
    StartCoroutine(GameUtility::waitThenCallback(seconds, [this] { ++calledBack; }));
  }
};

class Utility : public testing_support::RuntimeTest {
protected:
  void SetUp() override {
    RuntimeTest::SetUp();
    emptyScene("gameplay", 2);
  }
  // Each call creates another object, so two calls in one test give independent owners.
  Owner& owner() { return scene().CreateObject("Player").AddComponent<Owner>(); }
};

TEST_F(Utility, CallsBackOnceAfterTheGameTime) {
  Owner& o = owner();
  o.Wait(2.0f);
  // 1.9 and then 2.1 seconds lie either side of the 2 second wait, leaving 0.1 for frame steps.
  seconds(1.9);
  EXPECT_EQ(o.calledBack, 0);
  seconds(0.2);
  EXPECT_EQ(o.calledBack, 1);
  seconds(5);
  EXPECT_EQ(o.calledBack, 1);
}

TEST_F(Utility, WaitsWhileTimeStandsStill) {
  Owner& o = owner();
  o.Wait(1.0f);
  tl::Time::setTimeScale(0);
  // Time scale 0 stops game time but not this helper, which counts unscaled time.
  seconds(10);
  EXPECT_EQ(o.calledBack, 0);
  tl::Time::setTimeScale(1);
  seconds(1.1);
  EXPECT_EQ(o.calledBack, 1);
}

TEST_F(Utility, FasterTimeCallsBackSooner) {
  Owner& o = owner();
  tl::Time::setTimeScale(1.4f);
  o.Wait(1.4f);
  // 1.05 seconds at scale 1.4 are 1.47 of game time, past the 1.4 wait; at normal speed the
  // callback would still be pending.
  seconds(1.05);
  EXPECT_EQ(o.calledBack, 1);
}

TEST_F(Utility, ASwitchedOffOrDestroyedOwnerNeverCallsBack) {
  Owner& off = owner();
  Owner& gone = owner();
  off.Wait(0.5f);
  gone.Wait(0.5f);
  off.gameObject().SetActive(false);
  tl::Destroy(gone.gameObject());
  seconds(1);
  // Switching the object back on must not revive the wait that switching it off ended.
  off.gameObject().SetActive(true);
  seconds(1);
  EXPECT_EQ(off.calledBack, 0);
}

TEST_F(Utility, ShufflingOneOrNoEntriesChangesNothing) {
  std::vector<int> one{7};
  GameUtility::randomizeList(one);
  EXPECT_EQ(one, std::vector<int>{7});
  std::vector<int> none;
  GameUtility::randomizeList(none);
  EXPECT_TRUE(none.empty());
}

TEST_F(Utility, ShufflingKeepsTheEntriesAndFollowsTheSeed) {
  std::vector<int> a{1, 2, 3, 4, 5, 6, 7, 8};
  GameUtility::randomizeList(a);
  std::vector<int> sorted = a;
  std::sort(sorted.begin(), sorted.end());
  EXPECT_EQ(sorted, (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8}));

  // Both shuffles must be the first draws after their runtime starts, or the sequences would
  // differ.
  makeRuntime(); // same seed
  std::vector<int> b{1, 2, 3, 4, 5, 6, 7, 8};
  GameUtility::randomizeList(b);
  EXPECT_EQ(a, b);
}

// Every order of three entries is equally likely; a swap with any position (not only
// later ones) would favour some orders by a third.
TEST_F(Utility, ShufflingIsUniform) {
  std::map<std::array<int, 3>, int> seen;
  constexpr int kTrials = 60000;
  for (int i = 0; i < kTrials; ++i) {
    std::array<int, 3> a{0, 1, 2};
    GameUtility::randomizeArray(std::span<int>(a));
    ++seen[a];
  }
  // An order that never came up has no map entry, so the loop below would not notice it.
  ASSERT_EQ(seen.size(), 6u);
  // 10000 expected per order, give or take 1000. The biased swap yields 4/27 or 5/27 of the
  // trials, about 8889 or 11111, both outside.
  for (const auto& [order, count] : seen)
    EXPECT_NEAR(count, kTrials / 6.0, kTrials / 60.0);
}

TEST_F(Utility, RandomIndexCoversTheArray) {
  const std::vector<int> items{4, 5, 6, 7};
  std::array<int, 4> hits{};
  for (int i = 0; i < 400; ++i) {
    const int at = GameUtility::GetRandomNumberFromArray(items);
    ASSERT_GE(at, 0);
    ASSERT_LT(at, 4);
    ++hits[static_cast<std::size_t>(at)];
  }
  for (int h : hits)
    EXPECT_GT(h, 0);
  // An empty array also gives 0, which is no valid index there, so callers must check for
  // emptiness themselves.
  EXPECT_EQ(GameUtility::GetRandomNumberFromArray(std::vector<int>{}), 0);
}

TEST_F(Utility, RandomPointFillsTheScaledBoxAroundItsObject) {
  // The parent's offset is not added: the point is in the parent's coordinates.
  tl::GameObject& parent = scene().CreateObject("Spawner");
  parent.transform().setLocalPosition({100, 100, 100});
  tl::GameObject& area = scene().CreateObject("Area", &parent);
  area.transform().setLocalPosition({10, 0, 5});
  area.transform().setLocalScale({2, 1, 4});
  auto& box = area.AddComponent<tl::BoxCollider>();
  box.center = {1, 0.5f, -1};
  box.size = {3, 2, 1};

  // Centre is position plus scaled box centre, half extent is scaled size over two. For x: 10 + 1
  // * 2 = 12, and 3 * 2 / 2 = 3, giving 9 to 15.
  const tl::Vec3 lo{9, -0.5f, -1}, hi{15, 1.5f, 3};
  // Starts inverted so that the first point drawn replaces both ends.
  tl::Vec3 seenLo = hi, seenHi = lo;
  for (int i = 0; i < 4000; ++i) {
    const tl::Vec3 p = GameUtility::GetRandomPointInBoxCollider(box);
    for (int a = 0; a < 3; ++a) {
      ASSERT_GE(p[a], lo[a]);
      ASSERT_LE(p[a], hi[a]);
      seenLo[a] = std::min(seenLo[a], p[a]);
      seenHi[a] = std::max(seenHi[a], p[a]);
    }
  }
  for (int a = 0; a < 3; ++a) {
    // Points must come within 2% of both ends on each axis, for x below 9.12 and above 14.88, so a
    // helper that ignored the scale would fail.
    EXPECT_LT(seenLo[a], lo[a] + 0.02f * (hi[a] - lo[a]));
    EXPECT_GT(seenHi[a], hi[a] - 0.02f * (hi[a] - lo[a]));
  }
}

TEST_F(Utility, RandomPointInAFlatBoxStaysOnItsPlane) {
  auto& box = scene().CreateObject("Line").AddComponent<tl::BoxCollider>();
  box.size = {4, 0, 0};
  for (int i = 0; i < 100; ++i) {
    const tl::Vec3 p = GameUtility::GetRandomPointInBoxCollider(box);
    EXPECT_EQ(p.y, 0.0f);
    EXPECT_EQ(p.z, 0.0f);
    EXPECT_LE(std::abs(p.x), 2.0f);
  }
}

} // namespace
