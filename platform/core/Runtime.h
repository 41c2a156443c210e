#pragma once
// The runtime: the one object the loop owns. It holds the scenes, the clocks, the timed
// calls and routines, input, stored settings and the outside services, and runs frames:
//
//   1. poll input             2. fixed steps (FixedUpdate, then physics and contacts)
//   3. Update                 4. timed calls, then routines
//   5. LateUpdate, end-of-frame destruction and scene loads
//   6. rendering (pre-cull, visibility, pre-render, draw)
//
// An asynchronous scene load completes at the start of the next frame.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "platform/core/Input.h"
#include "platform/core/Ops.h"
#include "platform/core/Routine.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"

namespace tl {

class SettingsStore;
struct Services;

// A backend or subsystem that hooks into the loop (physics, animation, audio, rendering).
class RuntimeModule {
public:
  virtual ~RuntimeModule() = default;
  // After the frame's input and the outside services' answers, before any game code: a
  // screen over the game (a service's own) takes the input it handles here.
  virtual void inputPolled() {}
  virtual void physicsStep() {}
  virtual void afterUpdate() {}
  virtual void render() {}
  // Before the old scene's objects go.
  virtual void sceneUnloading(Scene& /*scene*/) {}
};

struct RuntimeConfig {
  std::string dataDir; // empty: settings live in memory only
  std::uint64_t seed = 1;
  int screenWidth = 1080;
  int screenHeight = 1920;
  bool headless = true;
  // The SNTP server for network time; empty keeps a scripted source that always fails
  // (tests replace it through services()).
  std::string timeServer;
  // How the local ad network behaves: "ok", "none", "skip" or "slow"
  // (platform/services/LocalAdNetwork.h).
  std::string ads = "ok";
  // The maker's page in the platform store, opened by the menu's "More".
  std::string storePage = "https://play.google.com/store/apps/developer?id=Trilane+Games";
};

class Runtime {
public:
  explicit Runtime(RuntimeConfig config = {});
  ~Runtime();
  Runtime(const Runtime&) = delete;
  Runtime& operator=(const Runtime&) = delete;

  static Runtime& Current();
  static bool HasCurrent();

  const RuntimeConfig& config() const { return config_; }
  bool headless() const { return config_.headless; }

  // Scenes.
  void RegisterScene(int buildIndex, std::string name, SceneBuilder builder);
  bool HasScene(std::string_view name) const;
  int sceneCount() const { return static_cast<int>(registry_.size()); }
  // From the loop's owner between frames the load happens now; asked for by game code
  // (inside a frame or inside a hook), at the start of the next frame. Asynchronous loads
  // always complete at the start of the next frame. The latest request wins.
  bool LoadScene(int buildIndex);
  bool LoadScene(std::string_view name);
  std::shared_ptr<AsyncOperation> LoadSceneAsync(int buildIndex);
  std::shared_ptr<AsyncOperation> LoadSceneAsync(std::string_view name);
  Scene* activeScene() const { return active_.get(); }
  Scene& persistentScene() { return *persistent_; }
  void MoveToPersistent(GameObject& root);

  // Frames.
  void Step(double realSeconds);
  void RunFrames(int frames, double realSecondsPerFrame = 1.0 / 60.0);
  // Runs headless frames until the predicate holds or the frame budget is spent.
  bool RunUntil(const std::function<bool()>& done, int maxFrames);
  bool inFrame() const { return inFrame_; }

  TimeState& time() { return time_; }
  InputState& input() { return input_; }
  SettingsStore& settings() { return *settings_; }
  Services& services() { return *services_; }
  void setScreenSize(int w, int h) {
    config_.screenWidth = w;
    config_.screenHeight = h;
  }
  int screenWidth() const { return config_.screenWidth; }
  int screenHeight() const { return config_.screenHeight; }

  void AddModule(RuntimeModule& module);
  void RemoveModule(RuntimeModule& module);
  // The runtime's own instance of a module type (physics, animation, audio, renderer),
  // made on first use and kept until the runtime goes. T is built from the Runtime&.
  template <typename T> T& Module();
  template <typename T> T* FindModule() const;

  // Finding things in the open scenes. Only active objects unless said otherwise.
  GameObject* Find(std::string_view name) const;
  GameObject* FindWithTag(std::string_view tag) const;
  std::vector<GameObject*> FindGameObjectsWithTag(std::string_view tag) const;
  template <typename T> T* FindObjectOfType(bool includeInactive = false) const;
  template <typename T> std::vector<T*> FindObjectsOfType(bool includeInactive = false) const;
  // Every object of the open scenes in creation order, the persistent scene first.
  template <typename F> void ForEachObject(F&& f) const;

  // Application events.
  void ApplicationPause(bool paused);
  void Quit();
  bool quitRequested() const { return quitRequested_; }
  int targetFrameRate = -1;
  bool keepScreenOn = false;

  // Component internals: timed calls and routines.
  void schedule(Component& target, const OpEntry& op, double delay, double period, bool repeating);
  void cancelInvokes(const Component& target, std::string_view op);
  bool isInvoking(const Component& target, std::string_view op) const;
  // False when refused (the owner is inactive or gone).
  bool startRoutine(Component& owner, Routine routine, std::string_view name);
  void stopRoutines(const Component& owner, std::string_view name, bool all);
  void queueStart(Component& c) { pendingStart_.push_back(Handle<Component>(c)); }
  // Hook lists: puts c into (or out of) the lists of the hooks in `lists`.
  void relist(Component& c, std::uint8_t lists);
  // An object joined a scene's list: it takes the next place in the passes' order.
  void joinedScene(GameObject& o);
  void queueDestroy(GameObject& /*o*/) { destroyPending_ = true; }
  void enterHook() { ++hookDepth_; }
  void leaveHook() { --hookDepth_; }
  std::uint64_t nextSerial() { return ++serial_; }

  // Where to find a visible, interactable control by the name it sends (for replays).
  std::function<std::optional<Vec2>(std::string_view name)> controlLocator;
  // The names those visible, interactable controls send now, each once (for replay errors).
  std::function<std::vector<std::string>()> controlNames;
  // Writes the window's picture to a PNG at `scale` times its size; set by a window
  // backend. Without one (headless) nothing is written and false comes back.
  std::function<bool(const std::string& path, int scale)> screenCapture;
  // Asks the window to take a new size; without a window only the reported size changes.
  std::function<void(int width, int height, bool fullScreen)> windowResizer;

private:
  struct SceneEntry {
    int buildIndex;
    std::string name;
    SceneBuilder builder;
  };
  struct Timer {
    Handle<Component> target;
    const OpEntry* op;
    double due;
    double period;
    bool repeating;
    bool cancelled;
    long long lastFrame; // a call runs at most once per frame
  };
  struct RoutineSlot {
    Handle<Component> owner;
    std::string name;
    Routine::Handle handle;
    bool stopped;
    bool running;
  };

  const SceneEntry* entry(int buildIndex) const;
  const SceneEntry* entry(std::string_view name) const;
  void performLoad(const SceneEntry& e);
  // Headless, a frame that leaves a request to the outside unanswered lasts its real time.
  void paceForOutsideRequests(double frameStartSeconds, double realSeconds) const;
  std::shared_ptr<AsyncOperation> requestLoad(const SceneEntry* e, bool async);
  void runStarts();
  void runFixedStep();
  void runTimers();
  void runRoutines();
  bool waitDone(const WaitState& w) const;
  void collectDestroyed();
  void compact();
  // The components that override one per-frame hook and are on, in pass order. A pass
  // walks it with a cursor that insertions and removals keep in place, so a component
  // switched on ahead of the cursor still runs in this pass and one behind waits.
  struct HookList {
    std::vector<Component*> items;
    std::size_t next = 0;
    bool running = false;
  };
  template <typename F> void runPass(HookList& list, F&& f);
  void reorder(GameObject& o, std::uint64_t order);

  RuntimeConfig config_;
  TimeState time_;
  InputState input_;
  std::unique_ptr<SettingsStore> settings_;
  std::unique_ptr<Services> services_;
  std::vector<SceneEntry> registry_;
  std::unique_ptr<Scene> persistent_;
  std::unique_ptr<Scene> active_;
  const SceneEntry* pendingLoad_ = nullptr;
  std::shared_ptr<AsyncOperation> pendingOp_;
  std::vector<RuntimeModule*> modules_;
  std::vector<std::unique_ptr<RuntimeModule>> ownedModules_;
  std::vector<Timer> timers_;
  std::vector<RoutineSlot> routines_;
  std::vector<Handle<Component>> pendingStart_;
  std::vector<Handle<GameObject>> lateWake_; // kept across loads while their scene was built
  HookList fixedUpdates_, updates_, lateUpdates_;
  bool passRunning_ = false;
  // Objects that moved to another scene during a pass keep their place until it ends.
  std::vector<std::pair<Handle<GameObject>, std::uint64_t>> reorderAfterPass_;
  std::uint64_t passOrderSerial_ = 0;
  int hookDepth_ = 0;
  bool destroyPending_ = false;
  Runtime* previous_ = nullptr;
  std::uint64_t serial_ = 0;
  bool inFrame_ = false;
  bool quitRequested_ = false;
};

template <typename T> T& Runtime::Module() {
  if (T* found = FindModule<T>()) return *found;
  auto made = std::make_unique<T>(*this);
  T& ref = *made;
  ownedModules_.push_back(std::move(made));
  AddModule(ref);
  return ref;
}

template <typename T> T* Runtime::FindModule() const {
  // Module<T> makes exactly a T, so the type's own name finds it without a search of
  // bases; modules are asked for many times a frame.
  if constexpr (std::is_base_of_v<RuntimeModule, T>)
    for (const auto& m : ownedModules_) {
      RuntimeModule& module = *m;
      if (typeid(module).name() == typeid(T).name()) return static_cast<T*>(&module);
    }
  for (const auto& m : ownedModules_)
    if (auto* t = dynamic_cast<T*>(m.get())) return t;
  return nullptr;
}

template <typename F> void Runtime::ForEachObject(F&& f) const {
  for (Scene* s : {persistent_.get(), active_.get()}) {
    if (!s) continue;
    const auto& objs = s->objects();
    // By index: f may create objects, and the list may grow (and move) under the loop.
    for (std::size_t i = 0; i < objs.size(); ++i) // NOLINT(modernize-loop-convert)
      f(*objs[i]);
  }
}

template <typename T> T* Runtime::FindObjectOfType(bool includeInactive) const {
  T* found = nullptr;
  ForEachObject([&](GameObject& o) {
    if (found || o.destroyed() || (!includeInactive && !o.activeInHierarchy())) return;
    found = o.GetComponent<T>();
  });
  return found;
}

template <typename T> std::vector<T*> Runtime::FindObjectsOfType(bool includeInactive) const {
  std::vector<T*> out;
  ForEachObject([&](GameObject& o) {
    if (o.destroyed() || (!includeInactive && !o.activeInHierarchy())) return;
    for (T* t : o.GetComponents<T>())
      out.push_back(t);
  });
  return out;
}

// Marks game code running outside the loop's own passes (a hook run by AddComponent,
// SetActive or Destroy, a message, a routine's first steps): scene loads asked for
// meanwhile wait for the next frame, so a scene never goes away under the code that asked.
class HookScope {
public:
  HookScope() {
    if (Runtime::HasCurrent()) (runtime_ = &Runtime::Current())->enterHook();
  }
  ~HookScope() {
    if (runtime_) runtime_->leaveHook();
  }
  HookScope(const HookScope&) = delete;
  HookScope& operator=(const HookScope&) = delete;

private:
  Runtime* runtime_ = nullptr;
};

// The scene calls as the game writes them.
struct SceneManager {
  static bool LoadScene(int buildIndex) { return Runtime::Current().LoadScene(buildIndex); }
  static bool LoadScene(std::string_view name) { return Runtime::Current().LoadScene(name); }
  static std::shared_ptr<AsyncOperation> LoadSceneAsync(int buildIndex) {
    return Runtime::Current().LoadSceneAsync(buildIndex);
  }
  static std::shared_ptr<AsyncOperation> LoadSceneAsync(std::string_view name) {
    return Runtime::Current().LoadSceneAsync(name);
  }
  static std::string activeSceneName();
  static int activeSceneBuildIndex();
};

inline GameObject* FindWithTag(std::string_view tag) { return Runtime::Current().FindWithTag(tag); }
inline GameObject* FindObject(std::string_view name) { return Runtime::Current().Find(name); }
template <typename T> T* FindObjectOfType(bool includeInactive = false) {
  return Runtime::Current().FindObjectOfType<T>(includeInactive);
}
// A new object in the active scene.
GameObject& CreateObject(std::string name, GameObject* parent = nullptr);

} // namespace tl
