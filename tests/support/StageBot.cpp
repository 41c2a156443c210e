/*
 * Drives the cube through a stage by swipes alone, one decision at a time. The constructor gathers
 * the pot and obstacle colliders once. Each step then either finishes a swipe already begun or
 * calls plan, which turns the pieces ahead into slices, searches for the cheapest lane states
 * through them and presses for at most one swipe. LoadStage has to come before construction, since
 * the bot takes its player, course groups and starting counts from the loaded scene. The outcome
 * is read from the game's own static state, so it describes the current run only.
 */
#include "support/StageBot.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "data/MainData.h"
#include "platform/core/Input.h"
#include "platform/core/Runtime.h"
#include "platform/core/Time.h"
#include "platform/physics/Physics.h"
#include "platform/services/Settings.h"
#include "play/ObstacleGenerator.h"
#include "play/ObstacleOrderByIndex.h"
#include "play/PlayerController.h"
#include "play/ProgressCheckCounter.h"
#include "scenes/Scenes.h"
#include "screens/PlayerSelection.h"

using namespace tl;

namespace testing_support {

namespace {
constexpr float kLane = 2.5f;
constexpr float kHalfCube = 0.5f;
constexpr float kClear = 0.25f;       // room kept between the cube and a piece it passes
constexpr float kHorizon = 90.0f;     // how far ahead the bot reads the course
constexpr float kJumpEarliest = 7.6f; // press this far before a hurdle's front ...
constexpr float kJumpLatest = 2.5f;   // ... and no later than this
constexpr int kLookahead = 4;
// Far above the cost of a real path, so a sum that starts from a blocked state never compares as
// cheaper than this.
constexpr float kBlocked = 1e6f;

// Lane centres lie at x = -2.5, 0 and 2.5, giving lanes 0, 1 and 2; x = 2.3 rounds to 1 and gives
// lane 2. Anything farther out is clamped, so the result can always be used as a bit index.
int LaneOf(float x) {
  const int lane = static_cast<int>(std::lround(x / kLane)) + 1;
  return lane < 0 ? 0 : (lane > 2 ? 2 : lane);
}
// A split cube covers the two outer lanes and leaves the middle free, whichever lane it split
// from.
unsigned Occupied(int config) { return config == 3 ? 0b101u : 1u << config; }
} // namespace

std::string StageRun::line(int stage) const {
  char text[128];
  if (cleared)
    std::snprintf(text, sizeof text, "stage %d: cleared, diamonds %d/%d, game time %.1f s", stage, diamonds,
                  totalDiamonds, gameTime);
  else
    std::snprintf(text, sizeof text, "stage %d: died at row %d", stage, diedAtRow < 0 ? 0 : diedAtRow);
  return text;
}

bool StageBot::LoadStage(Runtime& runtime, int stage) {
  if (!runtime.HasScene("gameplay")) scenes::RegisterAll(runtime);
  runtime.settings().SetInt("tutorials", std::max(1, runtime.settings().GetInt("tutorials", 0)));
  PlayerSelection::PlayerIndex = stage;
  return runtime.LoadScene("gameplay");
}

StageBot::StageBot(Runtime& runtime) : runtime_(runtime) {
  player_ = runtime.FindObjectOfType<PlayerController>();
  stage_ = PlayerSelection::PlayerIndex;
  startDiamonds_ = MainData::tmpInGameDiamondCount;
  startTime_ = Time::timeSinceLevelLoad();
  if (ObstacleGenerator* spawner = ObstacleGenerator::Static.get()) {
    for (const auto& group : spawner->obstaclesGroupPlayerIndex00) {
      if (!group || groupCount_ >= kMaxGroups) continue;
      Group& g = groups_[static_cast<std::size_t>(groupCount_++)];
      g.object = group.get();
      // A group's features sit side by side in features_, so begin and end are enough for plan to
      // skip the whole group.
      g.begin = featureCount_;
      for (BoxCollider* box : group->GetComponentsInChildren<BoxCollider>(true)) {
        if (featureCount_ >= kMaxFeatures) break;
        Kind kind;
        if (box->CompareTag("Pots"))
          kind = Kind::Pot;
        else if (box->CompareTag("Obstacle"))
          kind = box->size.y * box->transform().lossyScale().y > 3.0f ? Kind::Tall : Kind::Low;
        else
          continue;
        features_[static_cast<std::size_t>(featureCount_++)] = {box, kind};
      }
      g.end = featureCount_;
    }
  }
}

StageBot::State StageBot::current() const {
  // The remembered lane counts from 1, the bot's lanes from 0.
  if (PlayerController::iscubeThirdEnable) return {3, player_->rememberdPlayerLaneNum - 1};
  const int lane = static_cast<int>(player_->currentLane);
  return {lane, lane};
}

// Every pot lane must be covered and no tall piece may be. With pots on lanes 0 and 2 only the
// split states pass. The half-swipe penalty makes a jump cheaper than an extra swipe, but dearer
// than a hurdle-free state reached with the same number of swipes.
bool StageBot::allowed(const Slice& s, const State& st, float& penalty) const {
  const unsigned occ = Occupied(st.config);
  penalty = 0.0f;
  if ((s.pots & ~occ) != 0 || (s.tall & occ) != 0) return false;
  // A jump clears a hurdle; dodging it is preferred when it costs no more.
  if ((s.low & occ) != 0) penalty = 0.5f;
  return true;
}

// Swipes needed to go from one configuration to another.
int StageBot::transition(const State& a, const State& b) {
  // A move across two lanes still counts as one, because plan makes it with a single long swipe.
  if (a.config != 3 && b.config != 3) return a.config == b.config ? 0 : 1;
  if (a.config != 3) return a.config == b.from ? 1 : 2;
  // Joining puts the cube back on the lane it split from, so from a split made on lane 0, lane 0
  // costs 1 and lane 2 costs 2.
  if (b.config != 3) return 1 + (a.from == b.config ? 0 : 1);
  return a.from == b.from ? 0 : 3;
}

// Only the press is queued here; step sends the move and release on its next call. There is room
// for one pending swipe, so plan must return after calling this.
void StageBot::gesture(Vec2 delta) {
  runtime_.input().queue({InputEvent::Kind::PointerDown, pressAt_, {}});
  pendingDelta_ = delta;
  pressing_ = true;
}

void StageBot::plan() {
  const Vec3 p = player_->transform().position();
  const float back = p.z - kHalfCube;
  const float front = p.z + kHalfCube;

  // The pieces ahead that are out, nearest first, merged into slices of the course.
  struct Item {
    float zmin, zmax;
    int lane;
    Kind kind;
  };
  std::array<Item, kMaxFeatures> items;
  int n = 0;
  for (int gi = 0; gi < groupCount_; ++gi) {
    const Group& g = groups_[static_cast<std::size_t>(gi)];
    if (!g.object->activeInHierarchy()) continue;
    for (int i = g.begin; i < g.end; ++i) {
      const Feature& f = features_[static_cast<std::size_t>(i)];
      // Collected pots and unused pieces may be switched off inside a group that is still on, so
      // each piece is checked again every time.
      if (!f.collider->gameObject().activeInHierarchy()) continue;
      const Bounds b = f.collider->bounds();
      if (b.max.z + kClear < back || b.min.z > p.z + kHorizon) continue;
      Item it{b.min.z, b.max.z, LaneOf(b.center().x), f.kind};
      // Insertion sort by near edge, in a fixed array so that no frame allocates; n cannot pass
      // kMaxFeatures, as each feature is added at most once.
      int j = n++;
      while (j > 0 && items[static_cast<std::size_t>(j - 1)].zmin > it.zmin) {
        items[static_cast<std::size_t>(j)] = items[static_cast<std::size_t>(j - 1)];
        --j;
      }
      items[static_cast<std::size_t>(j)] = it;
    }
  }
  sliceCount_ = 0;
  for (int i = 0; i < n; ++i) {
    const Item& it = items[static_cast<std::size_t>(i)];
    // Pieces less than a unit apart leave no room to change lanes between them and must be met in
    // one state. After a slice ending at z = 11, a piece starting at 11.8 joins it and one at 12.5
    // opens a new one.
    if (sliceCount_ == 0 || it.zmin > slices_[static_cast<std::size_t>(sliceCount_ - 1)].zmax + 1.0f) {
      if (sliceCount_ == kMaxSlices) break;
      slices_[static_cast<std::size_t>(sliceCount_++)] = {it.zmin, it.zmax, 0, 0, 0};
    }
    Slice& s = slices_[static_cast<std::size_t>(sliceCount_ - 1)];
    if (it.zmax > s.zmax) s.zmax = it.zmax;
    const unsigned bit = 1u << it.lane;
    if (it.kind == Kind::Pot)
      s.pots |= bit;
    else if (it.kind == Kind::Tall)
      s.tall |= bit;
    else
      s.low |= bit;
  }
  if (sliceCount_ == 0) return;

  // The cheapest way through the next few slices, counted in swipes.
  constexpr State kStates[6] = {{0, 0}, {1, 1}, {2, 2}, {3, 0}, {3, 1}, {3, 2}};
  const State cur = current();
  const int k = sliceCount_ < kLookahead ? sliceCount_ : kLookahead;
  float cost[kLookahead][6];
  int via[kLookahead][6];
  // cost[si][s] is the least number of swipes, plus penalties, to pass slices 0 to si ending in
  // state s. From lane 1, with a pot on lane 0 and then pots on lanes 0 and 2, splitting at once
  // costs 1 in all, while moving to lane 0 first costs 2.
  for (int si = 0; si < k; ++si) {
    for (int s = 0; s < 6; ++s) {
      float pen = 0;
      cost[si][s] = kBlocked;
      via[si][s] = -1;
      if (!allowed(slices_[static_cast<std::size_t>(si)], kStates[s], pen)) continue;
      if (si == 0) {
        cost[si][s] = static_cast<float>(transition(cur, kStates[s])) + pen;
        continue;
      }
      for (int q = 0; q < 6; ++q) {
        const float c = cost[si - 1][q] + static_cast<float>(transition(kStates[q], kStates[s])) + pen;
        if (c < cost[si][s]) {
          cost[si][s] = c;
          via[si][s] = q;
        }
      }
    }
  }
  int best = 0;
  for (int s = 1; s < 6; ++s)
    if (cost[k - 1][s] < cost[k - 1][best]) best = s;
  // Walks back from the cheapest end to the state wanted at the nearest slice, the only one acted
  // on now; the rest is planned afresh later.
  for (int si = k - 1; si > 0 && via[si][best] >= 0; --si)
    best = via[si][best];
  const State target = kStates[best];

  const Slice& next = slices_[0];
  // No lane change starts while the cube is level with the nearest slice, as it would sweep
  // sideways into its pieces or leave its pots.
  const bool inside = next.zmin - kClear < front && next.zmax + kClear > back;
  const bool settled = transition(cur, target) == 0 ||
                       (cur.config == target.config && (cur.config != 3 || cur.from == target.from));
  if (!inside && !settled) {
    if (cur.config == 3) {
      gesture(Vec2(0.0f, -150.0f)); // join
    } else {
      // A split is made from a particular lane, so the cube goes there first and splits on a later
      // plan.
      const int lane = target.config == 3 ? target.from : target.config;
      const int d = lane - cur.config;
      if (d == 0)
        gesture(Vec2(0.0f, -150.0f)); // split
      else
        gesture(Vec2(d > 0 ? (d > 1 ? 500.0f : 150.0f) : (d < -1 ? -500.0f : -150.0f), 0.0f));
    }
    return;
  }

  // Hurdles on the cube's own lanes: jump from the ground in time to clear them.
  if (p.y >= 1.0f) return;
  const unsigned occ = Occupied(cur.config);
  for (int si = 0; si < sliceCount_ && si < 3; ++si) {
    const Slice& s = slices_[static_cast<std::size_t>(si)];
    if ((s.low & occ) == 0) continue;
    // s.zmin is the near edge of the whole slice. With it at z = 100, the press goes in while the
    // cube's front is between 92.4 and 97.5.
    if (front >= s.zmin - kJumpEarliest && front <= s.zmin - kJumpLatest) gesture(Vec2(0.0f, 150.0f));
    return;
  }
}

void StageBot::step() {
  if (pressing_) {
    // A positive y delta is an upward swipe and lowers the pointer's y: a jump goes from 1200 to
    // 1050.
    const Vec2 to(pressAt_.x + pendingDelta_.x, pressAt_.y - pendingDelta_.y);
    runtime_.input().queue({InputEvent::Kind::PointerMove, to, {}});
    runtime_.input().queue({InputEvent::Kind::PointerUp, to, {}});
    pressing_ = false;
  } else if (player_ && !finished() && player_->CurrentState == PlayerState::PlayerAlive) {
    plan();
  }
  runtime_.Step(1.0 / 60.0);
  // Taken once, so frames stepped after the end do not lengthen the game time.
  if (endTime_ < 0 && finished()) endTime_ = Time::timeSinceLevelLoad();
}

bool StageBot::finished() const {
  if (!player_) return true;
  if (PlayerController::isStageClear) return true;
  return player_->CurrentState == PlayerState::PlayerDead || player_->CurrentState == PlayerState::Idle;
}

StageRun StageBot::result() const {
  StageRun r;
  r.cleared = PlayerController::isStageClear;
  r.diamonds = MainData::tmpInGameDiamondCount - startDiamonds_;
  if (stage_ >= 0 && stage_ < kStageCount)
    r.totalDiamonds = ObstacleOrderByIndex::inGameAllDiamondLength[static_cast<std::size_t>(stage_)];
  r.gameTime = (endTime_ < 0 ? Time::timeSinceLevelLoad() : endTime_) - startTime_;
  if (!r.cleared) r.diedAtRow = ProgressCheckCounter::progressCount;
  return r;
}

StageRun StageBot::run(int maxFrames) {
  for (int i = 0; i < maxFrames && !finished(); ++i)
    step();
  return result();
}

} // namespace testing_support
