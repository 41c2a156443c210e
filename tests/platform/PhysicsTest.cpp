#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/Debug.h"
#include "platform/Physics.h"
#include "platform/Runtime.h"
#include "platform/Time.h"
#include "support/Harness.h"

using namespace tl;

namespace {

// Writes every contact it hears as "enter:other@receiver" lines into one shared log.
class ContactLog : public Component {
public:
  explicit ContactLog(std::vector<std::string>& log) : log_(log) {}
  void OnTriggerEnter(Collider& other) override { log_.push_back("enter:" + other.name() + "@" + name()); }
  void OnTriggerExit(Collider& other) override { log_.push_back("exit:" + other.name() + "@" + name()); }
  void OnCollisionEnter(const Collision& c) override { log_.push_back("hit:" + c.name() + "@" + name()); }
  void OnCollisionExit(const Collision& c) override { log_.push_back("off:" + c.name() + "@" + name()); }

private:
  std::vector<std::string>& log_;
};

// Moves its controller by a fixed velocity each physics step, as the player does.
class Driver : public Component {
public:
  Vec3 velocity{0.0f, 0.0f, 0.0f};
  int steps = 0;
  CollisionFlags lastFlags = CollisionFlags::None;
  void FixedUpdate() override {
    if (auto* cc = GetComponent<CharacterController>()) {
      lastFlags = cc->Move(velocity * Time::deltaTime());
      ++steps;
    }
  }
};

class PhysicsTest : public testing_support::RuntimeTest {
protected:
  void SetUp() override {
    RuntimeTest::SetUp();
    emptyScene();
  }

  GameObject& box(const std::string& name, Vec3 pos, Vec3 size, bool trigger, GameObject* parent = nullptr) {
    GameObject& o = scene().CreateObject(name, parent);
    o.transform().setPosition(pos);
    auto& b = o.AddComponent<BoxCollider>();
    b.size = size;
    b.isTrigger = trigger;
    return o;
  }

  // A 1 x 1 x 1 controller resting with its bottom on y = 0.
  GameObject& mover(const std::string& name, Vec3 pos, Vec3 velocity) {
    GameObject& o = scene().CreateObject(name);
    o.transform().setPosition(pos);
    auto& cc = o.AddComponent<CharacterController>();
    cc.size = Vec3(1.0f);
    o.AddComponent<Driver>().velocity = velocity;
    return o;
  }

  std::vector<std::string> log;
};

TEST_F(PhysicsTest, ControllerRestsOnGroundAndIsGrounded) {
  box("ground", {0, -0.5f, 0}, {10, 1, 10}, false);
  GameObject& p = mover("player", {0, 2, 0}, {0, -10, 0});
  seconds(1);
  EXPECT_NEAR(p.transform().position().y, 0.5f, 1e-4f);
  EXPECT_TRUE(p.GetComponent<CharacterController>()->isGrounded());
}

TEST_F(PhysicsTest, TriggerEnterAndExitOnce) {
  box("ground", {0, -0.5f, 0}, {10, 1, 200}, false);
  GameObject& gate = box("gate", {0, 0.5f, 5}, {3, 3, 0.05f}, true);
  gate.AddComponent<ContactLog>(log);
  GameObject& p = mover("player", {0, 0.5f, 0}, {0, -1, 10});
  p.AddComponent<ContactLog>(log);
  seconds(2);
  // The gate was made first, so its side of each pair hears first.
  EXPECT_EQ(log, (std::vector<std::string>{"hit:ground@player", "enter:player@gate", "enter:gate@player",
                                           "exit:player@gate", "exit:gate@player"}));
}

TEST_F(PhysicsTest, RaycastHitsNearestWithinReach) {
  box("near", {0, 0, 5}, {1, 1, 1}, false);
  box("far", {0, 0, 9}, {1, 1, 1}, false);
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit, 10));
  EXPECT_EQ(hit.name(), "near");
  EXPECT_NEAR(hit.distance, 4.5f, 1e-5f);
  EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit, 4.4f));
}

} // namespace
