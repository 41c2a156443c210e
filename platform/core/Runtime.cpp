/*
 * Runs the game: it owns the scenes, services, clocks, timers and routines, and Step moves them
 * all forward by one frame. A frame completes a pending scene load, polls input and services, runs
 * the fixed steps owed, then Update, timers, routines and LateUpdate, and finally sweeps dead
 * entries and renders. Hooks may change nearly all of this state while it is being walked, so
 * loops go by index, removals are first marked, and scene loads asked for inside a frame are
 * queued. The free functions and the Time facade reach the same state through the current runtime.
 */
#include "platform/core/Runtime.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <thread>

#include "platform/core/Log.h"
#include "platform/core/StaticReset.h"
#include "platform/services/LocalAdNetwork.h"
#include "platform/services/Random.h"
#include "platform/services/Services.h"
#include "platform/services/Settings.h"

namespace tl {
namespace {
// The machine's steady clock, for pacing only: game code never reads it.
double RealSeconds() {
  return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}
} // namespace

namespace {
// The runtime built last. Each one remembers the one before it and puts it back when destroyed, so
// nested runtimes must be destroyed in reverse order of construction.
Runtime* g_current = nullptr;
constexpr int kMaxFixedStepsPerFrame = 8;
} // namespace

Runtime::Runtime(RuntimeConfig config) : config_(std::move(config)), previous_(g_current) {
  // Set before the rest of the constructor runs, so code called from here can already use
  // Current().
  g_current = this;
  // A runtime is a fresh launch: every class-wide field starts over.
  ResetAllStatics();
  // Seeding follows the reset of the statics, so the reset cannot undo it.
  Random::Seed(config_.seed);
  if (config_.dataDir.empty()) {
    settings_ = std::make_unique<SettingsStore>();
  } else {
    if (!EnsureDir(config_.dataDir)) Log::Warning(Str("Cannot create the data folder ", config_.dataDir));
    settings_ = std::make_unique<SettingsStore>(config_.dataDir + "/settings.json");
  }
  services_ = std::make_unique<Services>();
  services_->gameService = std::make_unique<LocalGameService>(
      config_.dataDir.empty() ? std::string() : config_.dataDir + "/game_service.json",
      config_.dataDir.empty() ? std::string() : config_.dataDir + "/saved_games");
  services_->purchases = std::make_unique<LocalPurchaseService>();
  if (config_.timeServer.empty())
    services_->networkTime = std::make_unique<ScriptedNetworkTime>();
  else
    services_->networkTime = std::make_unique<SntpClient>(config_.timeServer);
  AdBehaviour ads;
  if (!ParseAdMode(config_.ads, ads))
    Log::Warning(Str("Unknown ad mode '", config_.ads, "'; ads behave as \"ok\""));
  services_->advertising = std::make_unique<LocalAdNetwork>(ads);
  persistent_ = std::make_unique<Scene>("DontDestroyOnLoad", -1);
  persistent_->wakeAll();
  // Room for a busy stage's timed calls (every pot hit schedules some) and routines, so a
  // running stage never grows these lists.
  timers_.reserve(256);
  routines_.reserve(128);
  for (HookList* list : {&fixedUpdates_, &updates_, &lateUpdates_})
    list->items.reserve(512);
}

// With inFrame_ set, a load requested by a destroy hook is only queued, so no new scene is built
// while the runtime is coming down.
Runtime::~Runtime() {
  // Objects go before the services and modules they may call.
  inFrame_ = true;
  if (active_) active_->destroyAll();
  persistent_->destroyAll();
  // The slots hold raw coroutine handles taken out of their Routine objects, so nothing else frees
  // the frames of routines that are still suspended.
  for (auto& r : routines_)
    if (r.handle) r.handle.destroy();
  routines_.clear();
  timers_.clear();
  active_.reset();
  persistent_.reset();
  modules_.clear();
  ownedModules_.clear();
  g_current = previous_;
}

// Needs a live runtime; where there may be none, ask HasCurrent first.
Runtime& Runtime::Current() { return *g_current; }
bool Runtime::HasCurrent() { return g_current != nullptr; }

// ---- Scenes ----------------------------------------------------------------------------

void Runtime::RegisterScene(int buildIndex, std::string name, SceneBuilder builder) {
  registry_.push_back({buildIndex, std::move(name), std::move(builder)});
}

bool Runtime::HasScene(std::string_view name) const { return entry(name) != nullptr; }

// Returns the first match in registration order, so an earlier registration hides a later one with
// the same index.
const Runtime::SceneEntry* Runtime::entry(int buildIndex) const {
  for (const auto& e : registry_)
    if (e.buildIndex == buildIndex) return &e;
  return nullptr;
}

const Runtime::SceneEntry* Runtime::entry(std::string_view name) const {
  for (const auto& e : registry_)
    if (e.name == name) return &e;
  return nullptr;
}

// Loads on the spot only for a plain request made outside any frame or hook. Otherwise the request
// is stored, and the next Step carries it out. The entry must not be null; the callers check that.
std::shared_ptr<AsyncOperation> Runtime::requestLoad(const SceneEntry* e, bool async) {
  auto op = std::make_shared<AsyncOperation>();
  if (!async && !inFrame_ && hookDepth_ == 0) {
    performLoad(*e);
    op->isDone = true;
    op->progress = 1;
    return op;
  }
  // The latest request wins; whoever waits on the one it replaced is let go.
  if (pendingOp_) pendingOp_->isDone = true;
  pendingLoad_ = e;
  pendingOp_ = op;
  // Stays at 0.9 until Step has performed the load and sets it to 1. A replaced operation is
  // marked done but keeps 0.9.
  op->progress = 0.9f;
  return op;
}

bool Runtime::LoadScene(int buildIndex) {
  const SceneEntry* e = entry(buildIndex);
  if (!e) {
    Log::Error(Str("No scene with build index ", buildIndex));
    return false;
  }
  // True means the scene exists and its load was accepted. Called from Update, for example, the
  // old scene is still active when this returns.
  requestLoad(e, false);
  return true;
}

bool Runtime::LoadScene(std::string_view name) {
  const SceneEntry* e = entry(name);
  if (!e) {
    Log::Error(Str("No scene named ", name));
    return false;
  }
  requestLoad(e, false);
  return true;
}

std::shared_ptr<AsyncOperation> Runtime::LoadSceneAsync(int buildIndex) {
  const SceneEntry* e = entry(buildIndex);
  if (!e) {
    Log::Error(Str("No scene with build index ", buildIndex));
    return nullptr;
  }
  return requestLoad(e, true);
}

std::shared_ptr<AsyncOperation> Runtime::LoadSceneAsync(std::string_view name) {
  const SceneEntry* e = entry(name);
  if (!e) {
    Log::Error(Str("No scene named ", name));
    // Awaiting this null through WaitFor does not hang: the wait then holds no operation, and
    // waitDone lets it go on the following frame.
    return nullptr;
  }
  return requestLoad(e, true);
}

// Swaps the active scene in a fixed order: modules hear of the unload while the old objects still
// exist, then those objects go, and only then is the new scene built and woken.
void Runtime::performLoad(const SceneEntry& e) {
  // Step calls this with the flag already set and requestLoad with it clear, so the old value is
  // restored rather than false.
  const bool wasInFrame = inFrame_;
  inFrame_ = true; // anything the old scene's hooks load now waits for the next frame
  if (active_) {
    for (std::size_t i = 0; i < modules_.size(); ++i) // NOLINT(modernize-loop-convert): see AddModule
      modules_[i]->sceneUnloading(*active_);
    active_->destroyAll();
  }
  active_.reset();
  collectDestroyed();
  compact();
  active_ = std::make_unique<Scene>(e.name, e.buildIndex);
  time_.levelLoadTime = time_.time;
  Log::Info(Str("Loaded scene ", e.buildIndex, " \"", e.name, "\""));
  e.builder(*active_);
  // All components get sceneBuilt before wakeAll runs, so that hook sees the complete scene while
  // it is still asleep.
  for (const auto& o : active_->objects())
    for (const auto& c : o->components())
      c->sceneBuilt();
  active_->wakeAll();
  // Objects moved to the persistent scene during the build are no longer reached by the new
  // scene's wakeAll. They are checked again here because waking the others may have destroyed,
  // reparented or switched them off.
  for (const Handle<GameObject>& h : lateWake_)
    if (GameObject* o = h.get(); o && !o->parentObject() && o->activeSelf()) o->activateTree();
  lateWake_.clear();
  inFrame_ = wasInFrame;
}

void Runtime::MoveToPersistent(GameObject& root) {
  // Taken before adoptTree, because the check below is about the scene the object came from.
  Scene& from = root.scene();
  if (&from == persistent_.get() || root.destroyed()) return;
  persistent_->adoptTree(root);
  // Kept while its scene is still being built: it wakes together with that scene.
  if (!from.awake()) lateWake_.emplace_back(&root);
}

std::string SceneManager::activeSceneName() {
  const Scene* s = Runtime::Current().activeScene();
  return s ? s->name() : std::string();
}

int SceneManager::activeSceneBuildIndex() {
  const Scene* s = Runtime::Current().activeScene();
  return s ? s->buildIndex() : -1;
}

GameObject& CreateObject(std::string name, GameObject* parent) {
  // A parent decides the scene. Without one the object joins the active scene, or the persistent
  // scene while none is loaded, where later loads do not remove it.
  Scene* s = parent ? &parent->scene() : Runtime::Current().activeScene();
  if (!s) s = &Runtime::Current().persistentScene();
  return s->CreateObject(std::move(name), parent);
}

// ---- Finding ---------------------------------------------------------------------------

GameObject* Runtime::Find(std::string_view name) const {
  GameObject* found = nullptr;
  // The walk does not stop at a match, so the test on found is what keeps the first one. Inactive
  // objects are skipped.
  ForEachObject([&](GameObject& o) {
    if (!found && o.name() == name && o.activeInHierarchy()) found = &o;
  });
  return found;
}

GameObject* Runtime::FindWithTag(std::string_view tag) const {
  GameObject* found = nullptr;
  ForEachObject([&](GameObject& o) {
    if (!found && o.tag() == tag && o.activeInHierarchy()) found = &o;
  });
  return found;
}

std::vector<GameObject*> Runtime::FindGameObjectsWithTag(std::string_view tag) const {
  std::vector<GameObject*> out;
  ForEachObject([&](GameObject& o) {
    if (o.tag() == tag && o.activeInHierarchy()) out.push_back(&o);
  });
  return out;
}

// ---- The frame -------------------------------------------------------------------------

namespace {
// Persistent objects come first in every pass; the active scene's follow.
constexpr std::uint64_t kSceneOrderBase = std::uint64_t{1} << 62;

// Sorts by object first and by component seq within an object, so an object's components stay next
// to each other in a pass.
bool PassLess(const Component* a, const Component* b) {
  const std::uint64_t x = a->gameObject().passOrder(), y = b->gameObject().passOrder();
  return x != y ? x < y : a->seq() < b->seq();
}
} // namespace

// Gives the object a fresh place at the end of its scene's group. A persistent object with serial
// 7 gets 7 and an active one with serial 3 gets 2^62 + 3, so the persistent one still runs first.
void Runtime::joinedScene(GameObject& o) {
  const std::uint64_t order = (&o.scene() == persistent_.get() ? 0 : kSceneOrderBase) + ++passOrderSerial_;
  if (passRunning_) {
    for (const auto& c : o.components())
      if (c->listedIn()) {
        // Moving listed components now would disturb the running pass, so the new order waits
        // until it ends. One listed component is enough to defer the whole object.
        reorderAfterPass_.emplace_back(&o, order);
        return;
      }
  }
  reorder(o, order);
}

// Components leave the lists while the old order is still set, because relist finds them by binary
// search on that order and the lists must stay sorted.
void Runtime::reorder(GameObject& o, std::uint64_t order) {
  const auto& comps = o.components();
  for (const auto& c : comps)
    if (c->listedIn()) relist(*c, 0);
  o.setPassOrder(order);
  for (const auto& c : comps)
    c->refreshOn();
}

// lists is a bit mask of the passes the component should be in, and only the differences are
// applied. Going from kUpdate to kUpdate plus kLateUpdate touches lateUpdates_ alone.
void Runtime::relist(Component& c, std::uint8_t lists) {
  const std::uint8_t had = c.listedIn();
  c.setListedIn(lists);
  for (auto [bit, list] :
       {std::pair{Component::kFixedUpdate, &fixedUpdates_}, std::pair{Component::kUpdate, &updates_},
        std::pair{Component::kLateUpdate, &lateUpdates_}}) {
    const bool want = (lists & bit) != 0, has = (had & bit) != 0;
    if (want == has) continue;
    auto& items = list->items;
    auto at = std::lower_bound(items.begin(), items.end(), &c, PassLess);
    const auto index = static_cast<std::size_t>(at - items.begin());
    if (want) {
      items.insert(at, &c);
      // Keeps next on the same component. With next at 5, an insertion at 2 moves it to 6 and the
      // newcomer misses this pass; an insertion at 5 or later still runs in it.
      if (list->running && index < list->next) ++list->next;
    } else {
      // Falls back to a linear search when the binary search does not land on this component.
      if (at == items.end() || *at != &c) at = std::find(items.begin(), items.end(), &c);
      if (at == items.end()) continue;
      const auto found = static_cast<std::size_t>(at - items.begin());
      items.erase(at);
      // With next at 5, removing index 3 moves the component due next to index 4, so without this
      // step it would be skipped.
      if (list->running && found < list->next) --list->next;
    }
  }
}

template <typename F> void Runtime::runPass(HookList& list, F&& f) {
  // Only what is on is listed; started and on are checked again as each comes up, since
  // an earlier hook may have switched it off.
  list.running = passRunning_ = true;
  // The cursor lives in the list rather than in a local variable so that relist can shift it. It
  // is advanced before the hook runs, so a component may remove itself.
  list.next = 0;
  while (list.next < list.items.size()) {
    Component& c = *list.items[list.next++];
    if (c.started() && c.isActiveAndEnabled()) f(c);
  }
  // The flags are cleared before the deferred moves are applied, so relist edits the lists as it
  // does outside a pass.
  list.running = passRunning_ = false;
  if (reorderAfterPass_.empty()) return;
  for (auto& [h, order] : reorderAfterPass_)
    if (GameObject* o = h.get()) reorder(*o, order);
  reorderAfterPass_.clear();
}

// Hooks may make a module on first use (a click that wakes the scene's first collider),
// so the loops over modules go by index: one added mid-pass joins that pass.
void Runtime::AddModule(RuntimeModule& module) { modules_.push_back(&module); }
void Runtime::RemoveModule(RuntimeModule& module) { std::erase(modules_, &module); }

void Runtime::runStarts() {
  // Components queued by a Start that runs here lie beyond n and wait for the next call.
  const std::size_t n = pendingStart_.size();
  for (std::size_t i = 0; i < n; ++i) {
    Component* c = pendingStart_[i].get();
    if (!c) continue;
    if (c->started()) {
      pendingStart_[i].reset();
    } else if (c->isActiveAndEnabled()) {
      // Cleared before runStart, which may lead to new entries, so the slot need not be touched
      // afterwards.
      pendingStart_[i].reset();
      c->runStart();
    } else if (!c->enableSignalled()) {
      // Switched off before it started (a pooled piece made and put away): it waits off the
      // list, and its next OnEnable puts it back, so what is off costs no frame anything.
      pendingStart_[i].reset();
      c->startDequeued();
    }
  }
  // Handles emptied above are dropped in one sweep, as erasing inside the loop would shift the
  // indexes. A component that is off but still has its enable signalled stays queued.
  std::erase_if(pendingStart_, [](const Handle<Component>& h) {
    Component* c = h.get();
    return !c || c->started();
  });
}

void Runtime::runFixedStep() {
  // Runs before each fixed step, because runPass passes over components that have not started.
  runStarts();
  runPass(fixedUpdates_, [](Component& c) { c.FixedUpdate(); });
  for (std::size_t i = 0; i < modules_.size(); ++i) // NOLINT(modernize-loop-convert): see AddModule
    modules_[i]->physicsStep();
}

void Runtime::Step(double realSeconds) {
  if (inFrame_ || hookDepth_ > 0) {
    Log::Error("Runtime::Step called from inside a frame or a hook; ignored");
    return;
  }
  inFrame_ = true;
  const double frameStart = RealSeconds();
  // An asynchronous load completes at the start of the next frame, whatever the time scale.
  if (pendingLoad_) {
    // The request is taken out before loading, so a load asked for by the new scene's hooks
    // becomes a fresh request for the next frame instead of being wiped.
    const SceneEntry* e = pendingLoad_;
    auto op = pendingOp_;
    pendingLoad_ = nullptr;
    pendingOp_.reset();
    performLoad(*e);
    if (op) {
      // Set only after the scene is awake. A surviving routine that waits on this operation
      // resumes later in this same Step.
      op->isDone = true;
      op->progress = 1;
    }
  }

  // Counted after the load, so a routine that begins a NextFrame wait while the scene wakes at
  // count 4 sees 5 in runRoutines and resumes within this Step.
  ++time_.frameCount;
  input_.beginFrame(config_.screenHeight);
  // Outside answers arrive with the input: at the start of the frame, on this thread.
  if (services_->networkTime) services_->networkTime->Poll(time_.unscaledTime);
  if (services_->purchases) services_->purchases->Poll(time_.unscaledTime);
  if (services_->gameService) services_->gameService->Poll(time_.unscaledTime);
  if (services_->advertising) services_->advertising->Poll(time_.unscaledTime);
  for (std::size_t i = 0; i < modules_.size(); ++i) // NOLINT(modernize-loop-convert): see AddModule
    modules_[i]->inputPolled();

  const double scale = std::max(0.0, time_.timeScale);
  // A capture frame rate replaces the caller's time: at 50, each frame lasts exactly 0.02 s
  // whatever was passed in.
  const double real = time_.captureFramerate > 0 ? 1.0 / time_.captureFramerate : std::max(0.0, realSeconds);
  time_.unscaledDeltaTime = real;
  time_.unscaledTime += real;
  // The cap comes before the scale and leaves unscaled time alone. With a maximum of 0.1, a real
  // frame of 0.5 and a scale of 2, dt is 0.2 while unscaledTime gains 0.5.
  const double dt = std::min(real, time_.maximumDeltaTime) * scale;
  time_.frameDeltaTime = dt;
  time_.frameTime += dt;

  // Fixed steps for the game time owed, each at its own fixed time.
  time_.inFixedStep = true;
  time_.deltaTime = time_.fixedDeltaTime;
  int steps = 0;
  // With a step of 0.02, fixedTime 0.10 and frameTime 0.15, this steps to 0.12 and 0.14 and leaves
  // 0.01 for later. The 1e-9 keeps rounding from losing a step that is exactly due.
  while (time_.fixedTime + time_.fixedDeltaTime <= time_.frameTime + 1e-9 && steps < kMaxFixedStepsPerFrame) {
    time_.fixedTime += time_.fixedDeltaTime;
    time_.time = time_.fixedTime;
    runFixedStep();
    ++steps;
  }
  // At the cap, most of the backlog is dropped. From fixedTime 1.00 with frameTime 1.50 and a step
  // of 0.02, eight steps reach 1.16; this moves it to 1.48, so one old step is carried over.
  if (steps == kMaxFixedStepsPerFrame)
    time_.fixedTime = std::max(time_.fixedTime, time_.frameTime - time_.fixedDeltaTime);
  time_.inFixedStep = false;
  time_.time = time_.frameTime;
  time_.deltaTime = dt;

  // Needed besides the call in each fixed step: a frame may owe no fixed step, and the last one
  // may have queued new components.
  runStarts();
  runPass(updates_, [](Component& c) { c.Update(); });
  for (std::size_t i = 0; i < modules_.size(); ++i) // NOLINT(modernize-loop-convert): see AddModule
    modules_[i]->afterUpdate();
  runTimers();
  runRoutines();
  runPass(lateUpdates_, [](Component& c) { c.LateUpdate(); });
  // Sweeping waits until the passes, timers and routines are finished, since they hold pointers
  // and indexes into what is removed here.
  collectDestroyed();
  compact();
  for (std::size_t i = 0; i < modules_.size(); ++i) // NOLINT(modernize-loop-convert): see AddModule
    modules_[i]->render();
  paceForOutsideRequests(frameStart, real);
  inFrame_ = false;
}

// A headless run can go faster than real time, so while an outside request is pending each frame
// is stretched to its nominal length. A 1/60 s frame computed in 2 ms sleeps for about 14.7 ms.
void Runtime::paceForOutsideRequests(double frameStartSeconds, double realSeconds) const {
  if (!config_.headless || !services_->outsideRequestPending()) return;
  const double left = frameStartSeconds + realSeconds - RealSeconds();
  if (left > 0) std::this_thread::sleep_for(std::chrono::duration<double>(left));
}

void Runtime::RunFrames(int frames, double realSecondsPerFrame) {
  for (int i = 0; i < frames && !quitRequested_; ++i)
    Step(realSecondsPerFrame);
}

// Tests done before each step and once more after the last, so with maxFrames at 0 it is still
// asked once.
bool Runtime::RunUntil(const std::function<bool()>& done, int maxFrames) {
  for (int i = 0; i < maxFrames; ++i) {
    if (done()) return true;
    Step(1.0 / 60.0);
  }
  return done();
}

void Runtime::collectDestroyed() {
  if (!destroyPending_) return;
  // Cleared before the sweep, so a destruction requested during it sets the flag again for the
  // next one.
  destroyPending_ = false;
  for (Scene* s : {persistent_.get(), active_.get()})
    if (s) s->collectDestroyed();
}

// ---- Timed calls -----------------------------------------------------------------------

void Runtime::schedule(Component& target, const OpEntry& op, double delay, double period, bool repeating) {
  // A negative delay counts as 0. The entry's call must be set, as runTimers uses it unchecked,
  // and the entry must outlive the timer, which keeps only its address. The final -1 matches no
  // frame, so the timer can run in the first one.
  const double now = time_.time;
  timers_.push_back(
      {Handle<Component>(target), &op, now + std::max(0.0, delay), period, repeating, false, -1});
}

// Only marks timers, because this may be called from a timed call while runTimers is indexing the
// list; compact erases them later. An empty name matches every operation of the target.
void Runtime::cancelInvokes(const Component& target, std::string_view op) {
  for (Timer& t : timers_)
    if (t.target.get() == &target && (op.empty() || t.op->name == op)) t.cancelled = true;
}

bool Runtime::isInvoking(const Component& target, std::string_view op) const {
  for (const Timer& t : timers_)
    if (!t.cancelled && t.target.get() == &target && (op.empty() || t.op->name == op)) return true;
  return false;
}

void Runtime::runTimers() {
  // While time stands still, even calls that are already due are held back.
  if (time_.timeScale <= 0) return;
  // Calls scheduled during this step wait for the next frame's step. Due calls run in
  // the order of their deadlines (ties in the order they were made), each once a frame.
  const std::size_t n = timers_.size();
  const double now = time_.time;
  const long long frame = time_.frameCount;
  for (;;) {
    // The list is searched anew after each call, since that call may have cancelled others. The
    // value n means nothing is due, and the strict comparison leaves ties to the earlier entry.
    std::size_t next = n;
    for (std::size_t i = 0; i < n; ++i) {
      const Timer& t = timers_[i];
      if (t.cancelled || t.lastFrame == frame || t.due > now + 1e-9) continue;
      if (next == n || t.due < timers_[next].due) next = i;
    }
    if (next == n) return;
    Timer& t = timers_[next];
    t.lastFrame = frame;
    Component* c = t.target.get();
    if (!c) {
      t.cancelled = true;
      continue;
    }
    // A repeating call is moved on from its deadline, not from now, so it does not drift: due at
    // 1.00 with period 0.5 and run at 1.01, it is next due at 1.50. A single call is marked
    // cancelled before it runs, so it may schedule itself again and isInvoking no longer counts
    // it.
    const OpEntry* op = t.op;
    if (t.repeating)
      t.due += t.period > 0 ? t.period : time_.fixedDeltaTime;
    else
      t.cancelled = true;
    HookScope hook;
    op->call(*c, {}); // may add timers: t is not used after this
  }
}

// ---- Routines --------------------------------------------------------------------------

void BeginWait(WaitState& wait, WaitKind kind, double seconds) {
  // Deadlines are fixed when the wait begins: a GameSeconds wait of 0.5 at time 2.0 ends at 2.5.
  // Inside a fixed step, that clock shows the step's own time.
  Runtime& mrt = Runtime::Current();
  wait.kind = kind;
  wait.sinceFrame = mrt.time().frameCount;
  switch (kind) {
  case WaitKind::GameSeconds: wait.until = mrt.time().time + seconds; break;
  case WaitKind::RealSeconds: wait.until = mrt.time().unscaledTime + seconds; break;
  default: wait.until = 0; break;
  }
}

std::shared_ptr<AsyncOperation> KeepAlive(AsyncOperation* op) {
  return op ? op->weak_from_this().lock() : nullptr;
}

bool Runtime::waitDone(const WaitState& w) const {
  // This holds even for a deadline already reached, so a wait of 0 seconds still lasts until a
  // later frame.
  if (time_.frameCount <= w.sinceFrame) return false;
  switch (w.kind) {
  case WaitKind::None:
  case WaitKind::NextFrame: return true;
  case WaitKind::GameSeconds: return time_.time + 1e-9 >= w.until;
  case WaitKind::RealSeconds: return time_.unscaledTime + 1e-9 >= w.until;
  case WaitKind::Async: return !w.op || w.op->isDone;
  case WaitKind::Condition: return !w.condition || w.condition(w.conditionContext);
  }
  return true;
}

// Returns true once the routine has run to its first wait, even if it finished or failed there.
bool Runtime::startRoutine(Component& owner, Routine routine, std::string_view name) {
  // From here on nothing frees the coroutine by itself, so each path must either destroy it or
  // leave it in a slot.
  Routine::Handle h = routine.release();
  if (!h) return false;
  if (!owner.gameObject().activeInHierarchy() || owner.destroyed()) {
    Log::Warning(Str("Routine ", name, " not started: its object ", owner.name(), " is inactive"));
    h.destroy();
    return false;
  }
  // Listed before it first runs, so a stopRoutines call from inside the routine can find it.
  routines_.push_back({Handle<Component>(owner), std::string(name), h, false, false});
  // Runs at once up to its first wait. The slot may move while it runs; find it by handle.
  routines_.back().running = true;
  {
    HookScope hook;
    h.resume();
  }
  for (auto& s : routines_) {
    if (s.handle != h) continue;
    s.running = false;
    if (h.done() || s.stopped) {
      // An exception does not leave the coroutine: the promise records it as failed, and it is
      // reported here before the frame is destroyed.
      if (h.promise().failed) Log::Error(Str("Routine ", name, " on ", owner.name(), " failed"));
      h.destroy();
      s.handle = {};
    }
    break;
  }
  return true;
}

void Runtime::stopRoutines(const Component& owner, std::string_view name, bool all) {
  for (auto& s : routines_) {
    if (!s.handle || s.owner.get() != &owner) continue;
    if (!all && s.name != name) continue;
    // A coroutine cannot be destroyed while it is executing, so the one making this call is only
    // marked, and whoever resumed it destroys it once control comes back.
    if (s.running) {
      s.stopped = true; // it ends when it next suspends
    } else {
      s.handle.destroy();
      s.handle = {};
    }
  }
}

void Runtime::runRoutines() {
  // Routines started during this loop have already run to their first wait and are looked at from
  // the next frame on.
  const std::size_t n = routines_.size();
  for (std::size_t i = 0; i < n; ++i) {
    if (!routines_[i].handle) continue;
    Component* owner = routines_[i].owner.get();
    // Deactivating the object ends its routines for good rather than pausing them. Disabling only
    // the component does not stop them.
    if (!owner || !owner->gameObject().activeInHierarchy()) {
      routines_[i].handle.destroy();
      routines_[i].handle = {};
      continue;
    }
    if (!waitDone(routines_[i].handle.promise().wait)) continue;
    Routine::Handle h = routines_[i].handle;
    routines_[i].running = true;
    h.resume();
    // The vector may have grown while the routine ran; index i still names this slot.
    RoutineSlot& s = routines_[i];
    s.running = false;
    if (h.done() || s.stopped) {
      if (h.promise().failed) Log::Error(Str("Routine ", s.name, " on ", owner->name(), " failed"));
      h.destroy();
      s.handle = {};
    }
  }
}

// Shifts the indexes of both lists, so it must not run inside runTimers or runRoutines. It is
// called at the end of a frame and during a load, when neither is active.
void Runtime::compact() {
  std::erase_if(timers_, [](const Timer& t) { return t.cancelled; });
  std::erase_if(routines_, [](const RoutineSlot& s) { return !s.handle; });
}

// ---- Application -----------------------------------------------------------------------

void Runtime::ApplicationPause(bool paused) {
  // Targets are collected as handles first, because a hook may create or destroy objects while the
  // others are still being told.
  std::vector<Handle<Component>> targets;
  ForEachObject([&](GameObject& o) {
    if (!o.activeInHierarchy()) return;
    for (const auto& c : o.components())
      if (c->isActiveAndEnabled()) targets.emplace_back(c.get());
  });
  HookScope hook;
  for (auto& t : targets)
    if (Component* c = t.get()) c->OnApplicationPause(paused);
}

void Runtime::Quit() {
  if (quitRequested_) return;
  // Set before the hooks run, so a Quit from OnApplicationQuit returns at once. RunFrames checks
  // it before each step.
  quitRequested_ = true;
  std::vector<Handle<Component>> targets;
  ForEachObject([&](GameObject& o) {
    for (const auto& c : o.components())
      if (c->isActiveAndEnabled()) targets.emplace_back(c.get());
  });
  HookScope hook;
  for (auto& t : targets)
    if (Component* c = t.get()) c->OnApplicationQuit();
}

// These accessors all go through Current(), so they need a live runtime, and the references must
// not be kept beyond it.
GameService& Social() { return *Runtime::Current().services().gameService; }
PurchaseService& Purchases() { return *Runtime::Current().services().purchases; }
NetworkTime& NetworkTimeSource() { return *Runtime::Current().services().networkTime; }
Device& DeviceServices() { return Runtime::Current().services().device; }
Advertising& Ads() { return *Runtime::Current().services().advertising; }

// ---- Time facade -----------------------------------------------------------------------

float Time::deltaTime() { return static_cast<float>(Runtime::Current().time().deltaTime); }
float Time::unscaledDeltaTime() { return static_cast<float>(Runtime::Current().time().unscaledDeltaTime); }
float Time::fixedDeltaTime() { return static_cast<float>(Runtime::Current().time().fixedDeltaTime); }
float Time::time() { return static_cast<float>(Runtime::Current().time().time); }
// Keeps the full precision of the clock. As a float, time moves in steps of 1/64 s once it passes
// 131072 s.
double Time::timeAsDouble() { return Runtime::Current().time().time; }
float Time::unscaledTime() { return static_cast<float>(Runtime::Current().time().unscaledTime); }
float Time::timeSinceLevelLoad() {
  const TimeState& t = Runtime::Current().time();
  // Subtracts in double and narrows afterwards, so a short time since the load stays exact even
  // late in a long run.
  return static_cast<float>(t.time - t.levelLoadTime);
}
float Time::timeScale() { return static_cast<float>(Runtime::Current().time().timeScale); }
void Time::setTimeScale(float scale) { Runtime::Current().time().timeScale = scale < 0 ? 0.0 : scale; }
long long Time::frameCount() { return Runtime::Current().time().frameCount; }
int Time::captureFramerate() { return Runtime::Current().time().captureFramerate; }
void Time::setCaptureFramerate(int framesPerSecond) {
  // Zero switches the fixed capture rate off, and Step goes back to the seconds its caller passes.
  Runtime::Current().time().captureFramerate = framesPerSecond < 0 ? 0 : framesPerSecond;
}

} // namespace tl
