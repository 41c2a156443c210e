/*
 * Runs a counting component through the engine's loop and checks that lifecycle hooks, a named
 * timed call and a named routine all reach it.
 */
#include <gtest/gtest.h>

#include "platform/core/Object.h"
#include "platform/core/Routine.h"
#include "platform/core/Runtime.h"
#include "support/Harness.h"

namespace {

class Counter : public tl::Component {
public:
  TL_OPS()
  int awake = 0, enable = 0, start = 0, update = 0, ticks = 0;
  void Awake() override { ++awake; }
  void OnEnable() override { ++enable; }
  void Start() override { ++start; }
  void Update() override { ++update; }
  void Tick() { ++ticks; }
  tl::Routine Wait() {
    co_await tl::WaitForSeconds{0.5};
    ++ticks;
  }
};

TL_OPS_BEGIN(Counter, tl::Component)
TL_OP(Tick)
TL_ROUTINE(Wait)
TL_OPS_END()

class Smoke : public testing_support::RuntimeTest {};

TEST_F(Smoke, ComponentRunsThroughItsLifecycle) {
  emptyScene();
  auto& c = scene().CreateObject("a").AddComponent<Counter>();
  EXPECT_EQ(c.awake, 1);
  EXPECT_EQ(c.enable, 1);
  EXPECT_EQ(c.start, 0);
  frames(2);
  EXPECT_EQ(c.start, 1);
  EXPECT_EQ(c.update, 2);
  c.Invoke("Tick", 0.1f);
  ASSERT_TRUE(c.StartCoroutine("Wait"));
  seconds(1);
  // One tick comes from the call due at 0.1 s and one from the routine resuming after 0.5 s, both
  // inside the second just stepped.
  EXPECT_EQ(c.ticks, 2);
}

} // namespace
