#pragma once
// Physics: axis-aligned boxes, triggers, the character controller, kinematic bodies,
// ray casts and contact dispatch. No dynamics: every body goes where code puts it.
//
// Shapes
// - A collider's box has a centre and size in its object's local space, scaled by the
//   object's lossy scale; in the world it is the axis-aligned box around the turned box.
// - Switched-off objects, disabled colliders and destroyed ones take part in nothing:
//   no contact, no ray hit, they stop no controller.
//
// Moving bodies
// - A CharacterController or a Rigidbody is a moving body. A collider belongs to the
//   nearest body on its own object or on a parent: the controller's children move with it.
// - CharacterController::Move sweeps the controller's box through solid boxes (never
//   through triggers), slides along what stops it and rests on the ground. Writing the
//   transform's position directly is a teleport: nothing is swept between.
// - A Rigidbody's colliders are swept from where they were at the previous physics step
//   to where code has put them since (a body switched off and on starts afresh).
//
// Contacts (after every physics step, see PhysicsWorld)
// - A pair reports only when at least one side belongs to a moving body, and never two
//   colliders of the same body: static pots against static obstacles never report.
// - Trigger contacts: one side is a trigger; the boxes overlap. Collision contacts: both
//   solid; the boxes touch (a controller resting on the ground or stopped by a wall
//   touches it) or overlap.
// - The whole step's path counts: a trigger crossed within one step reports even when it
//   is thinner than the step's motion (enter in that step, exit in the next).
// - Enter once when a pair starts touching, exit once when it stops. Pairs are handled
//   in a fixed order: by the creation order (GameObject::serial) of the lower object,
//   then of the other; the lower side hears first. Each contact goes to the enabled
//   components of both objects, and to those of the body's object where the collider
//   sits on one of its children.
// - A pair whose side is switched off, disabled or destroyed ends silently (no exit, as
//   on the phone engines); it can start again later. An object switched off during a
//   dispatch gets no further contact in that step, nor does its partner about it.
//
// Broad phase: ray casts, controller moves and contact searches look only at the boxes
// whose span along z (the run's direction) meets the query's. Boxes are placed again when
// their transform or a parent's changes; a centre or size written by code after the box
// first took part counts from the next physics step.
//
// Ray casts skip triggers and the caster's own colliders unless asked, and never hit a
// box they start inside (as on the phone engines, so a probe from inside the player does
// not hit the player).
//
// Everything is deterministic and a physics step allocates nothing once the world's
// reserved lists are large enough for the scene.
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "platform/core/Handle.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"
#include "platform/core/Runtime.h"

namespace tl {

class PhysicsWorld;

// A box in world space.
struct Bounds {
  Vec3 min{0.0f, 0.0f, 0.0f};
  Vec3 max{0.0f, 0.0f, 0.0f};

  static Bounds FromCenterSize(const Vec3& center, const Vec3& size);
  Vec3 center() const { return (min + max) * 0.5f; }
  Vec3 size() const { return max - min; }
  Vec3 extents() const { return (max - min) * 0.5f; }
  // Touching faces do not count as intersecting.
  bool Intersects(const Bounds& other) const;
  bool Contains(const Vec3& point) const;
};

class Collider : public Component {
public:
  ~Collider() override;

  bool isTrigger = false;

  // The box in world space, from the transform as it stands now.
  virtual Bounds bounds() const = 0;
  // The moving body (CharacterController or Rigidbody) this collider moves with, or none.
  Component* attachedBody() const;

  void Awake() override;
  void OnDestroy() override;

protected:
  void activeAndEnabledChanged(bool on) override;
  void transformChanged() override;

private:
  friend class PhysicsWorld;
  friend class CharacterController;
  // Where the broad phase keeps the box: its z span when it was placed.
  float sweepMinZ_ = 0.0f;
  float sweepMaxZ_ = 0.0f;
  bool swept_ = false;
  bool sweepLong_ = false;
  bool sweepStale_ = false;
  PhysicsWorld* world_ = nullptr;
  // Creation order: the object's serial, then the order colliders joined the world.
  std::uint64_t serial_ = 0;
  std::uint64_t seq_ = 0;
  // Per-step working state of the world.
  Bounds stepBounds_;
  Bounds stepReach_; // everything the box covered this step, with the contact slop
  int stepBody_ = -1;
  bool stepLive_ = false;
};

class BoxCollider : public Collider {
public:
  Vec3 center{0.0f, 0.0f, 0.0f};
  Vec3 size{1.0f, 1.0f, 1.0f};

  // Kept while its transform, centre and size stand: most boxes of a course never move,
  // and every step and every query asks.
  Bounds bounds() const override;

private:
  mutable Bounds kept_;
  mutable Vec3 keptCenter_{0.0f}, keptSize_{0.0f};
  mutable std::uint32_t keptVersion_ = 0;
  mutable bool keptValid_ = false;
};

enum class CollisionFlags : unsigned { None = 0, Sides = 1, Above = 2, Below = 4 };
constexpr CollisionFlags operator|(CollisionFlags a, CollisionFlags b) {
  return static_cast<CollisionFlags>(static_cast<unsigned>(a) | static_cast<unsigned>(b));
}
constexpr bool HasFlag(CollisionFlags flags, CollisionFlags flag) {
  return (static_cast<unsigned>(flags) & static_cast<unsigned>(flag)) != 0;
}

// A moving box (a capsule is given as its bounding box). Solid: it is stopped by solid
// boxes and stops other controllers.
class CharacterController : public Collider {
public:
  Vec3 center{0.0f, 0.0f, 0.0f};
  Vec3 size{1.0f, 2.0f, 1.0f};
  // A box whose top is at most this far above the controller's bottom does not stop a
  // grounded controller; it steps onto it (so seams between ground pieces never snag).
  float stepOffset = 0.3f;

  // Moves by motion (world units), swept through solid boxes, sliding along what stops
  // it. Returns which sides touched something.
  CollisionFlags Move(const Vec3& motion);
  // The latest Move touched something below.
  bool isGrounded() const { return HasFlag(flags_, CollisionFlags::Below); }
  CollisionFlags collisionFlags() const { return flags_; }
  // The latest Move's actual displacement per second of step time.
  Vec3 velocity() const { return velocity_; }

  Bounds bounds() const override;

private:
  friend class PhysicsWorld;
  CollisionFlags flags_ = CollisionFlags::None;
  Vec3 velocity_{0.0f, 0.0f, 0.0f};
  // The path of this step's Moves: from sweepStart_ to lastMoveEnd_ when movedThisStep_.
  Vec3 sweepStart_{0.0f, 0.0f, 0.0f};
  Vec3 lastMoveEnd_{0.0f, 0.0f, 0.0f};
  bool movedThisStep_ = false;
};

// Marks its object (and its children's colliders) as a body that code moves.
class Rigidbody : public Component {
public:
  // No dynamics are simulated: a body with this false still goes only where code puts it.
  bool isKinematic = true;

  void Awake() override;
  void OnDisable() override;
  void OnDestroy() override;
  ~Rigidbody() override;

private:
  friend class PhysicsWorld;
  PhysicsWorld* world_ = nullptr;
  Vec3 lastStepPosition_{0.0f, 0.0f, 0.0f};
  bool hasLastStep_ = false;
};

// The other side of a collision contact; valid during the call.
struct Collision {
  Collider* collider = nullptr;
  // Middle of the touching region.
  Vec3 point{0.0f, 0.0f, 0.0f};

  GameObject& gameObject() const { return collider->gameObject(); }
  Transform& transform() const { return collider->transform(); }
  const std::string& tag() const { return collider->tag(); }
  const std::string& name() const { return collider->name(); }
};

struct RaycastHit {
  float distance = 0.0f;
  Vec3 point{0.0f, 0.0f, 0.0f};
  Vec3 normal{0.0f, 0.0f, 0.0f};
  Handle<Collider> collider;

  // None (and empty texts) when there was no hit or the collider is gone.
  GameObject* gameObject() const { return collider ? &collider->gameObject() : nullptr; }
  const std::string& tag() const;
  const std::string& name() const;
};

struct RaycastOptions {
  bool hitTriggers = false;
  // The caster: its own colliders and those of its children are skipped.
  const GameObject* ignore = nullptr;
};

struct Physics {
  static constexpr float kInfinity = std::numeric_limits<float>::infinity();
  // The nearest box the ray meets within maxDistance (direction need not be unit length).
  // A zero or non-finite direction or a negative distance hits nothing.
  static bool Raycast(const Vec3& origin, const Vec3& direction, RaycastHit& hit,
                      float maxDistance = kInfinity, const RaycastOptions& options = {});
  static bool Raycast(const Vec3& origin, const Vec3& direction, float maxDistance = kInfinity,
                      const RaycastOptions& options = {});
};

// The runtime's physics module: Runtime::Current().Module<PhysicsWorld>(). Colliders and
// bodies join it when they wake; physicsStep (after every FixedUpdate pass) finds the
// contacts of the step and dispatches them.
class PhysicsWorld : public RuntimeModule {
public:
  explicit PhysicsWorld(Runtime& runtime);
  ~PhysicsWorld() override;

  void physicsStep() override;

  std::size_t colliderCount() const { return colliders_.size(); }
  // Pairs touching after the latest step (trigger and collision).
  std::size_t contactCount() const { return contacts_.size(); }

  // Collider and body internals.
  struct SolidBox {
    Collider* collider;
    Bounds bounds;
  };
  void add(Collider& c);
  void remove(Collider& c);
  void add(Rigidbody& b);
  void remove(Rigidbody& b);
  // A collider of this world turned on or off: only those on take part.
  void switched(Collider& c, bool on);
  // The live solid boxes within reach of mover's motion, not its own; a scratch list.
  const std::vector<SolidBox>& solidsFor(const CharacterController& mover, const Vec3& motion);
  bool raycast(const Vec3& origin, const Vec3& direction, RaycastHit& hit, float maxDistance,
               const RaycastOptions& options);
  // Creation order of two colliders.
  static bool orderLess(const Collider& a, const Collider& b);
  // A collider's box may have moved: it is placed again before the next query.
  void moved(Collider& c);

private:
  // The colliders a body carries: its object's and those below it that no other body
  // carries. Walked once and kept while the hierarchy stands (slots are reused by body).
  struct Carried {
    const Component* body = nullptr;
    bool valid = false;
    std::vector<Collider*> colliders;
  };
  const std::vector<Collider*>& carried(Component& body);
  struct Body {
    Component* component;
    GameObject* object;
    Vec3 from; // the step's swept path of its colliders (world offsets)
    Vec3 to;
    CharacterController* controller;
  };
  struct Contact {
    Collider* a; // lower order
    Collider* b;
    bool trigger;
    bool operator==(const Contact& o) const { return a == o.a && b == o.b; }
  };

  struct SweepEntry {
    float minZ;
    float maxZ;
    Collider* collider;
  };
  void refreshSweep();
  void sweepIn(Collider& c);
  void sweepOut(Collider& c);
  // Calls f for every live collider whose z span may meet [z0, z1].
  template <typename F> void forEachNear(float z0, float z1, F&& f);
  void prepareStep();
  void findContacts();
  void dispatch();
  void endStep();
  bool liveNow(const Collider& c) const;
  void deliver(Collider& self, Collider& other, bool trigger, bool enter);
  void deliverTo(GameObject& object, Collider& self, Collider& other, bool trigger, bool enter);

  std::uint64_t nextOrder_ = 0;
  std::vector<Collider*> colliders_; // in creation order
  std::vector<Collider*> live_;      // those switched on, in creation order
  std::vector<Collider*> stepped_;   // those the latest step gave step state
  std::vector<Collider*> movers_;    // this step's live colliders of moving bodies
  std::vector<SweepEntry> sweep_;    // live boxes of ordinary depth, by their near z
  std::vector<SweepEntry> deep_;     // live boxes deeper than that (long ground), any order
  std::vector<Collider*> stale_;     // to be placed again
  std::vector<CharacterController*> controllers_;
  std::vector<Rigidbody*> rigidbodies_;
  std::vector<Body> bodies_;
  std::vector<Carried> carried_;
  std::uint64_t carriedVersion_ = ~std::uint64_t{0};
  std::vector<Contact> contacts_;     // touching after the latest step, sorted
  std::vector<Contact> nextContacts_; // being found
  std::vector<SolidBox> scratch_;
  bool dispatching_ = false;
};

} // namespace tl
