#include "platform/physics/Physics.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Time.h"

namespace tl {
namespace {

// Overlaps thinner than this do not stop a controller: boxes laid edge to edge share a
// face, and rounding must not turn that face into a wall.
constexpr float kContactSlop = 1e-3f;
constexpr float kTriggerSlop = 1e-5f;
// Boxes at most this deep go in the sorted sweep; a query looks back this far from its
// near end. Deeper ones (long ground slabs) are few and always looked at.
constexpr float kSweepDepth = 16.0f;
constexpr float kInfinityZ = std::numeric_limits<float>::infinity();

bool Finite(const Vec3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

// The world box around a local box carried by a transform (turned, scaled, parented),
// from the transform's kept world matrix: the same one the renderer draws with.
Bounds WorldBox(const Transform& t, const Vec3& center, const Vec3& size) {
  const Mat4& m = t.localToWorld();
  const Vec3 c(m * Vec4(center, 1.0f));
  const Vec3 h = glm::abs(size) * 0.5f;
  Vec3 e(0.0f);
  for (int col = 0; col < 3; ++col)
    e += glm::abs(Vec3(m[col])) * h[col];
  return {c - e, c + e};
}

bool Below(const GameObject& o, const GameObject& root) {
  for (const GameObject* p = &o; p; p = p->parentObject())
    if (p == &root) return true;
  return false;
}

bool IsBody(const Component& c) {
  return dynamic_cast<const CharacterController*>(&c) || dynamic_cast<const Rigidbody*>(&c);
}

bool HasBody(const GameObject& o) {
  for (const auto& c : o.components())
    if (!c->destroyed() && IsBody(*c)) return true;
  return false;
}

// Does the segment p0→p1 pass through the open box (lo, hi)?
bool SegmentInOpenBox(const Vec3& p0, const Vec3& p1, const Vec3& lo, const Vec3& hi) {
  float t0 = 0.0f, t1 = 1.0f;
  const Vec3 d = p1 - p0;
  for (int i = 0; i < 3; ++i) {
    if (std::fabs(d[i]) < 1e-12f) {
      if (!(p0[i] > lo[i] && p0[i] < hi[i])) return false;
      continue;
    }
    float a = (lo[i] - p0[i]) / d[i];
    float b = (hi[i] - p0[i]) / d[i];
    if (a > b) std::swap(a, b);
    t0 = std::max(t0, a);
    t1 = std::min(t1, b);
    if (t0 >= t1) return false;
  }
  return true;
}

Bounds Grown(const Bounds& b, float by) { return {b.min - Vec3(by), b.max + Vec3(by)}; }

// Box b where it is now, and carried along the offsets s→e: does it meet box o?
bool SweptMeets(const Bounds& b, const Vec3& s, const Vec3& e, const Bounds& o) {
  if (b.Intersects(o)) return true;
  if (s == e && s == Vec3(0.0f)) return false;
  return SegmentInOpenBox(s, e, o.min - b.max, o.max - b.min);
}

} // namespace

// ---- Bounds -----------------------------------------------------------------------------

Bounds Bounds::FromCenterSize(const Vec3& center, const Vec3& size) {
  const Vec3 h = glm::abs(size) * 0.5f;
  return {center - h, center + h};
}

bool Bounds::Intersects(const Bounds& o) const {
  return min.x < o.max.x && max.x > o.min.x && min.y < o.max.y && max.y > o.min.y && min.z < o.max.z &&
         max.z > o.min.z;
}

bool Bounds::Contains(const Vec3& p) const {
  return p.x >= min.x && p.x <= max.x && p.y >= min.y && p.y <= max.y && p.z >= min.z && p.z <= max.z;
}

// ---- Colliders --------------------------------------------------------------------------

Collider::~Collider() {
  if (world_) world_->remove(*this);
}

void Collider::Awake() {
  watchTransform();
  Runtime::Current().Module<PhysicsWorld>().add(*this);
}

void Collider::OnDestroy() {
  if (world_) world_->remove(*this);
}

void Collider::activeAndEnabledChanged(bool on) {
  if (world_) world_->switched(*this, on);
}

void Collider::transformChanged() {
  if (world_) world_->moved(*this);
}

Component* Collider::attachedBody() const {
  for (const GameObject* o = &gameObject(); o; o = o->parentObject())
    for (const auto& c : o->components())
      if (!c->destroyed() && IsBody(*c)) return c.get();
  return nullptr;
}

Bounds BoxCollider::bounds() const {
  const Transform& t = transform();
  t.localToWorld(); // brings the version up to date
  if (keptValid_ && keptVersion_ == t.version() && keptCenter_ == center && keptSize_ == size) return kept_;
  kept_ = WorldBox(t, center, size);
  keptVersion_ = t.version();
  keptCenter_ = center;
  keptSize_ = size;
  keptValid_ = true;
  return kept_;
}

Bounds CharacterController::bounds() const { return WorldBox(transform(), center, size); }

// ---- Rigidbody --------------------------------------------------------------------------

void Rigidbody::Awake() { Runtime::Current().Module<PhysicsWorld>().add(*this); }

// Switched off, it may be carried anywhere; its next sweep starts where it reappears.
void Rigidbody::OnDisable() { hasLastStep_ = false; }

void Rigidbody::OnDestroy() {
  if (world_) world_->remove(*this);
}

Rigidbody::~Rigidbody() {
  if (world_) world_->remove(*this);
}

// ---- Character controller ---------------------------------------------------------------

namespace {

// How far box may move along axis (toward d's sign, at most |d|) before a solid stops it.
// Boxes it already sits inside deeper than the slop are let go, so it can leave them.
float SweepAxis(const Bounds& box, int axis, float d, const std::vector<PhysicsWorld::SolidBox>& solids,
                float stepTop, Collider*& hit) {
  float allowed = d;
  hit = nullptr;
  const int u = (axis + 1) % 3, v = (axis + 2) % 3;
  for (const PhysicsWorld::SolidBox& s : solids) {
    const Bounds& o = s.bounds;
    if (std::min(box.max[u], o.max[u]) - std::max(box.min[u], o.min[u]) <= kContactSlop) continue;
    if (std::min(box.max[v], o.max[v]) - std::max(box.min[v], o.min[v]) <= kContactSlop) continue;
    if (axis != 1 && o.max.y <= stepTop) continue; // low enough to step onto
    if (d > 0) {
      float gap = o.min[axis] - box.max[axis];
      if (gap < -kContactSlop) continue;
      gap = std::max(gap, 0.0f);
      if (gap < allowed) {
        allowed = gap;
        hit = s.collider;
      }
    } else {
      float gap = box.min[axis] - o.max[axis];
      if (gap < -kContactSlop) continue;
      gap = std::max(gap, 0.0f);
      if (-gap > allowed) {
        allowed = -gap;
        hit = s.collider;
      }
    }
  }
  return allowed;
}

Bounds Shifted(const Bounds& b, int axis, float by) {
  Bounds r = b;
  r.min[axis] += by;
  r.max[axis] += by;
  return r;
}

} // namespace

CollisionFlags CharacterController::Move(const Vec3& motion) {
  const bool wasGrounded = isGrounded();
  flags_ = CollisionFlags::None;
  velocity_ = Vec3(0.0f);
  if (!isActiveAndEnabled() || !world_ || !Finite(motion)) return flags_;

  Transform& t = transform();
  const Vec3 start = t.position();
  // A position written since the last Move is a teleport: the swept path starts there.
  if (!movedThisStep_ || start != lastMoveEnd_) sweepStart_ = start;

  const std::vector<PhysicsWorld::SolidBox>& solids = world_->solidsFor(*this, motion);
  Bounds box = bounds();
  Vec3 delta(0.0f);

  // Across first, stepping over what is low enough, then up or down.
  const float stepTop = wasGrounded ? box.min.y + std::max(0.0f, stepOffset) + kContactSlop : box.min.y;
  for (int axis : {0, 2}) {
    if (motion[axis] == 0.0f) continue;
    Collider* hit = nullptr;
    const float moved = SweepAxis(box, axis, motion[axis], solids, stepTop, hit);
    if (hit) flags_ = flags_ | CollisionFlags::Sides;
    box = Shifted(box, axis, moved);
    delta[axis] += moved;
  }
  if (wasGrounded) {
    float lift = 0.0f;
    Collider* onto = nullptr;
    for (const PhysicsWorld::SolidBox& s : solids) {
      const Bounds& o = s.bounds;
      if (!box.Intersects(o) || o.max.y > stepTop) continue;
      if (o.max.y - box.min.y > lift + kContactSlop) {
        lift = o.max.y - box.min.y;
        onto = s.collider;
      }
    }
    if (onto) {
      box = Shifted(box, 1, lift);
      delta.y += lift;
      flags_ = flags_ | CollisionFlags::Below;
    }
  }
  if (motion.y != 0.0f) {
    Collider* hit = nullptr;
    const float moved = SweepAxis(box, 1, motion.y, solids, box.min.y, hit);
    if (hit) flags_ = flags_ | (motion.y < 0 ? CollisionFlags::Below : CollisionFlags::Above);
    delta.y += moved;
  }

  t.setPosition(start + delta);
  lastMoveEnd_ = t.position();
  movedThisStep_ = true;
  const float dt = Time::deltaTime();
  if (dt > 0) velocity_ = delta / dt;
  return flags_;
}

// ---- Ray casts --------------------------------------------------------------------------

const std::string& RaycastHit::tag() const {
  static const std::string none;
  return collider ? collider->tag() : none;
}

const std::string& RaycastHit::name() const {
  static const std::string none;
  return collider ? collider->name() : none;
}

bool Physics::Raycast(const Vec3& origin, const Vec3& direction, RaycastHit& hit, float maxDistance,
                      const RaycastOptions& options) {
  return Runtime::Current().Module<PhysicsWorld>().raycast(origin, direction, hit, maxDistance, options);
}

bool Physics::Raycast(const Vec3& origin, const Vec3& direction, float maxDistance,
                      const RaycastOptions& options) {
  RaycastHit hit;
  return Raycast(origin, direction, hit, maxDistance, options);
}

// ---- The world --------------------------------------------------------------------------

// Made by Runtime::Module like every module; the world itself needs nothing of the runtime.
PhysicsWorld::PhysicsWorld(Runtime& /*runtime*/) {
  colliders_.reserve(1024);
  live_.reserve(1024);
  stepped_.reserve(1024);
  movers_.reserve(64);
  sweep_.reserve(1024);
  deep_.reserve(64);
  stale_.reserve(1024);
  rigidbodies_.reserve(64);
  carried_.reserve(8);
  bodies_.reserve(64);
  contacts_.reserve(256);
  nextContacts_.reserve(256);
  scratch_.reserve(1024);
}

PhysicsWorld::~PhysicsWorld() {
  for (Collider* c : colliders_)
    c->world_ = nullptr;
  for (Rigidbody* b : rigidbodies_)
    b->world_ = nullptr;
}

bool PhysicsWorld::orderLess(const Collider& a, const Collider& b) {
  return a.serial_ != b.serial_ ? a.serial_ < b.serial_ : a.seq_ < b.seq_;
}

void PhysicsWorld::add(Collider& c) {
  if (c.world_) return;
  c.world_ = this;
  c.serial_ = c.gameObject().serial();
  c.seq_ = ++nextOrder_;
  auto at = std::upper_bound(colliders_.begin(), colliders_.end(), &c,
                             [](const Collider* x, const Collider* y) { return orderLess(*x, *y); });
  colliders_.insert(at, &c);
  if (c.isActiveAndEnabled()) switched(c, true);
  if (auto* cc = dynamic_cast<CharacterController*>(&c)) {
    cc->movedThisStep_ = false;
    auto ct = std::upper_bound(controllers_.begin(), controllers_.end(), cc,
                               [](const Collider* x, const Collider* y) { return orderLess(*x, *y); });
    controllers_.insert(ct, cc);
  }
}

void PhysicsWorld::remove(Collider& c) {
  if (c.world_ != this) return;
  c.world_ = nullptr;
  std::erase(colliders_, &c);
  switched(c, false);
  std::erase(stepped_, &c);
  std::erase(movers_, &c);
  std::erase(stale_, &c);
  c.sweepStale_ = false;
  std::erase_if(scratch_, [&c](const SolidBox& s) { return s.collider == &c; });
  std::erase(controllers_, &c);
  // During a dispatch the lists are being walked; the dispatch drops dead pairs itself.
  if (!dispatching_) {
    std::erase_if(contacts_, [&c](const Contact& k) { return k.a == &c || k.b == &c; });
    std::erase_if(nextContacts_, [&c](const Contact& k) { return k.a == &c || k.b == &c; });
  }
}

void PhysicsWorld::add(Rigidbody& b) {
  if (b.world_) return;
  b.world_ = this;
  b.hasLastStep_ = false;
  rigidbodies_.push_back(&b);
}

void PhysicsWorld::remove(Rigidbody& b) {
  if (b.world_ != this) return;
  b.world_ = nullptr;
  std::erase(rigidbodies_, &b);
}

void PhysicsWorld::switched(Collider& c, bool on) {
  const auto less = [](const Collider* x, const Collider* y) { return orderLess(*x, *y); };
  auto at = std::lower_bound(live_.begin(), live_.end(), &c, less);
  const bool listed = at != live_.end() && *at == &c;
  if (on && !listed && c.world_ == this) {
    live_.insert(at, &c);
    moved(c);
  }
  if (!on && listed) {
    live_.erase(at);
    sweepOut(c);
  }
}

// ---- Broad phase --------------------------------------------------------------------------

void PhysicsWorld::moved(Collider& c) {
  if (c.sweepStale_ || c.world_ != this) return;
  c.sweepStale_ = true;
  stale_.push_back(&c);
}

void PhysicsWorld::sweepOut(Collider& c) {
  if (!c.swept_) return;
  c.swept_ = false;
  if (c.sweepLong_) {
    std::erase_if(deep_, [&c](const SweepEntry& e) { return e.collider == &c; });
    return;
  }
  auto at = std::lower_bound(sweep_.begin(), sweep_.end(), c.sweepMinZ_,
                             [](const SweepEntry& e, float z) { return e.minZ < z; });
  for (; at != sweep_.end() && at->minZ == c.sweepMinZ_; ++at)
    if (at->collider == &c) {
      sweep_.erase(at);
      return;
    }
  // Not where its span says (a span that is not a number): look everywhere.
  std::erase_if(sweep_, [&c](const SweepEntry& e) { return e.collider == &c; });
}

void PhysicsWorld::sweepIn(Collider& c) {
  const Bounds b = c.bounds();
  c.swept_ = true;
  c.sweepMinZ_ = b.min.z;
  c.sweepMaxZ_ = b.max.z;
  // A span that is not a finite number cannot be ordered: it is looked at by every query.
  c.sweepLong_ = !(b.max.z - b.min.z <= kSweepDepth);
  if (c.sweepLong_) {
    deep_.push_back({b.min.z, b.max.z, &c});
    return;
  }
  auto at = std::upper_bound(sweep_.begin(), sweep_.end(), b.min.z,
                             [](float z, const SweepEntry& e) { return z < e.minZ; });
  sweep_.insert(at, {b.min.z, b.max.z, &c});
}

void PhysicsWorld::refreshSweep() {
  for (Collider* c : stale_) {
    c->sweepStale_ = false;
    sweepOut(*c);
    if (liveNow(*c)) sweepIn(*c);
  }
  stale_.clear();
}

template <typename F> void PhysicsWorld::forEachNear(float z0, float z1, F&& f) {
  refreshSweep();
  if (std::isnan(z0) || std::isnan(z1)) {
    z0 = -kInfinityZ;
    z1 = kInfinityZ;
  }
  auto at = std::lower_bound(sweep_.begin(), sweep_.end(), z0 - kSweepDepth,
                             [](const SweepEntry& e, float z) { return e.minZ < z; });
  for (; at != sweep_.end() && at->minZ <= z1; ++at)
    if (at->maxZ >= z0) f(at->collider);
  for (const SweepEntry& e : deep_)
    if (!(e.maxZ < z0) && !(e.minZ > z1)) f(e.collider);
}

bool PhysicsWorld::liveNow(const Collider& c) const { return c.world_ == this && c.isActiveAndEnabled(); }

const std::vector<PhysicsWorld::SolidBox>& PhysicsWorld::solidsFor(const CharacterController& mover,
                                                                   const Vec3& motion) {
  scratch_.clear();
  // Only boxes within reach of this move can stop it.
  Bounds reach = mover.bounds();
  const Vec3 grow = glm::abs(motion) + Vec3(std::max(0.0f, mover.stepOffset) + 2 * kContactSlop);
  reach.min -= grow;
  reach.max += grow;
  const GameObject& self = mover.gameObject();
  forEachNear(reach.min.z, reach.max.z, [&](Collider* c) {
    if (c == &mover || c->isTrigger || !liveNow(*c) || Below(c->gameObject(), self)) return;
    const Bounds b = c->bounds();
    if (b.Intersects(reach)) scratch_.push_back({c, b});
  });
  // The sweep keeps no creation order; the move's ties go to the older box, as always.
  std::sort(scratch_.begin(), scratch_.end(),
            [](const SolidBox& x, const SolidBox& y) { return orderLess(*x.collider, *y.collider); });
  return scratch_;
}

bool PhysicsWorld::raycast(const Vec3& origin, const Vec3& direction, RaycastHit& hit, float maxDistance,
                           const RaycastOptions& options) {
  hit = RaycastHit{};
  const float len = glm::length(direction);
  if (!Finite(origin) || !Finite(direction) || !(len > 0.0f) || std::isnan(maxDistance) || maxDistance < 0)
    return false;
  const Vec3 dir = direction / len;
  float best = maxDistance;
  Collider* found = nullptr;
  Vec3 normal(0.0f);
  const float zEnd = dir.z == 0.0f ? origin.z : origin.z + dir.z * maxDistance;
  forEachNear(std::min(origin.z, zEnd), std::max(origin.z, zEnd), [&](Collider* c) {
    if (!liveNow(*c) || (c->isTrigger && !options.hitTriggers)) return;
    if (options.ignore && Below(c->gameObject(), *options.ignore)) return;
    const Bounds b = c->bounds();
    if (b.Contains(origin)) return;
    float t0 = 0.0f, t1 = best;
    int enterAxis = -1;
    bool miss = false;
    for (int i = 0; i < 3 && !miss; ++i) {
      if (dir[i] == 0.0f) {
        miss = origin[i] < b.min[i] || origin[i] > b.max[i];
        continue;
      }
      float near = (b.min[i] - origin[i]) / dir[i];
      float far = (b.max[i] - origin[i]) / dir[i];
      if (near > far) std::swap(near, far);
      if (near > t0) {
        t0 = near;
        enterAxis = i;
      }
      t1 = std::min(t1, far);
      miss = t0 > t1;
    }
    if (miss || enterAxis < 0) return;
    // The nearest box wins; at the same distance the older one, whatever order they came in.
    if (found && (t0 > best || (t0 == best && !orderLess(*c, *found)))) return;
    best = t0;
    found = c;
    normal = Vec3(0.0f);
    normal[enterAxis] = dir[enterAxis] > 0 ? -1.0f : 1.0f;
  });
  if (!found) return false;
  hit.distance = best;
  hit.point = origin + dir * best;
  hit.normal = normal;
  hit.collider = Handle<Collider>(found);
  return true;
}

// ---- The step ---------------------------------------------------------------------------

void PhysicsWorld::physicsStep() {
  prepareStep();
  findContacts();
  dispatch();
  endStep();
}

const std::vector<Collider*>& PhysicsWorld::carried(Component& body) {
  if (carriedVersion_ != GameObject::hierarchyVersion()) {
    carriedVersion_ = GameObject::hierarchyVersion();
    for (Carried& c : carried_)
      c.valid = false;
  }
  Carried* slot = nullptr;
  for (Carried& c : carried_)
    if (c.body == &body || (!slot && !c.valid)) slot = &c;
  if (!slot) slot = &carried_.emplace_back();
  if (slot->body != &body || !slot->valid) {
    slot->body = &body;
    slot->valid = true;
    slot->colliders.clear();
    auto collect = [&](auto&& self, GameObject& o, bool root) -> void {
      if (!root && HasBody(o)) return; // a body of its own
      for (const auto& comp : o.components())
        if (auto* c = dynamic_cast<Collider*>(comp.get())) slot->colliders.push_back(c);
      for (GameObject* child : o.childrenList())
        if (!child->destroyed()) self(self, *child, false);
    };
    collect(collect, body.gameObject(), true);
  }
  return slot->colliders;
}

void PhysicsWorld::prepareStep() {
  // What is off keeps no step state: only the colliders the last step touched need clearing.
  for (Collider* c : stepped_) {
    c->stepBody_ = -1;
    c->stepLive_ = false;
  }
  stepped_.assign(live_.begin(), live_.end());
  for (Collider* c : live_) {
    c->stepLive_ = liveNow(*c);
    if (!c->stepLive_) continue;
    c->stepBounds_ = c->bounds();
    // A centre or size written by code moves the box without a transform change.
    if (c->swept_ && (c->stepBounds_.min.z != c->sweepMinZ_ || c->stepBounds_.max.z != c->sweepMaxZ_))
      moved(*c);
  }
  bodies_.clear();
  // Controllers first, then rigidbodies, each body marking the colliders it carries.
  auto mark = [this](Component& bodyComponent, int body) {
    for (Collider* c : carried(bodyComponent))
      if (c->world_ == this && c->stepBody_ < 0) {
        c->stepBody_ = body;
        if (!c->stepLive_) stepped_.push_back(c);
      }
  };
  for (CharacterController* cc : controllers_) {
    if (!cc->stepLive_) continue;
    const Vec3 now = cc->transform().position();
    Body b{cc, &cc->gameObject(), Vec3(0.0f), Vec3(0.0f), cc};
    if (cc->movedThisStep_) {
      b.from = cc->sweepStart_ - now;
      b.to = cc->lastMoveEnd_ - now;
    }
    bodies_.push_back(b);
    mark(*cc, static_cast<int>(bodies_.size()) - 1);
  }
  for (Rigidbody* rb : rigidbodies_) {
    if (!rb->isActiveAndEnabled()) {
      rb->hasLastStep_ = false;
      continue;
    }
    if (rb->GetComponent<CharacterController>()) continue; // the controller is the body
    const Vec3 now = rb->transform().position();
    Body b{rb, &rb->gameObject(), rb->hasLastStep_ ? rb->lastStepPosition_ - now : Vec3(0.0f), Vec3(0.0f),
           nullptr};
    bodies_.push_back(b);
    mark(*rb, static_cast<int>(bodies_.size()) - 1);
  }
  // Every pair starts with one cheap test of the boxes' reach over the step.
  movers_.clear();
  for (Collider* c : live_) {
    if (!c->stepLive_) continue;
    if (c->stepBody_ >= 0) movers_.push_back(c);
    Bounds r = c->stepBounds_;
    if (c->stepBody_ >= 0) {
      const Body& b = bodies_[static_cast<std::size_t>(c->stepBody_)];
      r.min = glm::min(r.min, c->stepBounds_.min + glm::min(b.from, b.to));
      r.max = glm::max(r.max, c->stepBounds_.max + glm::max(b.from, b.to));
    }
    c->stepReach_ = Grown(r, 2 * kContactSlop);
  }
}

void PhysicsWorld::findContacts() {
  nextContacts_.clear();
  for (Collider* m : movers_) {
    const Body& mb = bodies_[static_cast<std::size_t>(m->stepBody_)];
    const auto consider = [&](Collider* o) {
      if (o == m || !o->stepLive_ || o->stepBody_ == m->stepBody_) return;
      const bool otherMoves = o->stepBody_ >= 0;
      // A pair of two moving colliders is looked at once, from its lower side.
      if (otherMoves && orderLess(*o, *m)) return;
      if (!m->stepReach_.Intersects(o->stepReach_)) return;
      const bool trigger = m->isTrigger || o->isTrigger;
      // Solid boxes count when they touch: a controller stops exactly at the face. A
      // trigger needs a real overlap, so a box resting flush on the ground with a hair of
      // rounding does not flicker in and out of a trigger laid against it.
      const float grow = trigger ? -kTriggerSlop : kContactSlop;
      bool touching = SweptMeets(Grown(m->stepBounds_, grow), mb.from, mb.to, o->stepBounds_);
      if (!touching && otherMoves) {
        const Body& ob = bodies_[static_cast<std::size_t>(o->stepBody_)];
        touching = SweptMeets(Grown(o->stepBounds_, grow), ob.from, ob.to, m->stepBounds_);
      }
      if (!touching) return;
      if (orderLess(*m, *o))
        nextContacts_.push_back({m, o, trigger});
      else
        nextContacts_.push_back({o, m, trigger});
    };
    // Other moving bodies sweep a path of their own, so they are all looked at; boxes that
    // stay put only where this one's reach can meet them (theirs is their box, grown).
    for (Collider* o : movers_)
      consider(o);
    const float slop = 2 * kContactSlop;
    forEachNear(m->stepReach_.min.z - slop, m->stepReach_.max.z + slop, [&](Collider* o) {
      if (o->stepBody_ < 0) consider(o);
    });
  }
  std::sort(nextContacts_.begin(), nextContacts_.end(), [](const Contact& x, const Contact& y) {
    if (x.a != y.a) return orderLess(*x.a, *y.a);
    return orderLess(*x.b, *y.b);
  });
}

void PhysicsWorld::deliverTo(GameObject& object, Collider& self, Collider& other, bool trigger, bool enter) {
  const auto& comps = object.components();
  const std::size_t n = comps.size();
  for (std::size_t i = 0; i < n && i < comps.size(); ++i) {
    // A side switched off or destroyed by an earlier call ends the pair for this step.
    if (!liveNow(self) || !liveNow(other)) return;
    Component& c = *comps[i];
    if (!c.isActiveAndEnabled()) continue;
    if (trigger) {
      if (enter)
        c.OnTriggerEnter(other);
      else
        c.OnTriggerExit(other);
    } else {
      Bounds a = self.bounds(), b = other.bounds();
      Collision k{&other, (glm::max(a.min, b.min) + glm::min(a.max, b.max)) * 0.5f};
      if (enter)
        c.OnCollisionEnter(k);
      else
        c.OnCollisionExit(k);
    }
  }
}

void PhysicsWorld::deliver(Collider& self, Collider& other, bool trigger, bool enter) {
  GameObject& own = self.gameObject();
  deliverTo(own, self, other, trigger, enter);
  if (self.stepBody_ < 0 || self.stepBody_ >= static_cast<int>(bodies_.size())) return;
  GameObject* bodyObject = bodies_[static_cast<std::size_t>(self.stepBody_)].object;
  if (bodyObject != &own && bodyObject->activeInHierarchy())
    deliverTo(*bodyObject, self, other, trigger, enter);
}

void PhysicsWorld::dispatch() {
  dispatching_ = true;
  std::size_t i = 0, j = 0;
  const auto less = [](const Contact& x, const Contact& y) {
    if (x.a != y.a) return orderLess(*x.a, *y.a);
    return orderLess(*x.b, *y.b);
  };
  while (i < contacts_.size() || j < nextContacts_.size()) {
    const Contact* was = i < contacts_.size() ? &contacts_[i] : nullptr;
    const Contact* now = j < nextContacts_.size() ? &nextContacts_[j] : nullptr;
    if (was && now && *was == *now) {
      ++i;
      ++j;
      continue;
    }
    const bool entering = now && (!was || less(*now, *was));
    const Contact k = entering ? *now : *was;
    if (entering)
      ++j;
    else
      ++i;
    if (!liveNow(*k.a) || !liveNow(*k.b)) continue; // ends silently
    deliver(*k.a, *k.b, k.trigger, entering);
    deliver(*k.b, *k.a, k.trigger, entering);
  }
  dispatching_ = false;
  // What stands after the dispatch: a pair with a side gone is forgotten, so it enters
  // afresh if both sides meet again.
  contacts_.clear();
  for (const Contact& k : nextContacts_)
    if (liveNow(*k.a) && liveNow(*k.b)) contacts_.push_back(k);
  nextContacts_.clear();
}

void PhysicsWorld::endStep() {
  for (CharacterController* cc : controllers_)
    cc->movedThisStep_ = false;
  for (Rigidbody* rb : rigidbodies_) {
    rb->hasLastStep_ = rb->isActiveAndEnabled();
    if (rb->hasLastStep_) rb->lastStepPosition_ = rb->transform().position();
  }
}

} // namespace tl
