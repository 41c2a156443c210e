/*
 * Keeps a tree of scene objects, their transforms and their components in step as they move,
 * switch on and off, and are destroyed. Writes to a transform only mark its subtree stale, and the
 * world values are remade from the root downwards when somebody reads them. Switching works in two
 * passes: refreshActive() first settles the kept flags of a whole subtree, then activateTree() or
 * deactivateTree() runs the hooks. Destruction also runs the hooks first, then ends the lifetime,
 * then queues the object with the runtime. A shared counter rises when the tree's structure
 * changes, so results found by walking it can be checked for age.
 */
#include "platform/core/Object.h"

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <cxxabi.h>
#include <map>
#include <typeindex>
#include <typeinfo>

#include <glm/gtc/matrix_transform.hpp>

#include "platform/core/Log.h"
#include "platform/core/Runtime.h"
#include "platform/core/Scene.h"

namespace tl {

// ---- Transform -------------------------------------------------------------------------

Transform* Transform::parent() const {
  // The link is held by the GameObject alone, so there is no second parent pointer here to keep in
  // step.
  GameObject* p = owner_.parentObject();
  return p ? &p->transform() : nullptr;
}

void Transform::update() const {
  // Translation x rotation x scale and the parent's matrix times it, written out: the
  // terms the full products would add for a local matrix's last row (0, 0, 0, 1) are exact
  // zeros, so the values are those of composing up the chain to the bit.
  if (axesDirty_) {
    // Each column of the rotation matrix is one local axis, stretched by its own scale: no
    // rotation with scale (2, 1, 1) gives (2, 0, 0), (0, 1, 0), (0, 0, 1).
    const glm::mat3 r = glm::mat3_cast(localRotation_);
    for (int j = 0; j < 3; ++j)
      axes_[j] = r[j] * localScale_[j];
    axesDirty_ = false;
  }
  const Vec3* axis = axes_;
  if (const Transform* p = parent()) {
    // world() updates a stale parent first, and that one its own parent, so the chain is remade
    // from the topmost stale transform down. With an unrotated parent at (10, 0, 0) and scale 2, a
    // local position of (1, 0, 0) gives 2 * 1 + 10, so x is 12.
    const Mat4& a = p->world().matrix;
    for (int j = 0; j < 3; ++j)
      world_.matrix[j] = a[0] * axis[j].x + a[1] * axis[j].y + a[2] * axis[j].z;
    world_.matrix[3] = a[0] * localPosition_.x + a[1] * localPosition_.y + a[2] * localPosition_.z + a[3];
  } else {
    for (int j = 0; j < 3; ++j)
      world_.matrix[j] = Vec4(axis[j], 0.0f);
    world_.matrix[3] = Vec4(localPosition_, 1.0f);
  }
  ++version_;
  dirty_ = false;
  // Rotation and scale still belong to the previous matrix at this point; turn() remakes them on
  // the next request.
  turnDirty_ = true;
}

// Called from turn() once the matrix is current. Scales multiply component by component, (2, 1, 1)
// over (3, 1, 1) giving (6, 1, 1), without regard to the local rotation, so under an unevenly
// scaled parent a rotated child's scale is only an approximation of its matrix.
void Transform::updateTurn() const {
  if (const Transform* p = parent()) {
    const World& up = p->turn();
    world_.rotation = up.rotation * localRotation_;
    world_.scale = up.scale * localScale_;
  } else {
    world_.rotation = localRotation_;
    world_.scale = localScale_;
  }
  turnDirty_ = false;
}

const Mat4& Transform::worldToLocal() const {
  const World& w = world();
  if (inverseDirty_) {
    inverse_ = glm::inverse(w.matrix);
    inverseDirty_ = false;
  }
  return inverse_;
}

// Every change to a local value or to the parent must end here, or readers keep getting the old
// world values. Stopping at a dirty transform is sound because update() cleans the parents before
// the child: a clean child cannot be left under a stale parent by reading.
void Transform::changed() {
  inverseDirty_ = true;
  if (dirty_) return;
  dirty_ = true;
  // Watchers hear when kept values go stale, and again only after someone read them.
  if (owner_.hasTransformWatchers()) owner_.transformChanged();
  for (GameObject* child : owner_.childrenList())
    child->transform().changed();
}

// The world point is taken into the parent's space before it is stored: under an unrotated parent
// at (10, 0, 0) with scale 2, a world x of 14 is stored as (14 - 10) / 2 = 2. The kept axes hold
// no position, so they stay valid.
void Transform::setPosition(const Vec3& world) {
  if (const Transform* p = parent())
    localPosition_ = p->InverseTransformPoint(world);
  else
    localPosition_ = world;
  changed();
}

void Transform::setRotation(const Quat& world) {
  if (const Transform* p = parent())
    localRotation_ = glm::inverse(p->rotation()) * world;
  else
    localRotation_ = world;
  // update() would otherwise reuse axes built from the previous rotation.
  axesDirty_ = true;
  changed();
}

void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
  if (owner_.destroyed() || (newParent && newParent->gameObject().destroyed())) return;
  // The walk starts at the new parent itself, so an object put under itself is refused too. A loop
  // in the tree would make the recursive walks endless.
  for (const Transform* t = newParent; t; t = t->parent()) {
    if (t == this) {
      Log::Error(Str("SetParent: ", owner_.name(), " cannot go under its own child ",
                     newParent->gameObject().name()));
      return;
    }
  }
  // The world values have to be read before the relinking, since afterwards they would be worked
  // out against the new parent. The world scale is not preserved: the local scale stays as it is.
  const Vec3 pos = position();
  const Quat rot = rotation();
  const bool wasActive = owner_.activeInHierarchy();
  // This updates the active flags but runs no Awake, OnEnable or OnDisable; those wait until the
  // scene and position below are settled, so hooks see the object in its final place.
  owner_.setParentObject(newParent ? &newParent->gameObject() : nullptr);
  // A tree lives in one scene, so it goes (or stays) with its parent on the next load.
  if (newParent && &newParent->gameObject().scene() != &owner_.scene())
    newParent->gameObject().scene().adoptTree(owner_);
  if (worldPositionStays) {
    setPosition(pos);
    setRotation(rot);
  }
  const bool nowActive = owner_.activeInHierarchy();
  if (wasActive && !nowActive) owner_.deactivateTree();
  if (!wasActive && nowActive) owner_.activateTree();
}

// Counts the list as it stands, including destroyed children that are still linked, while Find
// skips those.
int Transform::childCount() const { return static_cast<int>(owner_.childrenList().size()); }

Transform& Transform::GetChild(int index) const {
  TL_ASSERT(index >= 0 && index < childCount(), "a child index out of range");
  return owner_.childrenList().at(static_cast<std::size_t>(index))->transform();
}

// Looks at direct children only and returns the first match in sibling order.
Transform* Transform::Find(std::string_view childName) const {
  for (GameObject* c : owner_.childrenList())
    if (c->name() == childName && !c->destroyed()) return &c->transform();
  return nullptr;
}

// ---- GameObject ------------------------------------------------------------------------

namespace {
std::atomic<std::uint64_t> gHierarchyVersion{0};
// Relaxed ordering makes the count itself atomic but orders no other memory, so the number must
// not be used to publish data between threads.
void HierarchyChanged() { gHierarchyVersion.fetch_add(1, std::memory_order_relaxed); }
} // namespace

std::uint64_t GameObject::hierarchyVersion() { return gHierarchyVersion.load(std::memory_order_relaxed); }

// Without a current runtime the serial is 0, so such objects share it.
GameObject::GameObject(Scene& scene, std::string name)
    : scene_(&scene), name_(std::move(name)), transform_(*this),
      serial_(Runtime::HasCurrent() ? Runtime::Current().nextSerial() : 0) {}

GameObject::~GameObject() { HierarchyChanged(); }

// Component and child hooks may add components or children to the lists being walked
// (and a pushed vector moves its storage), so these walks go by index, never by iterator.
// NOLINTBEGIN(modernize-loop-convert)
void GameObject::refreshActive() {
  // Reads the parent's kept flag instead of climbing, so the parent must be refreshed before its
  // children.
  const bool now = activeSelf_ && life_.alive() && (!parent_ || parent_->activeInHierarchy_);
  if (now == activeInHierarchy_) return; // then nothing below changes either
  // Stored before the loops, because components and children read this flag while they refresh.
  activeInHierarchy_ = now;
  for (std::size_t i = 0; i < components_.size(); ++i)
    components_[i]->refreshOn();
  for (GameObject* child : children_)
    child->refreshActive();
}

void GameObject::transformChanged() {
  for (std::size_t i = 0; i < components_.size(); ++i)
    if (!components_[i]->destroyed()) components_[i]->worldTransformChanged();
}

void GameObject::setParentObject(GameObject* p) {
  // The other siblings keep their order, and the object joins the end of the new parent's list,
  // even when that is the same parent.
  if (parent_) std::erase(parent_->children_, this);
  parent_ = p;
  if (p) p->children_.push_back(this);
  HierarchyChanged();
  transform_.changed();
  refreshActive();
}

bool GameObject::alive(const Component& c) { return !c.destroyed(); }

void GameObject::SetActive(bool active) {
  if (destroyed() || activeSelf_ == active) return;
  const bool wasActive = activeInHierarchy();
  activeSelf_ = active;
  refreshActive();
  // The flags are already right here, but Awake and OnEnable wait for the scene.
  if (!scene_->awake()) return; // the scene wakes everything once it is built
  // An object switched on under an inactive parent changes its own flag but not this one, so
  // neither branch runs.
  const bool nowActive = activeInHierarchy();
  if (!wasActive && nowActive) activateTree();
  if (wasActive && !nowActive) deactivateTree();
}

void GameObject::activateTree() {
  // Components may switch this object (or others) off inside their hooks; every step
  // checks again that it still stands.
  for (std::size_t i = 0; i < components_.size(); ++i) {
    if (!activeInHierarchy()) return;
    Component& c = *components_[i];
    if (c.destroyed()) continue;
    // Awake runs even on a disabled component; only OnEnable depends on the enabled flag.
    // runAwake() does nothing on later activations.
    c.runAwake();
    // Awake may have switched the object off, in which case OnEnable must not follow.
    if (!activeInHierarchy()) return;
    if (c.enabled()) c.runEnable();
  }
  for (std::size_t i = 0; i < children_.size(); ++i) {
    if (!activeInHierarchy()) return;
    GameObject* child = children_[i];
    if (child->activeSelf_ && !child->destroyed()) child->activateTree();
  }
}

void GameObject::deactivateTree() {
  for (std::size_t i = 0; i < components_.size(); ++i) {
    Component& c = *components_[i];
    // Routines end on switching off, but timed calls are left alone here; only destruction cancels
    // them.
    if (Runtime::HasCurrent()) Runtime::Current().stopRoutines(c, {}, true);
    // Only a component whose OnEnable was signalled gets OnDisable, which keeps the two paired.
    if (c.enableSignalled()) c.runDisable();
  }
  for (std::size_t i = 0; i < children_.size(); ++i) {
    GameObject* child = children_[i];
    if (child->activeSelf_) child->deactivateTree();
  }
}

void GameObject::attach(std::unique_ptr<Component> c, std::uint8_t hooks) {
  c->bind(*this);
  c->attached(hooks, nextComponentSeq_++);
  components_.push_back(std::move(c));
  HierarchyChanged();
  // The reference is to the component, not to its slot in the vector, so it stays good when a hook
  // adds components and the storage moves.
  Component& ref = *components_.back();
  ref.refreshOn();
  // In an awake scene with the object active, Awake and OnEnable have run before AddComponent
  // returns.
  if (scene_->awake() && activeInHierarchy()) {
    ref.runAwake();
    if (ref.enabled() && activeInHierarchy() && !ref.destroyed()) ref.runEnable();
  }
}

void GameObject::markDestroyed() {
  if (destroyed()) return;
  HierarchyChanged();
  const bool wasActive = activeInHierarchy();
  // Children first lose their handles as well: a destroyed parent takes its tree along.
  // Hooks below may add children or components, so the lists are walked by index.
  for (std::size_t i = 0; i < children_.size(); ++i)
    children_[i]->markDestroyed();
  // All components are disabled before the first OnDestroy runs, so no OnDestroy meets a sibling
  // still enabled from before.
  if (wasActive) {
    for (std::size_t i = 0; i < components_.size(); ++i)
      if (components_[i]->enableSignalled()) components_[i]->runDisable();
  }
  for (std::size_t i = 0; i < components_.size(); ++i) {
    Component& c = *components_[i];
    if (c.destroyed()) continue;
    if (Runtime::HasCurrent()) {
      Runtime::Current().stopRoutines(c, {}, true);
      Runtime::Current().cancelInvokes(c, {});
    }
    // A component that never woke gets no OnDestroy.
    if (c.awoken()) c.runDestroy();
    // The lifetime must end before refreshOn(), which then finds the component off and takes it
    // out of the hook lists.
    c.lifetime().end();
    c.refreshOn();
  }
  // Children made by the hooks above go too, or they would outlive their parent's memory.
  for (std::size_t i = 0; i < children_.size(); ++i)
    children_[i]->markDestroyed();
  life_.end();
  refreshActive();
  // Only queued, because hooks and loops further up the call stack may still be using this object.
  if (Runtime::HasCurrent()) Runtime::Current().queueDestroy(*this);
}

// NOLINTEND(modernize-loop-convert)

void GameObject::removeDestroyedComponents() {
  // The counter moves only when something was really removed, so kept walks are not thrown away
  // for nothing.
  if (std::erase_if(components_, [](const std::unique_ptr<Component>& c) { return c->destroyed(); }) > 0)
    HierarchyChanged();
}

void GameObject::SendMessage(std::string_view op, bool requireReceiver) {
  sendMessage(op, {}, requireReceiver, false);
}
void GameObject::SendMessage(std::string_view op, std::string_view text, bool requireReceiver) {
  sendMessage(op, OpArg{text, 0}, requireReceiver, false);
}
void GameObject::SendMessage(std::string_view op, int number, bool requireReceiver) {
  sendMessage(op, OpArg{{}, number}, requireReceiver, false);
}
void GameObject::BroadcastMessage(std::string_view op, bool requireReceiver) {
  sendMessage(op, {}, requireReceiver, true);
}

// Receivers may add components or children while the message goes round: by index.
// NOLINTBEGIN(modernize-loop-convert)
int GameObject::sendMessage(std::string_view op, const OpArg& arg, bool requireReceiver, bool broadcast) {
  // Counts the components that took the message. In a broadcast the children are called with
  // requireReceiver false, so a miss is reported once, at the top: a root with no receiver and two
  // children with one each yields 0 + 1 + 1 = 2 and no error.
  int received = 0;
  // As on the engine: switched-off objects get no messages; disabled components do.
  if (!activeInHierarchy()) {
    if (requireReceiver && !broadcast)
      Log::Error(Str("SendMessage ", op, " has no receiver: ", name_, " is inactive"));
    if (requireReceiver && broadcast)
      Log::Error(Str("BroadcastMessage ", op, " has no receiver: ", name_, " is inactive"));
    return 0;
  }
  for (std::size_t i = 0; i < components_.size(); ++i) {
    Component& c = *components_[i];
    if (c.destroyed()) continue;
    if (c.CallOp(op, arg)) ++received;
  }
  if (broadcast)
    for (std::size_t i = 0; i < children_.size(); ++i)
      received += children_[i]->sendMessage(op, arg, false, true);
  if (received == 0 && requireReceiver)
    Log::Error(Str(broadcast ? "BroadcastMessage " : "SendMessage ", op, " has no receiver on ", name_));
  return received;
}
// NOLINTEND(modernize-loop-convert)

// ---- Component -------------------------------------------------------------------------

const OpTable& Component::StaticOps() {
  static const OpTable table{nullptr, {}};
  return table;
}

std::string_view Component::typeName() const {
  // Demangled once per class; log lines should name classes as the game writes them.
  static std::map<std::type_index, std::string> names;
  const std::type_info& t = typeid(*this);
  auto it = names.find(t);
  if (it == names.end()) {
    int status = 0;
    // The demangler returns a malloc'd buffer, or null on failure, so it is released with free,
    // which accepts null. On failure the raw type name is kept instead.
    char* plain = abi::__cxa_demangle(t.name(), nullptr, nullptr, &status);
    it = names.emplace(t, status == 0 && plain ? plain : t.name()).first;
    std::free(plain);
  }
  // The view points into a map node. Nodes do not move when others are added and none are erased,
  // so it stays valid.
  return it->second;
}

Component::~Component() {
  if (listed_ && Runtime::HasCurrent()) Runtime::Current().relist(*this, 0);
}

void Component::refreshOn() {
  const bool now = computeOn();
  if (now != on_) {
    // Stored before the call, so that isActiveAndEnabled() already gives the new answer inside it.
    on_ = now;
    activeAndEnabledChanged(now);
  }
  // A component that overrides Update and LateUpdate has hooks 2 + 4 = 6: it wants 0 until it has
  // started, 6 while on, and 0 again when switched off.
  const std::uint8_t want = now && started_ ? hooks_ : std::uint8_t{0};
  if (want != listed_ && Runtime::HasCurrent()) Runtime::Current().relist(*this, want);
}

void Component::setEnabled(bool on) {
  if (enabled_ == on || destroyed()) return;
  enabled_ = on;
  refreshOn();
  // The flag alone is kept in these cases; activateTree() reads it later and sends OnEnable then.
  if (!object_ || !object_->scene().awake() || !object_->activeInHierarchy()) return;
  if (on) {
    runAwake();
    runEnable();
  } else if (enableSignalled_) {
    runDisable();
  }
}

void Component::runAwake() {
  if (awoken_) return;
  // Set before the hook runs, so an Awake that toggles its own enabled flag does not start Awake
  // again.
  awoken_ = true;
  HookScope hook;
  Awake();
}

void Component::runEnable() {
  if (enableSignalled_ || destroyed()) return;
  enableSignalled_ = true;
  // Start is queued, not run. The second flag stops a component that is switched off and on before
  // its Start from being queued twice.
  if (!started_ && !startQueued_ && Runtime::HasCurrent()) {
    startQueued_ = true;
    Runtime::Current().queueStart(*this);
  }
  HookScope hook;
  OnEnable();
}

void Component::runDisable() {
  if (!enableSignalled_) return;
  enableSignalled_ = false;
  HookScope hook;
  OnDisable();
}

void Component::runDestroy() {
  HookScope hook;
  OnDestroy();
}

void Component::runStart() {
  // Must be set before refreshOn(), which lists only started components. The per-frame hooks are
  // thus registered before Start itself runs.
  started_ = true;
  startQueued_ = false;
  refreshOn();
  HookScope hook;
  Start();
}

void Component::Invoke(std::string_view op, float delaySeconds) {
  // Only plain operations can be timed: an entry that has just a routine is refused with the same
  // warning as an unknown name.
  const OpEntry* e = ops().find(op);
  if (!e || !e->call) {
    Log::Warning(Str("Invoke: ", typeName(), " has no operation ", op));
    return;
  }
  Runtime::Current().schedule(*this, *e, delaySeconds, 0, false);
}

void Component::InvokeRepeating(std::string_view op, float delaySeconds, float periodSeconds) {
  const OpEntry* e = ops().find(op);
  if (!e || !e->call) {
    Log::Warning(Str("InvokeRepeating: ", typeName(), " has no operation ", op));
    return;
  }
  // Repeating is a flag of its own because a period of 0 is valid here, while Invoke passes 0 for
  // a single call.
  Runtime::Current().schedule(*this, *e, delaySeconds, periodSeconds, true);
}

void Component::CancelInvoke() { Runtime::Current().cancelInvokes(*this, {}); }
void Component::CancelInvoke(std::string_view op) {
  // The runtime takes an empty name to mean every call, so an empty name given here is dropped
  // instead of cancelling them all.
  if (!op.empty()) Runtime::Current().cancelInvokes(*this, op);
}
bool Component::IsInvoking() const { return Runtime::Current().isInvoking(*this, {}); }
bool Component::IsInvoking(std::string_view op) const {
  return !op.empty() && Runtime::Current().isInvoking(*this, op);
}

void Component::StartCoroutine(Routine routine, std::string_view name) {
  Runtime::Current().startRoutine(*this, std::move(routine), name);
}

bool Component::StartCoroutine(std::string_view op) {
  const OpEntry* e = ops().find(op);
  if (!e || !e->start) {
    Log::Warning(Str("StartCoroutine: ", typeName(), " has no routine ", op));
    return false;
  }
  return Runtime::Current().startRoutine(*this, e->start(*this, {}), op);
}

void Component::StopCoroutine(std::string_view name) {
  if (!name.empty()) Runtime::Current().stopRoutines(*this, name, false);
}
void Component::StopAllCoroutines() { Runtime::Current().stopRoutines(*this, {}, true); }

bool Component::CallOp(std::string_view op, const OpArg& arg) {
  const OpEntry* e = ops().find(op);
  if (!e || destroyed()) return false;
  HookScope hook;
  if (e->call) {
    e->call(*this, arg);
  } else if (e->start) {
    // A routine needs an active object, whereas a plain operation above runs regardless.
    if (!gameObject().activeInHierarchy()) return false;
    return Runtime::Current().startRoutine(*this, e->start(*this, arg), op);
  }
  return true;
}

// ---- Free functions --------------------------------------------------------------------

void Destroy(GameObject& object) { object.markDestroyed(); }
void Destroy(GameObject* object) {
  if (object) object->markDestroyed();
}

void Destroy(Component& component) {
  if (component.destroyed()) return;
  HierarchyChanged();
  if (component.enableSignalled()) component.runDisable();
  if (Runtime::HasCurrent()) {
    Runtime::Current().stopRoutines(component, {}, true);
    Runtime::Current().cancelInvokes(component, {});
  }
  if (component.awoken()) component.runDestroy();
  // Ended only after the hooks, so OnDisable and OnDestroy still run on a component that counts as
  // alive.
  component.lifetime().end();
  component.refreshOn();
  // The owner is queued, not the component, since it holds the component's memory.
  if (Runtime::HasCurrent()) Runtime::Current().queueDestroy(component.gameObject());
}

void DontDestroyOnLoad(GameObject& object) {
  // The whole tree has to move together, so the request climbs to the root whichever child it was
  // made on.
  GameObject* root = &object;
  while (root->parentObject())
    root = root->parentObject();
  Runtime::Current().MoveToPersistent(*root);
}

} // namespace tl
