#pragma once
// A component that writes every hook it sees into one journal ("label.Hook"), and runs
// an optional action inside each hook, so a test can ask "what happens when a component
// does X inside Y" without writing a new class each time.
#include <functional>
#include <string>
#include <vector>

#include "platform/core/Object.h"
#include "platform/core/Routine.h"

class HookProbe : public tl::Component {
public:
  TL_OPS()
  explicit HookProbe(std::string name = "p") : label(std::move(name)) {}

  using Action = std::function<void(HookProbe&)>;
  std::string label;
  Action onAwake, onEnable, onDisable, onStart, onUpdate, onFixedUpdate, onLateUpdate, onDestroy, onTick,
      onResume;
  // Waits of the Waits routine, in seconds of game time.
  std::vector<double> waits;
  int resumed = 0; // resumes of Forever and NextFrames on this probe

  void Awake() override { hook("Awake", onAwake); }
  void OnEnable() override { hook("OnEnable", onEnable); }
  void OnDisable() override { hook("OnDisable", onDisable); }
  void Start() override { hook("Start", onStart); }
  void Update() override { hook("Update", onUpdate); }
  void FixedUpdate() override { hook("FixedUpdate", onFixedUpdate); }
  void LateUpdate() override { hook("LateUpdate", onLateUpdate); }
  void OnDestroy() override { hook("OnDestroy", onDestroy); }

  // Operations for names: each notes the frame it ran in.
  void Tick();
  void Other();
  void Say(const std::string& text);
  void Count(int n);
  tl::Routine Waits();
  tl::Routine RealWaits();
  tl::Routine Fails();
  tl::Routine Forever();
  tl::Routine NextFrames();

  // Journal lines, and the frames in which Tick or a wait of Waits ran.
  static inline std::vector<std::string> journal;
  static inline std::vector<long long> ticks;
  static inline std::vector<long long> resumes;
  // Routine frames of Fails() freed so far: a routine that ended lets its frame go.
  static inline int failedFramesFreed = 0;
  static inline bool quietUpdates = false; // leave per-frame hooks out of the journal

private:
  void hook(const char* name, const Action& action);
};
