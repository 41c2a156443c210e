/*
 * Plays keyframed clips on object trees through a graph of states. A controller holds the layers,
 * states, transitions and parameters; an Animator binds to one and keeps its own parameter values,
 * state times and cached targets. Once per frame AnimationModule advances its animators: each
 * layer takes ready transitions, moves its time on and fires the clip events it passed, and after
 * all layers have moved the poses are written. Events and activation changes can run game code
 * that destroys, disables or redirects the animator in mid-frame, so handles and the generation_
 * counter are checked after them.
 */
#include "platform/animation/Animation.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/core/Log.h"

namespace tl {
namespace {

// Float noise in exit times and clip ends must not skip a boundary.
constexpr double kTimeEpsilon = 1e-7;
// Bounds per frame so a badly built graph (two states that trigger each other on a bool,
// a tiny looping clip on a long frame) cannot hang the loop.
constexpr int kMaxTransitionsPerFrame = 8;
// Caps only the events: the state's time still moves the full distance, and events in passes
// beyond the cap are not fired.
constexpr int kMaxLoopPassesPerFrame = 64;

Vec4 FromVec3(const Vec3& v) { return {v.x, v.y, v.z, 0.0f}; }

} // namespace

// ---- Clips -----------------------------------------------------------------------------

Vec4 AnimationTrack::Evaluate(float time) const {
  // Keys must be sorted by time, which Track ensures. Outside the keyed range the nearest end
  // value holds; no keys at all gives zeros.
  if (keys.empty()) return {0.0f, 0.0f, 0.0f, 0.0f};
  if (time <= keys.front().time) return keys.front().value;
  if (time >= keys.back().time) return keys.back().value;
  // The end checks above leave a time strictly between the first and last key, so the loop stops
  // at a valid key b with a.time < time <= b.time. Two keys at one inner time make a jump: the
  // first one's value at that time, the second one's just after.
  std::size_t i = 1;
  while (i < keys.size() && keys[i].time < time)
    ++i;
  const Keyframe& a = keys[i - 1];
  const Keyframe& b = keys[i];
  // Active is stepped whatever shape the track asks for, since a blend between on and off has no
  // meaning.
  const CurveShape s = property == AnimatedProperty::Active ? CurveShape::Step : shape;
  if (s == CurveShape::Step) return time >= b.time ? b.value : a.value;
  const float span = b.time - a.time;
  float f = span > 0 ? (time - a.time) / span : 1.0f;
  // Eases in and out with zero slope at both keys: a quarter of the way, 0.25 becomes 0.0625 * 2.5
  // = 0.156, while 0.5 stays 0.5.
  if (s == CurveShape::Smooth) f = f * f * (3.0f - 2.0f * f);
  return a.value + (b.value - a.value) * f;
}

AnimationClip& AnimationClip::Track(AnimationTrack track) {
  // Stable, so keys given at the same time keep their order and the jump they describe keeps its
  // direction.
  std::stable_sort(track.keys.begin(), track.keys.end(),
                   [](const Keyframe& a, const Keyframe& b) { return a.time < b.time; });
  tracks_.push_back(std::move(track));
  return *this;
}

namespace {
AnimationTrack Vec3Track(std::string path, AnimatedProperty p, const std::vector<AnimationClip::Key3>& keys,
                         CurveShape shape) {
  AnimationTrack t{std::move(path), p, shape, {}};
  for (const auto& k : keys)
    t.keys.push_back({k.time, FromVec3(k.value)});
  return t;
}
} // namespace

AnimationClip& AnimationClip::Position(std::string path, const std::vector<Key3>& keys, CurveShape shape) {
  return Track(Vec3Track(std::move(path), AnimatedProperty::LocalPosition, keys, shape));
}
// Angles are blended as plain numbers, not along the shortest arc: keys of 350 and 10 degrees turn
// back through 180. Write 370 for the short way.
AnimationClip& AnimationClip::Rotation(std::string path, const std::vector<Key3>& keys, CurveShape shape) {
  return Track(Vec3Track(std::move(path), AnimatedProperty::LocalEulerAngles, keys, shape));
}
AnimationClip& AnimationClip::Scale(std::string path, const std::vector<Key3>& keys, CurveShape shape) {
  return Track(Vec3Track(std::move(path), AnimatedProperty::LocalScale, keys, shape));
}
AnimationClip& AnimationClip::Colour(std::string path, const std::vector<KeyColor>& keys, CurveShape shape) {
  AnimationTrack t{std::move(path), AnimatedProperty::Color, shape, {}};
  for (const auto& k : keys)
    t.keys.push_back({k.time, {k.value.r, k.value.g, k.value.b, k.value.a}});
  return Track(std::move(t));
}
// The value travels in x alone; applyColor leaves the target's red, green and blue as they are.
AnimationClip& AnimationClip::Alpha(std::string path, const std::vector<KeyFloat>& keys, CurveShape shape) {
  AnimationTrack t{std::move(path), AnimatedProperty::Alpha, shape, {}};
  for (const auto& k : keys)
    t.keys.push_back({k.time, {k.value, 0.0f, 0.0f, 0.0f}});
  return Track(std::move(t));
}
AnimationClip& AnimationClip::Active(std::string path, const std::vector<KeyBool>& keys) {
  // On and off are stored as 1 and 0, which applyPose splits at 0.5.
  AnimationTrack t{std::move(path), AnimatedProperty::Active, CurveShape::Step, {}};
  for (const auto& k : keys)
    t.keys.push_back({k.time, {k.value ? 1.0f : 0.0f, 0.0f, 0.0f, 0.0f}});
  return Track(std::move(t));
}

AnimationClip& AnimationClip::Event(float time, std::string function) {
  AnimationEvent e;
  e.time = time;
  e.function = std::move(function);
  // Inserted after events of the same time, so the list stays sorted and simultaneous events fire
  // in the order they were added. runEvents relies on the sorting to stop early.
  auto at = std::upper_bound(events_.begin(), events_.end(), time,
                             [](float t, const AnimationEvent& x) { return t < x.time; });
  events_.insert(at, std::move(e));
  return *this;
}
AnimationClip& AnimationClip::Event(float time, std::string function, std::string text) {
  // The plain overload inserts the new event last among those of its time, so the search from the
  // back finds exactly that one and not an older event at the same moment.
  Event(time, std::move(function));
  auto it =
      std::find_if(events_.rbegin(), events_.rend(), [&](const AnimationEvent& x) { return x.time == time; });
  it->argument = OpArgKind::Text;
  it->text = std::move(text);
  return *this;
}
AnimationClip& AnimationClip::Event(float time, std::string function, int number) {
  Event(time, std::move(function));
  auto it =
      std::find_if(events_.rbegin(), events_.rend(), [&](const AnimationEvent& x) { return x.time == time; });
  it->argument = OpArgKind::Int;
  it->number = number;
  return *this;
}

// ---- Controllers -----------------------------------------------------------------------

AnimatorController::AnimatorController() { AddLayer("Base Layer"); }

int AnimatorController::addParameter(std::string name, AnimatorParameterType type, int value) {
  // Hashed before the name is moved into the list below.
  const int hash = Animator::StringToHash(name);
  // A repeated name is still appended, but lookups by hash return the first entry.
  if (FindParameter(hash) >= 0) Log::Warning(Str("Animator parameter ", name, " added twice"));
  parameters_.push_back({std::move(name), hash, type, value});
  return static_cast<int>(parameters_.size()) - 1;
}
int AnimatorController::AddTrigger(std::string name) {
  return addParameter(std::move(name), AnimatorParameterType::Trigger, 0);
}
int AnimatorController::AddBool(std::string name, bool initial) {
  return addParameter(std::move(name), AnimatorParameterType::Bool, initial ? 1 : 0);
}
int AnimatorController::AddInteger(std::string name, int initial) {
  return addParameter(std::move(name), AnimatorParameterType::Int, initial);
}

int AnimatorController::AddLayer(std::string name) {
  // The default state is index 0, so the first state added to a layer starts it unless
  // SetDefaultState says otherwise.
  layers_.push_back({std::move(name), {}, {}, 0});
  return static_cast<int>(layers_.size()) - 1;
}

int AnimatorController::AddState(std::string name, AnimationClipPtr clip, int layer) {
  // A layer index out of range throws here, as at() checks it.
  AnimatorLayer& l = layers_.at(static_cast<std::size_t>(layer));
  AnimatorState s;
  // The path and both hashes must be made before the name is moved from. State Run in the first
  // layer gets the path "Base Layer.Run" and answers to that or to Run.
  s.fullPath = l.name + "." + name;
  s.nameHash = Animator::StringToHash(name);
  s.fullPathHash = Animator::StringToHash(s.fullPath);
  s.name = std::move(name);
  s.clip = std::move(clip);
  l.states.push_back(std::move(s));
  return static_cast<int>(l.states.size()) - 1;
}

void AnimatorController::SetDefaultState(int state, int layer) {
  AnimatorLayer& l = layers_.at(static_cast<std::size_t>(layer));
  // The state has to be added before it can be made the default; a bad index keeps the old
  // default.
  if (state < 0 || state >= static_cast<int>(l.states.size())) {
    Log::Warning(Str("Animator layer ", l.name, " has no state ", state, " to start in"));
    return;
  }
  l.defaultState = state;
}

void AnimatorController::SetStateSpeed(int state, float speed, int layer) {
  layers_.at(static_cast<std::size_t>(layer)).states.at(static_cast<std::size_t>(state)).speed = speed;
}

TransitionBuilder AnimatorController::AddTransition(int from, int to, int layer) {
  auto& ts = layers_.at(static_cast<std::size_t>(layer)).transitions;
  // Starts with no conditions and no exit time, a form readyTransition skips. It takes effect once
  // the returned builder adds at least one of them.
  ts.push_back({from, to, {}, false, 1.0f, false});
  // The builder keeps indices, because a pointer into the list would dangle as soon as another
  // transition made it grow.
  return TransitionBuilder(*this, layer, static_cast<int>(ts.size()) - 1);
}

TransitionBuilder AnimatorController::AddAnyStateTransition(int to, int layer) {
  // A source of -1 marks a transition that can leave from whichever state is current.
  return AddTransition(-1, to, layer);
}

int AnimatorController::FindParameter(int hash) const {
  for (std::size_t i = 0; i < parameters_.size(); ++i)
    if (parameters_[i].hash == hash) return static_cast<int>(i);
  return -1;
}

int AnimatorController::FindState(int layer, int hash) const {
  if (layer < 0 || layer >= static_cast<int>(layers_.size())) return -1;
  const auto& states = layers_[static_cast<std::size_t>(layer)].states;
  // Matches the full path or the short name, and the first match in order of adding wins.
  for (std::size_t i = 0; i < states.size(); ++i)
    if (states[i].fullPathHash == hash || states[i].nameHash == hash) return static_cast<int>(i);
  return -1;
}

TransitionBuilder& TransitionBuilder::add(std::string_view parameter, ConditionMode mode, int value) {
  const int p = c_.FindParameter(Animator::StringToHash(parameter));
  if (p < 0) {
    // A condition on a parameter that does not exist can never hold; say so while building.
    Log::Warning(Str("Animator transition tests unknown parameter ", parameter));
  }
  // An unknown parameter is recorded with index -1, which conditionsHold treats as false. The
  // transition is thereby blocked, rather than firing with one test fewer.
  c_.layers_[static_cast<std::size_t>(layer_)]
      .transitions[static_cast<std::size_t>(index_)]
      .conditions.push_back({p, mode, value});
  return *this;
}
TransitionBuilder& TransitionBuilder::If(std::string_view p) { return add(p, ConditionMode::If, 0); }
TransitionBuilder& TransitionBuilder::IfNot(std::string_view p) { return add(p, ConditionMode::IfNot, 0); }
// Strict: a value equal to v does not pass, and the same goes for Less.
TransitionBuilder& TransitionBuilder::Greater(std::string_view p, int v) {
  return add(p, ConditionMode::Greater, v);
}
TransitionBuilder& TransitionBuilder::Less(std::string_view p, int v) {
  return add(p, ConditionMode::Less, v);
}
TransitionBuilder& TransitionBuilder::Equals(std::string_view p, int v) {
  return add(p, ConditionMode::Equals, v);
}
TransitionBuilder& TransitionBuilder::NotEqual(std::string_view p, int v) {
  return add(p, ConditionMode::NotEqual, v);
}
TransitionBuilder& TransitionBuilder::ExitTime(float normalized) {
  auto& t = c_.layers_[static_cast<std::size_t>(layer_)].transitions[static_cast<std::size_t>(index_)];
  // Counted in clip lengths: 0.75 on a 2 second clip is 1.5 seconds. State time is not wrapped at
  // a loop, so 2.0 on a looping clip means after two full passes.
  t.hasExitTime = true;
  t.exitTime = std::max(0.0f, normalized);
  return *this;
}
TransitionBuilder& TransitionBuilder::ToSelf(bool allowed) {
  // Consulted for any-state transitions only; one declared from a state to itself fires without
  // it.
  c_.layers_[static_cast<std::size_t>(layer_)]
      .transitions[static_cast<std::size_t>(index_)]
      .canTransitionToSelf = allowed;
  return *this;
}

bool AnimatorStateInfo::IsName(std::string_view name) const {
  const int h = Animator::StringToHash(name);
  return h == fullPathHash || h == shortNameHash;
}

// ---- Animator --------------------------------------------------------------------------

int Animator::StringToHash(std::string_view text) {
  std::uint32_t h = 2166136261u; // FNV-1a
  for (char c : text) {
    // Through unsigned char, so bytes above 127 hash the same whether char is signed or not.
    h ^= static_cast<unsigned char>(c);
    h *= 16777619u;
  }
  // The upper half of the range turns negative, so a negative hash is a normal value and cannot
  // serve as a "none" mark.
  return static_cast<int>(h);
}

void Animator::Awake() { Runtime::Current().Module<AnimationModule>().add(*this); }

// Re-enabling puts the layers back at the start of their default states. Parameter values survive,
// because bind does nothing while the controller is the same.
void Animator::OnEnable() {
  if (!bind()) return;
  for (std::size_t l = 0; l < layers_.size(); ++l)
    enterState(static_cast<int>(l), bound_->layers()[l].defaultState, 0);
}

bool Animator::bind() {
  if (!controller) return false;
  // The sizes below are taken once per controller, so a graph must be complete before an animator
  // binds to it; parameters or states added later would have no slot here.
  if (bound_ == controller) return true;
  bound_ = controller;
  const auto& params = bound_->parameters();
  values_.assign(params.size(), 0);
  for (std::size_t i = 0; i < params.size(); ++i)
    values_[i] = params[i].defaultValue;
  const auto& layers = bound_->layers();
  layers_.assign(layers.size(), LayerState{});
  bindings_.clear();
  // The targets of all tracks lie in one flat list, and this table gives the first slot of a
  // state. If the first state has 3 tracks and the second 2, their offsets are 0 and 3. A state
  // without a clip takes no slots.
  bindingOffset_.assign(layers.size(), {});
  for (std::size_t l = 0; l < layers.size(); ++l) {
    for (const AnimatorState& s : layers[l].states) {
      bindingOffset_[l].push_back(static_cast<int>(bindings_.size()));
      if (s.clip) bindings_.resize(bindings_.size() + s.clip->tracks().size());
    }
    const int def = layers[l].defaultState;
    // An unusable default falls back to 0, even in an empty layer; code that reads the state must
    // first check that the layer has states.
    layers_[l].state = (def >= 0 && def < static_cast<int>(layers[l].states.size())) ? def : 0;
  }
  // Tells a running advanceLayer or runEvents that the layer data it was working on has been
  // replaced.
  ++generation_;
  return true;
}

int Animator::parameterIndex(int hash) const { return bound_ ? bound_->FindParameter(hash) : -1; }

void Animator::warnMissing(std::string_view what, int hash) const {
  Log::Warning(Str("Animator on ", name(), " has no ", what, " ", hash));
}

namespace {
void WarnName(const Animator& a, std::string_view what, std::string_view n) {
  Log::Warning(Str("Animator on ", a.name(), " has no ", what, " \"", n, "\""));
}
} // namespace

void Animator::SetTrigger(std::string_view n) {
  // Binding first lets a parameter be set before the animator is first enabled; a bind after the
  // write would overwrite it with the default.
  bind();
  const int p = parameterIndex(StringToHash(n));
  if (p < 0) return WarnName(*this, "parameter", n);
  // Stays set until a transition that tests it is taken or ResetTrigger clears it, so a trigger
  // set too early waits. Setting it twice counts once.
  values_[static_cast<std::size_t>(p)] = 1;
}
void Animator::SetTrigger(int hash) {
  bind();
  const int p = parameterIndex(hash);
  if (p < 0) return warnMissing("parameter", hash);
  values_[static_cast<std::size_t>(p)] = 1;
}
void Animator::ResetTrigger(std::string_view n) {
  bind();
  const int p = parameterIndex(StringToHash(n));
  if (p < 0) return WarnName(*this, "parameter", n);
  values_[static_cast<std::size_t>(p)] = 0;
}
void Animator::ResetTrigger(int hash) {
  bind();
  const int p = parameterIndex(hash);
  if (p < 0) return warnMissing("parameter", hash);
  values_[static_cast<std::size_t>(p)] = 0;
}
void Animator::SetBool(std::string_view n, bool value) {
  bind();
  const int p = parameterIndex(StringToHash(n));
  if (p < 0) return WarnName(*this, "parameter", n);
  // Kept as 0 or 1 in the same integer list as the other types, so the conditions need only one
  // kind of comparison.
  values_[static_cast<std::size_t>(p)] = value ? 1 : 0;
}
void Animator::SetBool(int hash, bool value) {
  bind();
  const int p = parameterIndex(hash);
  if (p < 0) return warnMissing("parameter", hash);
  values_[static_cast<std::size_t>(p)] = value ? 1 : 0;
}
bool Animator::GetBool(std::string_view n) const { return GetBool(StringToHash(n)); }
// An unknown parameter reads as false, without a warning.
bool Animator::GetBool(int hash) const { return GetInteger(hash) != 0; }
void Animator::SetInteger(std::string_view n, int value) {
  bind();
  const int p = parameterIndex(StringToHash(n));
  if (p < 0) return WarnName(*this, "parameter", n);
  values_[static_cast<std::size_t>(p)] = value;
}
void Animator::SetInteger(int hash, int value) {
  bind();
  const int p = parameterIndex(hash);
  if (p < 0) return warnMissing("parameter", hash);
  values_[static_cast<std::size_t>(p)] = value;
}
int Animator::GetInteger(std::string_view n) const { return GetInteger(StringToHash(n)); }
int Animator::GetInteger(int hash) const {
  // Before the first bind the controller's defaults are the values.
  const AnimatorController* c = bound_ == controller ? bound_.get() : controller.get();
  // A read is const and cannot bind, so after the controller is swapped it reports the new one's
  // defaults until something binds it.
  if (!c) return 0;
  const int p = c->FindParameter(hash);
  if (p < 0) return 0;
  if (bound_ == controller) return values_[static_cast<std::size_t>(p)];
  return c->parameters()[static_cast<std::size_t>(p)].defaultValue;
}

int Animator::layerCount() const { return controller ? static_cast<int>(controller->layers().size()) : 0; }

bool Animator::HasState(int layer, int stateHash) const {
  // Reads the controller directly, so it works before the first bind and is false without a
  // controller.
  return controller && controller->FindState(layer, stateHash) >= 0;
}

void Animator::Play(std::string_view state, int layer, float normalizedTime) {
  if (!bind()) return WarnName(*this, "controller for state", state);
  const int hash = StringToHash(state);
  // A negative layer searches them all and the first one that has the state plays it; the others
  // keep their states.
  for (int l = 0; l < layerCount(); ++l)
    if ((layer < 0 || layer == l) && bound_->FindState(l, hash) >= 0) return Play(hash, l, normalizedTime);
  WarnName(*this, "state", state);
}

void Animator::Play(int stateHash, int layer, float normalizedTime) {
  if (!bind()) return;
  for (int l = 0; l < layerCount(); ++l) {
    if (layer >= 0 && layer != l) continue;
    const int s = bound_->FindState(l, stateHash);
    if (s < 0) continue;
    const AnimatorState& st =
        bound_->layers()[static_cast<std::size_t>(l)].states[static_cast<std::size_t>(s)];
    const double len = st.clip ? st.clip->length() : 0.0;
    // The start is a fraction of the clip: 0.5 on a 2 second clip enters at 1 second, and a
    // negative value enters at 0. Playing the current state again restarts it.
    enterState(l, s, std::max(0.0f, normalizedTime) * len);
    return;
  }
  warnMissing("state", stateHash);
}

AnimatorStateInfo Animator::GetCurrentAnimatorStateInfo(int layer) const {
  AnimatorStateInfo info;
  if (!controller || layer < 0 || layer >= layerCount()) return info;
  const AnimatorLayer& l = controller->layers()[static_cast<std::size_t>(layer)];
  if (l.states.empty()) return info;
  int state = l.defaultState;
  double time = 0;
  // Before binding, the answer is the default state at time 0, which is where OnEnable will start.
  if (bound_ == controller) {
    state = layers_[static_cast<std::size_t>(layer)].state;
    time = layers_[static_cast<std::size_t>(layer)].time;
  }
  const AnimatorState& s = l.states[static_cast<std::size_t>(state)];
  info.fullPathHash = s.fullPathHash;
  info.shortNameHash = s.nameHash;
  info.speed = s.speed;
  info.length = s.clip ? s.clip->length() : 0.0f;
  info.loop = s.clip && s.clip->loop();
  // Not wrapped: 2.5 on a looping clip is halfway through the third pass. A state without length
  // reports 1, so code waiting for its end does not wait forever.
  info.normalizedTime = info.length > 0 ? static_cast<float>(time / info.length) : 1.0f;
  return info;
}

void Animator::enterState(int layer, int state, double time) {
  LayerState& ls = layers_[static_cast<std::size_t>(layer)];
  ls.state = state;
  ls.time = time;
  // Makes the next runEvents include the entry time itself, so that an event at time 0 is not lost
  // to the open lower end of the range.
  ls.fresh = true;
  ++generation_;
}

bool Animator::conditionsHold(const AnimatorTransition& t) const {
  // All conditions must hold, and an empty list holds, which lets a transition run on its exit
  // time alone.
  for (const AnimatorCondition& c : t.conditions) {
    if (c.parameter < 0) return false;
    const int v = values_[static_cast<std::size_t>(c.parameter)];
    switch (c.mode) {
    case ConditionMode::If:
      if (v == 0) return false;
      break;
    case ConditionMode::IfNot:
      if (v != 0) return false;
      break;
    case ConditionMode::Greater:
      if (!(v > c.threshold)) return false;
      break;
    case ConditionMode::Less:
      if (!(v < c.threshold)) return false;
      break;
    case ConditionMode::Equals:
      if (v != c.threshold) return false;
      break;
    case ConditionMode::NotEqual:
      if (v == c.threshold) return false;
      break;
    }
  }
  return true;
}

void Animator::consumeTriggers(const AnimatorTransition& t) {
  const auto& params = bound_->parameters();
  // Clears only the triggers this transition tested; others stay pending. Left set, a trigger
  // could fire the same transition again within the frame.
  for (const AnimatorCondition& c : t.conditions)
    if (c.parameter >= 0 &&
        params[static_cast<std::size_t>(c.parameter)].type == AnimatorParameterType::Trigger)
      values_[static_cast<std::size_t>(c.parameter)] = 0;
}

const AnimatorTransition* Animator::readyTransition(int layer) const {
  const AnimatorLayer& l = bound_->layers()[static_cast<std::size_t>(layer)];
  const LayerState& ls = layers_[static_cast<std::size_t>(layer)];
  const AnimatorState& cur = l.states[static_cast<std::size_t>(ls.state)];
  const double len = cur.clip ? cur.clip->length() : 0.0;
  // Any-state transitions come first, as a death must win over whatever is playing.
  for (int pass = 0; pass < 2; ++pass) {
    // Within a pass the order of adding decides: the first transition that is ready wins.
    for (const AnimatorTransition& t : l.transitions) {
      const bool any = t.from < 0;
      if (any != (pass == 0)) continue;
      if (!any && t.from != ls.state) continue;
      // Otherwise an any-state transition on a bool would restart its own target for as long as
      // the bool stays true.
      if (any && t.to == ls.state && !t.canTransitionToSelf) continue;
      if (t.to < 0 || t.to >= static_cast<int>(l.states.size())) continue;
      // An exit time once passed stays passed, so a condition that turns true later fires at the
      // next check and does not wait for another loop.
      if (t.hasExitTime && ls.time + kTimeEpsilon < t.exitTime * len) continue;
      if (!t.hasExitTime && t.conditions.empty()) continue; // would fire every frame
      if (conditionsHold(t)) return &t;
    }
  }
  return nullptr;
}

double Animator::nextExitBoundary(int layer) const {
  const AnimatorLayer& l = bound_->layers()[static_cast<std::size_t>(layer)];
  const LayerState& ls = layers_[static_cast<std::size_t>(layer)];
  const AnimatorState& cur = l.states[static_cast<std::size_t>(ls.state)];
  const double len = cur.clip ? cur.clip->length() : 0.0;
  // Infinity means there is no exit ahead, and the frame's whole time can be spent in one go.
  double best = std::numeric_limits<double>::infinity();
  for (const AnimatorTransition& t : l.transitions) {
    if (!t.hasExitTime || (t.from >= 0 && t.from != ls.state)) continue;
    if (t.from < 0 && t.to == ls.state && !t.canTransitionToSelf) continue;
    const double at = t.exitTime * len;
    // Only exits strictly ahead count, as readyTransition has already judged those reached. One
    // whose conditions fail now is no reason to split the frame.
    if (at > ls.time + kTimeEpsilon && at < best && conditionsHold(t)) best = at;
  }
  return best;
}

void Animator::Advance(double seconds) {
  if (!bind() || !isActiveAndEnabled()) return;
  // A negative speed is held at 0: clips do not play backwards. Transitions are still checked when
  // no time passes.
  const double d = std::max(0.0, seconds * static_cast<double>(speed_));
  // All layers move before any pose is written, so the poses reflect the states this frame's
  // events and transitions led to. A false result means the animator is gone or disabled, and no
  // member may be touched after it.
  for (std::size_t l = 0; l < layers_.size(); ++l)
    if (!bound_->layers()[l].states.empty() && !advanceLayer(static_cast<int>(l), d)) return;
  Handle<Animator> self(this);
  for (std::size_t l = 0; l < layers_.size(); ++l) {
    if (!bound_->layers()[l].states.empty()) applyPose(static_cast<int>(l));
    if (!self || !isActiveAndEnabled()) return;
  }
}

// Spends the frame's time piece by piece, stopping at exit times so that the next state gets the
// rest. At 0.9 in a 1 second state with an exit at 1.0, a 0.3 second frame runs to 1.0, fires the
// events up to there, switches, and plays the next state to 0.2 at speed 1.
bool Animator::advanceLayer(int layer, double seconds) {
  const AnimatorLayer& l = bound_->layers()[static_cast<std::size_t>(layer)];
  double remaining = seconds;
  int switches = 0;
  for (int guard = 0; guard < 4 * kMaxTransitionsPerFrame; ++guard) {
    // Once the switches are used up, the current state takes all the time left, with no exit
    // boundary looked for.
    if (switches < kMaxTransitionsPerFrame) {
      if (const AnimatorTransition* t = readyTransition(layer)) {
        consumeTriggers(*t);
        enterState(layer, t->to, 0);
        ++switches;
        continue;
      }
    }
    LayerState& ls = layers_[static_cast<std::size_t>(layer)];
    const AnimatorState& st = l.states[static_cast<std::size_t>(ls.state)];
    const double stateSpeed = std::max(0.0, static_cast<double>(st.speed));
    const double from = ls.time;
    double to = from + remaining * stateSpeed;
    const double boundary = switches < kMaxTransitionsPerFrame ? nextExitBoundary(layer)
                                                               : std::numeric_limits<double>::infinity();
    const bool stopAtBoundary = boundary <= to;
    if (stopAtBoundary) to = boundary;
    const bool include = ls.fresh;
    // Cleared, and the time stored, before the events run: a handler may call Play, whose new
    // state and fresh mark must not be overwritten afterwards.
    ls.fresh = false;
    ls.time = to;
    const std::uint64_t gen = generation_;
    if (!runEvents(layer, from, to, include)) return false;
    // An event that jumped to another state has the last word for this frame.
    if (generation_ != gen) return true;
    // Turns the distance moved back into frame time: 0.5 seconds of clip at speed 2 used up 0.25.
    // A stopped state uses up everything.
    remaining = stateSpeed > 0 ? std::max(0.0, remaining - (to - from) / stateSpeed) : 0.0;
    if (!stopAtBoundary) break;
  }
  return true;
}

// Fires the clip events in the range from < at <= to, with from itself included on entry. Returns
// false only when the animator was destroyed or disabled; a jump to another state also ends the
// run but returns true, and the caller sees it by generation_.
bool Animator::runEvents(int layer, double from, double to, bool includeFrom) {
  const LayerState& ls = layers_[static_cast<std::size_t>(layer)];
  const AnimatorState& st =
      bound_->layers()[static_cast<std::size_t>(layer)].states[static_cast<std::size_t>(ls.state)];
  if (!st.clip || st.clip->events().empty()) return true;
  const AnimationClipPtr clip = st.clip; // an event may rebind the controller
  const double len = clip->length();
  const std::uint64_t gen = generation_;
  Handle<Animator> self(this);

  auto fire = [&](const AnimationEvent& e) {
    GameObject& go = gameObject();
    switch (e.argument) {
    case OpArgKind::Text: go.SendMessage(e.function, std::string_view(e.text)); break;
    case OpArgKind::Int: go.SendMessage(e.function, e.number); break;
    default: go.SendMessage(e.function); break;
    }
    // The handle is tested first, as the members after it may be read only if the animator still
    // exists.
    return self && isActiveAndEnabled() && generation_ == gen;
  };
  auto due = [&](double at) {
    return (at > from + kTimeEpsilon || (includeFrom && at >= from - kTimeEpsilon)) &&
           at <= to + kTimeEpsilon;
  };

  // A clip without length has no time to cross, so its events fire once, on entry.
  if (len <= 0) {
    if (includeFrom)
      for (const AnimationEvent& e : clip->events())
        if (!fire(e)) return static_cast<bool>(self) && isActiveAndEnabled();
    return true;
  }
  if (!clip->loop()) {
    for (const AnimationEvent& e : clip->events()) {
      // Events placed beyond the clip's end do not fire, and as the list is sorted the rest can be
      // skipped.
      if (e.time > len + kTimeEpsilon) break;
      if (due(e.time) && !fire(e)) return static_cast<bool>(self) && isActiveAndEnabled();
    }
    return true;
  }
  // Widened by the tolerance so an event on a pass boundary is seen by exactly one frame.
  const long long firstPass = static_cast<long long>(std::floor(std::max(0.0, from - kTimeEpsilon) / len));
  const long long lastPass = std::min(static_cast<long long>(std::floor((to + kTimeEpsilon) / len)),
                                      firstPass + kMaxLoopPassesPerFrame);
  for (long long pass = firstPass; pass <= lastPass; ++pass) {
    // Places the events on the state's unwrapped time. With a 1 second clip and an event at 0.25,
    // moving from 0.9 to 2.3 tests 0.25, 1.25 and 2.25, and fires the last two.
    const double base = static_cast<double>(pass) * len;
    for (const AnimationEvent& e : clip->events()) {
      if (e.time > len + kTimeEpsilon) break;
      if (due(base + e.time) && !fire(e)) return static_cast<bool>(self) && isActiveAndEnabled();
    }
  }
  return true;
}

GameObject* Animator::target(int layer, int state, int track) {
  const int binding =
      bindingOffset_[static_cast<std::size_t>(layer)][static_cast<std::size_t>(state)] + track;
  Binding& b = bindings_[static_cast<std::size_t>(binding)];
  // Found targets are cached by handle; when the object is destroyed the handle empties and the
  // path is walked again.
  if (b.target) return b.target.get();
  const AnimatorState& st =
      bound_->layers()[static_cast<std::size_t>(layer)].states[static_cast<std::size_t>(state)];
  std::string_view path = st.clip->tracks()[static_cast<std::size_t>(track)].path;
  Transform* t = &transform();
  // Goes down one name per step: "Body/Arm" finds Body, then Arm below it. An empty path is the
  // animator's own object.
  while (t && !path.empty()) {
    const std::size_t slash = path.find('/');
    t = t->Find(path.substr(0, slash));
    path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
  }
  if (!t) {
    // Say it once; a child that appears later is still found on a later frame.
    if (!b.resolved)
      Log::Warning(Str("Animator on ", name(), " finds no child ",
                       st.clip->tracks()[static_cast<std::size_t>(track)].path));
    b.resolved = true;
    return nullptr;
  }
  b.resolved = true;
  b.target = Handle<GameObject>(t->gameObject());
  return &t->gameObject();
}

void Animator::applyColor(Binding& b, GameObject& go, const AnimationTrack& track, const Vec4& v) {
  auto set = [&](AnimatedColorTarget& target) {
    // Reads the colour before writing it, so an alpha track changes only the transparency.
    Color col = target.animatedColor();
    if (track.property == AnimatedProperty::Color) {
      col = {v.x, v.y, v.z, v.w};
    } else {
      col.a = v.x;
    }
    target.setAnimatedColor(col);
  };
  const std::uint64_t version = GameObject::hierarchyVersion();
  // The raw pointers in the cache are trusted only while the hierarchy version is unchanged; a new
  // version repeats the costly casts over the components.
  if (b.colorVersion != version) {
    b.colorVersion = version;
    b.colorCount = 0;
    for (const auto& c : go.components()) {
      auto* target = dynamic_cast<AnimatedColorTarget*>(c.get());
      if (!target) continue;
      if (b.colorCount == Binding::kColorTargets) {
        // More targets than the cache has room for: -1 sends this object through the full search
        // below on each call, so none is left out.
        b.colorCount = -1;
        break;
      }
      b.colorOwner[b.colorCount] = c.get();
      b.colorTarget[b.colorCount++] = target;
    }
  }
  if (b.colorCount < 0) {
    for (const auto& c : go.components())
      if (auto* target = c->destroyed() ? nullptr : dynamic_cast<AnimatedColorTarget*>(c.get())) set(*target);
    return;
  }
  for (int k = 0; k < b.colorCount; ++k)
    if (!b.colorOwner[k]->destroyed()) set(*b.colorTarget[k]);
}

void Animator::applyPose(int layer) {
  const LayerState& ls = layers_[static_cast<std::size_t>(layer)];
  const int state = ls.state;
  const AnimatorState& st =
      bound_->layers()[static_cast<std::size_t>(layer)].states[static_cast<std::size_t>(state)];
  if (!st.clip) return;
  const AnimationClipPtr clip = st.clip;
  const double len = clip->length();
  double t = ls.time;
  if (len <= 0) {
    t = 0;
  } else if (clip->loop()) {
    // Wraps to a point inside the clip: 2.5 seconds on a 1 second loop shows 0.5, and exactly 2.0
    // shows the start.
    t = std::fmod(t, len);
  } else {
    // Past its end, a clip that does not loop holds its last pose.
    t = std::min(t, len);
  }
  const float ft = static_cast<float>(t);
  Handle<Animator> self(this);
  const auto& tracks = clip->tracks();
  for (std::size_t i = 0; i < tracks.size(); ++i) {
    GameObject* go = target(layer, state, static_cast<int>(i));
    // A missing child skips only its own track; the rest of the pose is still applied.
    if (!go) continue;
    const AnimationTrack& track = tracks[i];
    const Vec4 v = track.Evaluate(ft);
    switch (track.property) {
    case AnimatedProperty::LocalPosition: go->transform().setLocalPosition(Vec3(v)); break;
    case AnimatedProperty::LocalEulerAngles: go->transform().setLocalEulerAngles(Vec3(v)); break;
    case AnimatedProperty::LocalScale: go->transform().setLocalScale(Vec3(v)); break;
    case AnimatedProperty::Color:
    case AnimatedProperty::Alpha: {
      const int binding = bindingOffset_[static_cast<std::size_t>(layer)][static_cast<std::size_t>(state)] +
                          static_cast<int>(i);
      applyColor(bindings_[static_cast<std::size_t>(binding)], *go, track, v);
      break;
    }
    case AnimatedProperty::Active: {
      const bool on = v.x > 0.5f;
      // SetActive is called only on a change, not each frame, as it can run other components'
      // code.
      if (go->activeSelf() != on) {
        go->SetActive(on);
        // The track may have switched off the animator's own object or a parent of it, and then
        // the remaining tracks are dropped.
        if (!self || !isActiveAndEnabled()) return;
      }
      break;
    }
    }
  }
}

// ---- Module ----------------------------------------------------------------------------

AnimationModule::AnimationModule(Runtime& runtime) : runtime_(runtime) { animators_.reserve(256); }

void AnimationModule::add(Animator& animator) { animators_.push_back(Handle<Animator>(animator)); }

void AnimationModule::afterUpdate() {
  // Animators are not removed on destruction; their emptied handles are swept out here, before the
  // frame's loop.
  animators_.erase(
      std::remove_if(animators_.begin(), animators_.end(), [](const Handle<Animator>& h) { return !h; }),
      animators_.end());
  const TimeState& time = runtime_.time();
  const double scaled = time.deltaTime;
  // Unscaled time is capped at the longest allowed frame, so a long stall does not become one
  // great leap.
  const double unscaled = std::min(time.unscaledDeltaTime, time.maximumDeltaTime);
  // Animators woken by an event this frame start moving next frame.
  const std::size_t n = animators_.size();
  // Walks by index, because an animator woken by an event is appended during the loop and can move
  // the list in memory.
  for (std::size_t i = 0; i < n; ++i) {
    Animator* a = animators_[i].get();
    // Looked up afresh for each turn, since an earlier animator's events may have destroyed or
    // disabled this one.
    if (!a || !a->isActiveAndEnabled()) continue;
    const double d = a->updateMode == AnimatorUpdateMode::UnscaledTime ? unscaled : scaled;
    if (d <= 0) continue; // a paused game freezes its animators
    a->Advance(d);
  }
}

} // namespace tl
