// One physics step of a running stage: a stage's worth of boxes (ground pieces, pooled
// course groups with pots, obstacles, side walls and a checkpoint each), a controller
// cube with a second cube on a child, moved, lane-written and dispatched each step. The
// pool recycles groups and ground ahead of the cube as the run does, so the steady state
// includes switching objects on and off. Reports the cost per step and the heap
// allocations per step, which must be 0.
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "bench/AllocationCounter.h"
#include "platform/core/Runtime.h"
#include "platform/core/Time.h"
#include "platform/physics/Physics.h"

namespace {

using tl::Vec3;

constexpr int kGroups = 8;
constexpr float kGroupSpacing = 20.0f;
constexpr int kGroundPieces = 12;
constexpr float kGroundLength = 15.0f;

tl::BoxCollider& Box(tl::Scene& scene, const std::string& name, tl::GameObject* parent, Vec3 local, Vec3 size,
                     bool trigger, const char* tag = "Untagged") {
  tl::GameObject& o = scene.CreateObject(name, parent);
  o.transform().setLocalPosition(local);
  o.setTag(tag);
  auto& b = o.AddComponent<tl::BoxCollider>();
  b.size = size;
  b.isTrigger = trigger;
  return b;
}

// The cube: forward at the run's speed, gravity, a lane slide written after the move,
// pots hidden on contact, checkpoints counted.
class BenchCube : public tl::Component {
public:
  int checkpoints = 0;
  int pots = 0;
  float lane = 0;
  float fall = 0;
  int step = 0;
  void FixedUpdate() override {
    auto* cc = GetComponent<tl::CharacterController>();
    const float dt = tl::Time::deltaTime();
    fall = cc->isGrounded() ? -1.8f : fall - 90 * dt;
    cc->Move(Vec3(0, fall, 21.6f) * dt);
    // Weave between the lanes as a player would.
    const float target = static_cast<float>((++step / 40) % 3 - 1) * 2.5f;
    lane += (target - lane) * 0.6f;
    const Vec3 at = transform().position();
    transform().setPosition({lane, at.y, at.z});
  }
  void OnTriggerEnter(tl::Collider& other) override {
    if (other.CompareTag("Pots")) {
      ++pots;
      other.gameObject().SetActive(false);
    } else if (other.CompareTag("ProgressCheck")) {
      ++checkpoints;
    }
  }
};

// Moves groups and ground pieces that fell behind the cube to the front, as the pool does.
class BenchPool : public tl::Component {
public:
  std::vector<tl::GameObject*> groups;
  std::vector<tl::GameObject*> ground;
  tl::GameObject* cube = nullptr;
  void Update() override {
    const float z = cube->transform().position().z;
    for (tl::GameObject* g : groups)
      if (g->transform().position().z < z - 2 * kGroupSpacing) {
        g->SetActive(false);
        g->transform().Translate({0, 0, kGroups * kGroupSpacing});
        for (int i = 0; i < g->transform().childCount(); ++i)
          g->transform().GetChild(i).gameObject().SetActive(true);
        g->SetActive(true);
      }
    for (tl::GameObject* p : ground)
      if (p->transform().position().z < z - 2 * kGroundLength)
        p->transform().Translate({0, 0, kGroundPieces * kGroundLength});
  }
};

void BuildStage(tl::Scene& scene) {
  tl::GameObject& cube = scene.CreateObject("Player");
  cube.transform().setPosition({0, 0.5f, 0});
  cube.AddComponent<tl::CharacterController>().size = Vec3(1.0f);
  Box(scene, "cubeThird", &cube, {5, 0, 0}, {1, 1, 1}, true);
  cube.AddComponent<BenchCube>();

  auto& pool = scene.CreateObject("Pool").AddComponent<BenchPool>();
  pool.cube = &cube;
  for (int i = 0; i < kGroundPieces; ++i) {
    auto& g = Box(scene, "Ground", nullptr, {0, -0.5f, static_cast<float>(i) * kGroundLength},
                  {9, 1, kGroundLength}, false);
    pool.ground.push_back(&g.gameObject());
  }
  for (int i = 0; i < kGroups; ++i) {
    tl::GameObject& group = scene.CreateObject("Group");
    group.transform().setPosition({0, 0, 30 + static_cast<float>(i) * kGroupSpacing});
    pool.groups.push_back(&group);
    for (int lane = 0; lane < 3; ++lane) {
      const float x = static_cast<float>(lane - 1) * 2.5f;
      for (int k = 0; k < 3; ++k)
        Box(scene, "Pot", &group, {x, 0.5f, static_cast<float>(k) * 2.0f}, {0.6f, 0.6f, 0.6f}, true, "Pots");
      Box(scene, "Obstacle", &group, {x, 0.5f, 12}, {1.5f, 1, 0.4f}, true, "Obstacle");
      Box(scene, "HighObstacle", &group, {x, 4.5f, 16}, {1.5f, 1, 1}, true, "Obstacle");
    }
    for (int k = 0; k < 6; ++k) {
      Box(scene, "WallL", &group, {-5.5f, 1, static_cast<float>(k) * 3.0f}, {1, 2, 3}, false);
      Box(scene, "WallR", &group, {5.5f, 1, static_cast<float>(k) * 3.0f}, {1, 2, 3}, false);
    }
    Box(scene, "Check", &group, {0, 1, 18}, {9, 3, 0.1f}, true, "ProgressCheck");
  }
}

void BM_PhysicsStep(benchmark::State& state) {
  tl::Runtime runtime;
  runtime.RegisterScene(2, "gameplay", BuildStage);
  runtime.LoadScene(2);
  auto& world = runtime.Module<tl::PhysicsWorld>();
  // Warm up: every list reaches the size the stage needs, every group recycles once.
  for (int i = 0; i < 600; ++i)
    runtime.Step(0.02);
  const std::int64_t before = HeapAllocations();
  std::int64_t steps = 0;
  for (auto _ : state) {
    runtime.Step(0.02); // exactly one fixed step
    ++steps;
  }
  const std::int64_t allocations = HeapAllocations() - before;
  auto* cube = runtime.Find("Player")->GetComponent<BenchCube>();
  state.counters["colliders"] = static_cast<double>(world.colliderCount());
  state.counters["allocs_per_step"] = static_cast<double>(allocations) / static_cast<double>(steps);
  state.counters["checkpoints"] = cube->checkpoints;
  state.counters["pots"] = cube->pots;
  if (allocations != 0) state.SkipWithError("a physics step allocated");
}
BENCHMARK(BM_PhysicsStep);

// Ray casts as the air probe and side sensors make them, over the same stage.
void BM_Raycast(benchmark::State& state) {
  tl::Runtime runtime;
  runtime.RegisterScene(2, "gameplay", BuildStage);
  runtime.LoadScene(2);
  tl::GameObject* cube = runtime.Find("Player");
  const tl::RaycastOptions self{.hitTriggers = false, .ignore = cube};
  int hits = 0;
  for (auto _ : state) {
    tl::RaycastHit hit;
    hits += tl::Physics::Raycast(cube->transform().position(), {0, -1, 0}, hit, 5, self);
    hits += tl::Physics::Raycast(cube->transform().position(), {1, 0, 0}, hit, 8, self);
  }
  benchmark::DoNotOptimize(hits);
}
BENCHMARK(BM_Raycast);

} // namespace
