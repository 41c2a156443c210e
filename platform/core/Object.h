#pragma once
// Scene objects, their transforms and the components that carry the game's behaviour.
//
// Lifecycle rules (tests/platform/LifecycleTest.cpp holds them to it):
// - Awake runs once, the first time the object is active in the hierarchy; OnEnable
//   follows. Switching an object on wakes and enables everything that became active
//   before SetActive returns; switching off disables likewise, also on destruction.
// - A component's enabled flag is separate from its object's active flag.
// - Start runs once, before the component's first Update or FixedUpdate, never inside
//   the activation.
// - Destroy makes the target "gone" for handles at once; hooks stop at once; the memory
//   goes at the end of the frame, after OnDisable and OnDestroy.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "platform/core/Assert.h"
#include "platform/core/Handle.h"
#include "platform/core/Math.h"
#include "platform/core/Ops.h"

namespace tl {

class Component;
class GameObject;
class Scene;
class Runtime;
class Collider;
class Routine;
struct Collision;

class Transform {
public:
  explicit Transform(GameObject& owner) : owner_(owner) {}

  Vec3 localPosition() const { return localPosition_; }
  void setLocalPosition(const Vec3& p) {
    localPosition_ = p;
    changed();
  }
  Quat localRotation() const { return localRotation_; }
  void setLocalRotation(const Quat& q) {
    localRotation_ = q;
    axesDirty_ = true;
    changed();
  }
  Vec3 localEulerAngles() const { return EulerAngles(localRotation_); }
  void setLocalEulerAngles(const Vec3& deg) { setLocalRotation(Euler(deg)); }
  Vec3 localScale() const { return localScale_; }
  void setLocalScale(const Vec3& s) {
    localScale_ = s;
    axesDirty_ = true;
    changed();
  }

  Vec3 position() const { return Vec3(world().matrix[3]); }
  void setPosition(const Vec3& world);
  Quat rotation() const { return turn().rotation; }
  void setRotation(const Quat& world);
  Vec3 eulerAngles() const { return EulerAngles(rotation()); }
  void setEulerAngles(const Vec3& deg) { setRotation(Euler(deg)); }
  Vec3 lossyScale() const { return turn().scale; }

  Vec3 forward() const { return rotation() * Vec3(0, 0, 1); }
  Vec3 right() const { return rotation() * Vec3(1, 0, 0); }
  Vec3 up() const { return rotation() * Vec3(0, 1, 0); }

  void Translate(const Vec3& worldDelta) { setPosition(position() + worldDelta); }
  // Degrees about the object's own axes.
  void Rotate(const Vec3& degrees) { setLocalRotation(localRotation_ * Euler(degrees)); }

  // Kept between frames and made again only after this transform or a parent changed,
  // so a frame pays for what moved, not for every object's chain of parents.
  const Mat4& localToWorld() const { return world().matrix; }
  const Mat4& worldToLocal() const;
  Vec3 TransformPoint(const Vec3& local) const { return Vec3(localToWorld() * Vec4(local, 1.0f)); }
  Vec3 InverseTransformPoint(const Vec3& world) const { return Vec3(worldToLocal() * Vec4(world, 1.0f)); }

  Transform* parent() const;
  // Keeps the world position when worldPositionStays, as a level designer expects.
  void SetParent(Transform* parent, bool worldPositionStays = true);
  int childCount() const;
  // From 0 to childCount() - 1; any other index breaks the contract (TL_ASSERT).
  Transform& GetChild(int index) const;
  Transform* Find(std::string_view childName) const;

  GameObject& gameObject() const { return owner_; }

  // Runtime internals: the kept world values go stale with this transform's subtree.
  void changed();
  // Counts the times the kept world values were made again: what a module derived from
  // them holds while this stands (read localToWorld() first, so it is up to date).
  std::uint32_t version() const { return version_; }

private:
  struct World {
    Mat4 matrix{1.0f};
    Quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
    Vec3 scale{1.0f, 1.0f, 1.0f};
  };
  const World& world() const {
    if (dirty_) update();
    return world_;
  }
  // The world matrix and, made only when asked for, the world rotation and scale: drawing
  // needs the matrix of everything that moved, the rest are read by a few.
  const World& turn() const {
    if (dirty_) update();
    if (turnDirty_) updateTurn();
    return world_;
  }
  void update() const;
  void updateTurn() const;

  GameObject& owner_;
  Vec3 localPosition_{0.0f, 0.0f, 0.0f};
  Quat localRotation_{1.0f, 0.0f, 0.0f, 0.0f};
  Vec3 localScale_{1.0f, 1.0f, 1.0f};
  // A dirty transform has only dirty children below it, so marking stops where it finds one.
  mutable World world_;
  mutable Mat4 inverse_{1.0f};
  mutable std::uint32_t version_ = 0;
  mutable bool dirty_ = false;
  mutable bool inverseDirty_ = false;
  mutable bool turnDirty_ = false;
  // The local rotation and scale as three scaled axes, kept while they stand: when only a
  // parent moved (a backdrop that follows the camera), its children reuse them.
  mutable Vec3 axes_[3] = {Vec3(1.0f, 0.0f, 0.0f), Vec3(0.0f, 1.0f, 0.0f), Vec3(0.0f, 0.0f, 1.0f)};
  mutable bool axesDirty_ = false;
};

class GameObject {
public:
  GameObject(Scene& scene, std::string name);
  ~GameObject();
  GameObject(const GameObject&) = delete;
  GameObject& operator=(const GameObject&) = delete;

  const std::string& name() const { return name_; }
  void setName(std::string n) { name_ = std::move(n); }
  const std::string& tag() const { return tag_; }
  void setTag(std::string t) { tag_ = std::move(t); }
  bool CompareTag(std::string_view t) const { return tag_ == t; }

  bool activeSelf() const { return activeSelf_; }
  // Own flag and every parent's, not destroyed; kept as objects switch, move and go.
  bool activeInHierarchy() const { return activeInHierarchy_; }
  void SetActive(bool active);

  Transform& transform() { return transform_; }
  const Transform& transform() const { return transform_; }
  Scene& scene() const { return *scene_; }

  template <typename T, typename... Args> T& AddComponent(Args&&... args) {
    auto c = std::make_unique<T>(std::forward<Args>(args)...);
    T& ref = *c;
    attach(std::move(c), HooksOf<T>());
    return ref;
  }
  template <typename T> T* GetComponent() const {
    for (const auto& c : components_)
      if (auto* t = As<T>(c.get()); t && alive(*c)) return t;
    return nullptr;
  }
  template <typename T> std::vector<T*> GetComponents() const {
    std::vector<T*> out;
    for (const auto& c : components_)
      if (auto* t = As<T>(c.get()); t && alive(*c)) out.push_back(t);
    return out;
  }
  // c as a T, or null (defined below Component).
  template <typename T> static T* As(Component* c);
  // Depth first, this object included; inactive objects only when asked.
  template <typename T> T* GetComponentInChildren(bool includeInactive = false) const;
  template <typename T> std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
  template <typename T> T* GetComponentInParent() const;

  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

  // Calls the named operation on every component of this object that has it.
  void SendMessage(std::string_view op, bool requireReceiver = true);
  void SendMessage(std::string_view op, std::string_view text, bool requireReceiver = true);
  void SendMessage(std::string_view op, int number, bool requireReceiver = true);
  // As SendMessage, on this object and all its children.
  void BroadcastMessage(std::string_view op, bool requireReceiver = true);

  Lifetime& lifetime() { return life_; }
  const Lifetime& lifetime() const { return life_; }
  bool destroyed() const { return !life_.alive(); }
  std::uint64_t serial() const { return serial_; }
  // Where the frame's passes reach this object: the persistent scene first, then each
  // scene's objects in the order they joined it.
  std::uint64_t passOrder() const { return passOrder_; }
  void setPassOrder(std::uint64_t order) { passOrder_ = order; }

  // Runtime internals below; the game does not call these.
  // Changes whenever any object gains a component, a parent or a child, loses one, or is
  // destroyed or freed (a component too): a module may keep what it found walking a tree
  // for as long as this stands.
  static std::uint64_t hierarchyVersion();
  std::vector<GameObject*>& childrenList() { return children_; }
  GameObject* parentObject() const { return parent_; }
  void setParentObject(GameObject* p);
  void setScene(Scene& s) { scene_ = &s; }
  void activateTree();
  void deactivateTree();
  void markDestroyed();
  void removeDestroyedComponents();
  // Components that asked to hear of their object's world transform changing.
  bool hasTransformWatchers() const { return transformWatchers_ > 0; }
  void addTransformWatcher() { ++transformWatchers_; }
  void transformChanged();

private:
  // Brings the kept active flag of this object and its subtree up to date.
  void refreshActive();
  static bool alive(const Component& c);
  // The per-frame hooks T overrides, found at compile time; one it cannot see counts.
  template <typename T> static constexpr std::uint8_t HooksOf();
  void attach(std::unique_ptr<Component> c, std::uint8_t hooks);
  int sendMessage(std::string_view op, const OpArg& arg, bool requireReceiver, bool broadcast);

  Scene* scene_;
  std::string name_;
  std::string tag_ = "Untagged";
  bool activeSelf_ = true;
  bool activeInHierarchy_ = true;
  Transform transform_;
  GameObject* parent_ = nullptr;
  std::vector<GameObject*> children_;
  std::vector<std::unique_ptr<Component>> components_;
  Lifetime life_;
  std::uint64_t serial_;
  std::uint64_t passOrder_ = 0;
  std::uint32_t nextComponentSeq_ = 0;
  std::uint32_t transformWatchers_ = 0;
};

class Component {
public:
  Component() = default;
  virtual ~Component();
  Component(const Component&) = delete;
  Component& operator=(const Component&) = delete;

  GameObject& gameObject() const { return *object_; }
  Transform& transform() const { return object_->transform(); }
  const std::string& name() const { return object_->name(); }
  const std::string& tag() const { return object_->tag(); }
  bool CompareTag(std::string_view t) const { return object_->CompareTag(t); }

  bool enabled() const { return enabled_; }
  void setEnabled(bool on);
  // Read many times a frame by every module, so it is a flag that refreshOn() keeps
  // whenever one of the things it depends on changes, not a walk to the object.
  bool isActiveAndEnabled() const {
    TL_ASSERT(on_ == computeOn(), "a component's on flag missed a change");
    return on_;
  }

  template <typename T> T* GetComponent() const { return object_->GetComponent<T>(); }

  // Named timed calls, resolved through this class's table of operations. They count
  // game time, go on while the object is switched off and end when it is destroyed.
  // A call runs at most once a frame; a period of 0 or less repeats every fixed step.
  void Invoke(std::string_view op, float delaySeconds);
  void InvokeRepeating(std::string_view op, float delaySeconds, float periodSeconds);
  void CancelInvoke();
  void CancelInvoke(std::string_view op);
  bool IsInvoking() const;
  bool IsInvoking(std::string_view op) const;

  // Routines run at once up to their first wait, then on the frame loop. They end when
  // their object is switched off or destroyed, or when stopped by name.
  void StartCoroutine(Routine routine, std::string_view name = {});
  bool StartCoroutine(std::string_view op);
  void StopCoroutine(std::string_view name);
  void StopAllCoroutines();

  // Calls a named operation of this component now. False when the table has no such name.
  bool CallOp(std::string_view op, const OpArg& arg = {});

  static const OpTable& StaticOps();
  virtual const OpTable& ops() const { return StaticOps(); }
  // The class name for log lines.
  virtual std::string_view typeName() const;

  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void OnDisable() {}
  virtual void Start() {}
  virtual void Update() {}
  virtual void LateUpdate() {}
  virtual void FixedUpdate() {}
  virtual void OnTriggerEnter(Collider& /*other*/) {}
  virtual void OnTriggerExit(Collider& /*other*/) {}
  virtual void OnCollisionEnter(const Collision& /*contact*/) {}
  virtual void OnCollisionExit(const Collision& /*contact*/) {}
  virtual void OnPreCull() {}
  virtual void OnPreRender() {}
  virtual void OnBecameVisible() {}
  virtual void OnBecameInvisible() {}
  virtual void OnApplicationPause(bool /*paused*/) {}
  virtual void OnApplicationQuit() {}
  virtual void OnDestroy() {}

  Lifetime& lifetime() { return life_; }
  const Lifetime& lifetime() const { return life_; }
  bool destroyed() const { return !life_.alive(); }

  // Runtime internals.
  void bind(GameObject& o) { object_ = &o; }
  bool awoken() const { return awoken_; }
  bool started() const { return started_; }
  void runAwake();
  void runEnable();
  void runDisable();
  void runStart();
  void runDestroy();
  bool enableSignalled() const { return enableSignalled_; }
  bool wantsStart() const { return !started_ && awoken_; }

  // The per-frame hooks, as bits: the runtime keeps a list for each of the components
  // that override it and are started, enabled and active.
  enum Hook : std::uint8_t { kFixedUpdate = 1, kUpdate = 2, kLateUpdate = 4 };
  std::uint8_t hooks() const { return hooks_; }
  std::uint8_t listedIn() const { return listed_; }
  void setListedIn(std::uint8_t lists) { listed_ = lists; }
  // The order among its object's components.
  std::uint32_t seq() const { return seq_; }
  void attached(std::uint8_t hooks, std::uint32_t seq) {
    hooks_ = hooks;
    seq_ = seq;
  }
  // Called whenever enabled, active, started or destroyed may have changed: keeps the
  // hook lists and the modules' lists of what is switched on.
  void refreshOn();
  // The runtime took it off the start list while it is off; runEnable queues it again.
  void startDequeued() { startQueued_ = false; }
  bool computeOn() const { return enabled_ && object_ && object_->activeInHierarchy() && !destroyed(); }
  // The object's world transform went stale (it or a parent changed); only components
  // that called watchTransform hear it.
  void worldTransformChanged() { transformChanged(); }
  // Its scene's builder has just run (this component is in the built scene, on or off).
  void sceneBuilt() { prepare(); }

protected:
  // A module's component hears here when isActiveAndEnabled() turns (renderers and
  // colliders keep their module's list of what is on). Not a game hook: no game code.
  virtual void activeAndEnabledChanged(bool /*on*/) {}
  virtual void transformChanged() {}
  // A module's component makes here what it would otherwise make on first use, so play
  // grows nothing (an animator binds its controller). Not a game hook: no game code.
  virtual void prepare() {}
  // From now on transformChanged is called whenever the world transform goes stale.
  void watchTransform() {
    if (object_) object_->addTransformWatcher();
  }

private:
  GameObject* object_ = nullptr;
  bool enabled_ = true;
  bool awoken_ = false;
  bool started_ = false;
  bool enableSignalled_ = false; // OnEnable ran and OnDisable has not yet
  bool startQueued_ = false;
  bool on_ = false;
  std::uint8_t hooks_ = 0;
  std::uint8_t listed_ = 0;
  std::uint32_t seq_ = 0;
  Lifetime life_;
};

template <typename T> constexpr std::uint8_t GameObject::HooksOf() {
  // &T::Update names Component's own when T does not override it.
  std::uint8_t hooks = 0;
  if constexpr (requires { &T::FixedUpdate; }) {
    if constexpr (!std::is_same_v<decltype(&T::FixedUpdate), void (Component::*)()>)
      hooks = static_cast<std::uint8_t>(hooks | Component::kFixedUpdate);
  } else {
    hooks = static_cast<std::uint8_t>(hooks | Component::kFixedUpdate);
  }
  if constexpr (requires { &T::Update; }) {
    if constexpr (!std::is_same_v<decltype(&T::Update), void (Component::*)()>)
      hooks = static_cast<std::uint8_t>(hooks | Component::kUpdate);
  } else {
    hooks = static_cast<std::uint8_t>(hooks | Component::kUpdate);
  }
  if constexpr (requires { &T::LateUpdate; }) {
    if constexpr (!std::is_same_v<decltype(&T::LateUpdate), void (Component::*)()>)
      hooks = static_cast<std::uint8_t>(hooks | Component::kLateUpdate);
  } else {
    hooks = static_cast<std::uint8_t>(hooks | Component::kLateUpdate);
  }
  return hooks;
}

// A final class is one exact type, which is a cheaper test than searching c's bases;
// lookups run every frame.
template <typename T> T* GameObject::As(Component* c) {
  if constexpr (std::is_final_v<T> && std::is_base_of_v<Component, T>)
    return typeid(*c) == typeid(T) ? static_cast<T*>(c) : nullptr;
  else
    return dynamic_cast<T*>(c);
}

// Free functions as the game calls them.
void Destroy(GameObject& object);
void Destroy(GameObject* object);
void Destroy(Component& component);
void DontDestroyOnLoad(GameObject& object);

template <typename T> T* GameObject::GetComponentInChildren(bool includeInactive) const {
  if (!includeInactive && !activeInHierarchy()) return nullptr;
  if (T* t = GetComponent<T>()) return t;
  for (GameObject* child : children_)
    if (T* t = child->GetComponentInChildren<T>(includeInactive)) return t;
  return nullptr;
}

template <typename T> std::vector<T*> GameObject::GetComponentsInChildren(bool includeInactive) const {
  std::vector<T*> out;
  if (!includeInactive && !activeInHierarchy()) return out;
  for (T* t : GetComponents<T>())
    out.push_back(t);
  for (GameObject* child : children_)
    for (T* t : child->GetComponentsInChildren<T>(includeInactive))
      out.push_back(t);
  return out;
}

template <typename T> T* GameObject::GetComponentInParent() const {
  for (const GameObject* o = this; o; o = o->parent_)
    if (T* t = o->GetComponent<T>()) return t;
  return nullptr;
}

} // namespace tl
