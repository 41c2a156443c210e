#pragma once
// Animation: clips that key transforms, colours and active flags over time, and state
// machines (controllers) that pick which clip plays from named parameters.
//
// Rules the game relies on (tests/platform/AnimationTest.cpp holds them):
// - The animation module advances every active, enabled Animator once per frame, after
//   Update, by game time (Normal) or real time (UnscaledTime). A frame without time (a
//   time scale of 0) changes nothing: no transition, no event, no pose.
// - A trigger stays set until a transition that tests it fires, which consumes it; setting
//   it twice before then is the same as once.
// - A clip event fires once each time the clip's time passes it (once per loop pass),
//   however long the frame; an event at the clip's end fires when a held clip reaches it.
//   Events call public operations by name on the animator object's components.
// - Transitions with an exit time wait until the state's normalized time reaches it
//   (1 = the clip's end); time left over in that frame carries into the next state.
// - States are addressed by full path ("Base Layer.Run") or short name ("Run").
// - Switching the animator's object on starts every layer in its default state again;
//   parameters keep their values.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Math.h"
#include "platform/core/Object.h"
#include "platform/core/Runtime.h"

namespace tl {

// Renderers and UI graphics implement this so colour and alpha keys reach them.
class AnimatedColorTarget {
public:
  virtual ~AnimatedColorTarget() = default;
  virtual Color animatedColor() const = 0;
  virtual void setAnimatedColor(const Color& color) = 0;
};

enum class AnimatedProperty {
  LocalPosition,    // Vec3
  LocalEulerAngles, // Vec3, degrees, interpolated as numbers (0 to 360 is a full turn)
  LocalScale,       // Vec3
  Color,            // Vec4 rgba, to every AnimatedColorTarget on the object
  Alpha,            // x only, keeps the target's rgb
  Active,           // x above 0.5 = shown; never interpolated
};

enum class CurveShape { Linear, Smooth, Step };

struct Keyframe {
  float time = 0;
  Vec4 value{0.0f, 0.0f, 0.0f, 0.0f};
};

struct AnimationTrack {
  std::string path; // child path from the animator's object, "" = that object, "Body/Eye"
  AnimatedProperty property = AnimatedProperty::LocalPosition;
  CurveShape shape = CurveShape::Linear;
  std::vector<Keyframe> keys; // in time order
  Vec4 Evaluate(float time) const;
};

struct AnimationEvent {
  float time = 0;
  std::string function;
  OpArgKind argument = OpArgKind::None; // None, Text or Int
  std::string text;
  int number = 0;
};

// A clip in code. Builders return *this:
//   clip.Position("", {{0, {0, 0, 0}}, {0.5f, {0, 2, 0}}}).Event(0.25f, "PlayJumpSound");
class AnimationClip {
public:
  struct Key3 {
    float time;
    Vec3 value;
  };
  struct KeyColor {
    float time;
    Color value;
  };
  struct KeyFloat {
    float time;
    float value;
  };
  struct KeyBool {
    float time;
    bool value;
  };

  AnimationClip(std::string name, float length, bool loop = false)
      : name_(std::move(name)), length_(length), loop_(loop) {}

  const std::string& name() const { return name_; }
  float length() const { return length_; }
  bool loop() const { return loop_; }
  const std::vector<AnimationTrack>& tracks() const { return tracks_; }
  // In time order whatever order they were added in.
  const std::vector<AnimationEvent>& events() const { return events_; }

  AnimationClip& Position(std::string path, const std::vector<Key3>& keys,
                          CurveShape shape = CurveShape::Linear);
  AnimationClip& Rotation(std::string path, const std::vector<Key3>& keys,
                          CurveShape shape = CurveShape::Linear);
  AnimationClip& Scale(std::string path, const std::vector<Key3>& keys,
                       CurveShape shape = CurveShape::Linear);
  AnimationClip& Colour(std::string path, const std::vector<KeyColor>& keys,
                        CurveShape shape = CurveShape::Linear);
  AnimationClip& Alpha(std::string path, const std::vector<KeyFloat>& keys,
                       CurveShape shape = CurveShape::Linear);
  AnimationClip& Active(std::string path, const std::vector<KeyBool>& keys);
  AnimationClip& Event(float time, std::string function);
  AnimationClip& Event(float time, std::string function, std::string text);
  AnimationClip& Event(float time, std::string function, int number);
  AnimationClip& Track(AnimationTrack track);

private:
  std::string name_;
  float length_;
  bool loop_;
  std::vector<AnimationTrack> tracks_;
  std::vector<AnimationEvent> events_;
};

using AnimationClipPtr = std::shared_ptr<const AnimationClip>;

enum class AnimatorParameterType { Int, Bool, Trigger };

enum class ConditionMode { If, IfNot, Greater, Less, Equals, NotEqual };

struct AnimatorCondition {
  int parameter = -1; // index into the controller's parameters
  ConditionMode mode = ConditionMode::If;
  int threshold = 0;
};

struct AnimatorTransition {
  int from = -1; // -1: from any state
  int to = -1;
  std::vector<AnimatorCondition> conditions;
  bool hasExitTime = false;
  float exitTime = 1;               // normalized: 1 = the end of the clip's first pass
  bool canTransitionToSelf = false; // any-state transitions only
};

struct AnimatorState {
  std::string name;
  std::string fullPath; // "Base Layer.Run"
  int nameHash = 0;
  int fullPathHash = 0;
  AnimationClipPtr clip; // may be none: an empty state that lasts no time
  float speed = 1;
};

struct AnimatorLayer {
  std::string name;
  std::vector<AnimatorState> states;
  std::vector<AnimatorTransition> transitions; // checked in the order added, any-state first
  int defaultState = 0;
};

struct AnimatorParameter {
  std::string name;
  int hash = 0;
  AnimatorParameterType type = AnimatorParameterType::Trigger;
  int defaultValue = 0;
};

class AnimatorController;

// Adds conditions to a transition just made: AddTransition(a, b).If("End").ExitTime(1).
class TransitionBuilder {
public:
  TransitionBuilder(AnimatorController& c, int layer, int index) : c_(c), layer_(layer), index_(index) {}
  TransitionBuilder& If(std::string_view parameter);    // bool true or trigger set
  TransitionBuilder& IfNot(std::string_view parameter); // bool false
  TransitionBuilder& Greater(std::string_view parameter, int value);
  TransitionBuilder& Less(std::string_view parameter, int value);
  TransitionBuilder& Equals(std::string_view parameter, int value);
  TransitionBuilder& NotEqual(std::string_view parameter, int value);
  TransitionBuilder& ExitTime(float normalized);
  TransitionBuilder& ToSelf(bool allowed = true);

private:
  TransitionBuilder& add(std::string_view parameter, ConditionMode mode, int value);
  AnimatorController& c_;
  int layer_;
  int index_;
};

// A state machine built in code and shared by every animator that uses it. Layer 0,
// "Base Layer", exists from the start; the first state added to a layer is its default.
class AnimatorController {
public:
  AnimatorController();

  int AddTrigger(std::string name);
  int AddBool(std::string name, bool initial = false);
  int AddInteger(std::string name, int initial = 0);
  int AddLayer(std::string name);
  // Returns the state's index in its layer.
  int AddState(std::string name, AnimationClipPtr clip, int layer = 0);
  void SetDefaultState(int state, int layer = 0);
  void SetStateSpeed(int state, float speed, int layer = 0);
  TransitionBuilder AddTransition(int from, int to, int layer = 0);
  TransitionBuilder AddAnyStateTransition(int to, int layer = 0);

  const std::vector<AnimatorParameter>& parameters() const { return parameters_; }
  const std::vector<AnimatorLayer>& layers() const { return layers_; }
  int FindParameter(int hash) const;
  // By full-path or short-name hash; -1 when the layer has none.
  int FindState(int layer, int hash) const;

private:
  friend class TransitionBuilder;
  int addParameter(std::string name, AnimatorParameterType type, int value);
  std::vector<AnimatorParameter> parameters_;
  std::vector<AnimatorLayer> layers_;
};

using AnimatorControllerPtr = std::shared_ptr<const AnimatorController>;

struct AnimatorStateInfo {
  int fullPathHash = 0;
  int shortNameHash = 0;
  // Passes of the clip so far: 0.5 halfway through the first, 1.5 halfway through the second.
  float normalizedTime = 0;
  float length = 0; // the clip's length in seconds
  float speed = 1;
  bool loop = false;
  // True for the state's full path or its short name.
  bool IsName(std::string_view name) const;
};

enum class AnimatorUpdateMode { Normal, UnscaledTime };

class Animator : public Component {
public:
  // 32-bit hash of a parameter or state name; the same text always gives the same number.
  static int StringToHash(std::string_view text);

  // Scene data.
  AnimatorControllerPtr controller;
  AnimatorUpdateMode updateMode = AnimatorUpdateMode::Normal;

  float speed() const { return speed_; }
  void speed(float value) { speed_ = value; }

  void SetTrigger(std::string_view name);
  void SetTrigger(int hash);
  void ResetTrigger(std::string_view name);
  void ResetTrigger(int hash);
  void SetBool(std::string_view name, bool value);
  void SetBool(int hash, bool value);
  // A trigger reads as a bool: true while it waits to be consumed.
  bool GetBool(std::string_view name) const;
  bool GetBool(int hash) const;
  void SetInteger(std::string_view name, int value);
  void SetInteger(int hash, int value);
  int GetInteger(std::string_view name) const;
  int GetInteger(int hash) const;

  // Jumps to a state now, at a normalized time; layer -1 searches every layer. The
  // state's events from that time on fire as it plays.
  void Play(std::string_view state, int layer = -1, float normalizedTime = 0);
  void Play(int stateHash, int layer = -1, float normalizedTime = 0);
  bool HasState(int layer, int stateHash) const;
  AnimatorStateInfo GetCurrentAnimatorStateInfo(int layer) const;
  int layerCount() const;

  // Advances by seconds of animator time (before speed). The module calls this each frame.
  void Advance(double seconds);

  void Awake() override;
  void OnEnable() override;

private:
  struct Binding {
    Handle<GameObject> target;
    bool resolved = false;
    // A colour track's targets on the object, kept while no object gains or loses a
    // component (GameObject::hierarchyVersion); past kColorTargets it looks every frame.
    static constexpr int kColorTargets = 4;
    std::uint64_t colorVersion = ~std::uint64_t{0};
    int colorCount = -1;
    Component* colorOwner[kColorTargets] = {};
    AnimatedColorTarget* colorTarget[kColorTargets] = {};
  };
  struct LayerState {
    int state = 0;
    double time = 0;   // seconds in the state, not wrapped
    bool fresh = true; // events at time 0 are still due
  };

  bool bind();
  void applyColor(Binding& b, GameObject& go, const AnimationTrack& track, const Vec4& v);
  // Bound when its scene is built, so the first enable in play grows nothing.
  void prepare() override { bind(); }
  int parameterIndex(int hash) const;
  void warnMissing(std::string_view what, int hash) const;
  void enterState(int layer, int state, double time);
  const AnimatorTransition* readyTransition(int layer) const;
  bool conditionsHold(const AnimatorTransition& t) const;
  void consumeTriggers(const AnimatorTransition& t);
  double nextExitBoundary(int layer) const;
  bool advanceLayer(int layer, double seconds);
  bool runEvents(int layer, double from, double to, bool includeFrom);
  void applyPose(int layer);
  GameObject* target(int layer, int state, int track);

  AnimatorControllerPtr bound_;
  std::vector<int> values_;
  std::vector<LayerState> layers_;
  std::vector<Binding> bindings_;               // one per track of every state's clip
  std::vector<std::vector<int>> bindingOffset_; // [layer][state] -> first binding
  float speed_ = 1;
  std::uint64_t generation_ = 0; // bumped by every state change, so events can tell
};

// Advances the animators of the running runtime: tl::Runtime::Current().Module<AnimationModule>().
class AnimationModule : public RuntimeModule {
public:
  explicit AnimationModule(Runtime& runtime);
  void add(Animator& animator);
  void afterUpdate() override;
  int animatorCount() const { return static_cast<int>(animators_.size()); }

private:
  Runtime& runtime_;
  std::vector<Handle<Animator>> animators_;
};

} // namespace tl
