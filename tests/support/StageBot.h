#pragma once
// Test support: a player that reads the course ahead (the pots and obstacles of the pooled
// course groups in the running "gameplay" scene) and plays through the swipe input, with
// pointer presses and releases queued into the runtime as a real finger makes them. It
// collects every pot it sees, changes lanes, splits over the middle and jumps low hurdles.
// Once set up it allocates nothing per frame, so benchmarks can count a clean run.
#include <array>
#include <string>

#include "platform/core/Math.h"

namespace tl {
class Collider;
class GameObject;
class Runtime;
} // namespace tl
class PlayerController;

namespace testing_support {

struct StageRun {
  bool cleared = false;  // the stage end was reached alive
  int diamonds = 0;      // pots collected in this run
  int totalDiamonds = 0; // the stage's collectable diamonds
  double gameTime = 0;   // game seconds from the run's start to its end
  int diedAtRow = -1;    // the checkpoint count at a death, -1 without one
  bool perfect() const { return cleared && diamonds == totalDiamonds; }
  // "stage N: cleared, diamonds X/Y, game time T s" or "stage N: died at row R".
  std::string line(int stage) const;
};

class StageBot {
public:
  // Registers the game's scenes and loads "gameplay" on the stage, with the first-run
  // tutorial marked as played so that the run starts at once. False when it will not load.
  static bool LoadStage(tl::Runtime& runtime, int stage);

  // The runtime must have the gameplay scene loaded.
  explicit StageBot(tl::Runtime& runtime);

  // Plans, queues this frame's pointer events and runs one headless frame.
  void step();
  // Steps until the stage is cleared, the cube dies or the frame budget is spent.
  StageRun run(int maxFrames = 60 * 400);

  // The run is over (cleared or dead).
  bool finished() const;
  StageRun result() const;

private:
  enum class Kind { Pot, Tall, Low };
  struct Feature {
    const tl::Collider* collider;
    Kind kind;
  };
  struct Slice {
    float zmin, zmax;
    unsigned pots, tall, low; // lane masks
  };
  struct State {
    int config; // 0..2 joined on that lane, 3 split
    int from;   // the lane a split was made from
  };

  void plan();
  bool allowed(const Slice& s, const State& st, float& penalty) const;
  static int transition(const State& a, const State& b);
  State current() const;
  void gesture(tl::Vec2 delta);

  tl::Runtime& runtime_;
  PlayerController* player_ = nullptr;
  static constexpr int kMaxFeatures = 1024;
  static constexpr int kMaxSlices = 64;
  std::array<Feature, kMaxFeatures> features_{};
  int featureCount_ = 0;
  // The pooled course groups and their run of features_: a group that is off is passed
  // over whole, so a frame reads only the pieces that are out.
  struct Group {
    const tl::GameObject* object;
    int begin, end;
  };
  static constexpr int kMaxGroups = 256;
  std::array<Group, kMaxGroups> groups_{};
  int groupCount_ = 0;
  std::array<Slice, kMaxSlices> slices_{};
  int sliceCount_ = 0;
  // A swipe in progress: the press went in, the release follows next frame.
  bool pressing_ = false;
  tl::Vec2 pressAt_{540.0f, 1200.0f};
  tl::Vec2 pendingDelta_{0.0f, 0.0f};
  int startDiamonds_ = 0;
  double startTime_ = 0;
  double endTime_ = -1;
  int stage_ = 0;
};

} // namespace testing_support
