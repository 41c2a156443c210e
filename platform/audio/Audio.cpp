/*
 * Keeps each source's playback state here and passes it to a backend as starts, seeks, pauses,
 * volumes and stops. A source registers with the module in Awake; after every update the module
 * drops dead handles and advances the rest by unscaled time, which ends clips and frees one-shot
 * slots. Voice id 0 stands for "no voice", so a source keeps its position and state even when the
 * backend refuses a start. Clip samples are made late, by a worker or by the first caller that
 * asks for them.
 */
#include "platform/audio/Audio.h"

#include <algorithm>
#include <cmath>
#include <system_error>

#include "platform/core/Log.h"

namespace tl {
namespace {
// The most a clip's position may move in the first advance after a start, seek or resume: a 2 s
// loading frame moves it by 0.033 s.
constexpr double kSettleSeconds = 1.0 / 30.0;
}

// ---- Clips -----------------------------------------------------------------------------

std::shared_ptr<AudioClip> AudioClip::FromSamples(std::string name, std::vector<float> samples, int channels,
                                                  int frequency) {
  // The constructor is private, which rules out make_shared.
  std::shared_ptr<AudioClip> c(new AudioClip());
  c->name_ = std::move(name);
  c->channels_ = std::max(1, channels);
  c->frequency_ = std::max(1, frequency);
  // Whole frames only: 7 samples in stereo give 3 frames, and the resize drops the seventh.
  c->frames_ = static_cast<long long>(samples.size()) / c->channels_;
  samples.resize(static_cast<std::size_t>(c->frames_ * c->channels_));
  c->samples_ = std::move(samples);
  c->rendered_ = true;
  return c;
}

std::shared_ptr<AudioClip> AudioClip::Deferred(std::string name, long long frames,
                                               std::function<std::vector<float>()> render, int channels,
                                               int frequency) {
  std::shared_ptr<AudioClip> c(new AudioClip());
  c->name_ = std::move(name);
  c->channels_ = std::max(1, channels);
  c->frequency_ = std::max(1, frequency);
  // Lengths and positions work from this count alone, before any sample exists.
  c->frames_ = std::max(0LL, frames);
  c->render_ = std::move(render);
  return c;
}

void AudioClip::prepare() const {
  // A valid future means a worker already has the job, so a second call does nothing.
  if (rendered_ || pending_.valid() || !render_) return;
  try {
    pending_ = std::async(std::launch::async, render_);
    // The worker runs its own copy. Clearing comes after the launch, so if async throws, samples()
    // still has the function to call.
    render_ = nullptr;
  } catch (const std::system_error&) {
    // No thread to be had: the clip is made on first use, as without a device.
  }
}

const std::vector<float>& AudioClip::samples() const {
  if (!rendered_) {
    rendered_ = true;
    // get() blocks until the worker is done and leaves the future invalid; rendered_ is already
    // set, so prepared() stays true.
    if (pending_.valid())
      samples_ = pending_.get();
    else if (render_)
      samples_ = render_();
    render_ = nullptr;
    const auto want = static_cast<std::size_t>(frames_ * channels_);
    if (samples_.size() != want) {
      // The length was promised up front and positions rely on it; pad or cut to it.
      Log::Warning(Str("Audio clip ", name_, " rendered ", samples_.size(), " samples, expected ", want));
      samples_.resize(want, 0.0f);
    }
  }
  return samples_;
}

// ---- Null backend ----------------------------------------------------------------------

NullAudioBackend::NullAudioBackend() {
  ring_.reserve(kKept);
  live_.reserve(256);
}

int NullAudioBackend::start(const VoiceStart& v) {
  if (ring_.size() < static_cast<std::size_t>(kKept)) {
    ring_.push_back(v);
  } else {
    // Overwrites the oldest start. The 257th arrives with startCount_ at 256 and takes slot 0, so
    // the count must go up after the slot is chosen.
    ring_[static_cast<std::size_t>(startCount_ % kKept)] = v;
  }
  ++startCount_;
  const int id = nextId_++;
  live_.push_back({id, v.volume, false, v.loop, -1});
  return id;
}

void NullAudioBackend::setVolume(int id, float volume) {
  for (Voice& v : live_)
    if (v.id == id) v.volume = volume;
}
void NullAudioBackend::setPaused(int id, bool paused) {
  for (Voice& v : live_)
    if (v.id == id) v.paused = paused;
}
void NullAudioBackend::seek(int id, double seconds) {
  for (Voice& v : live_)
    if (v.id == id) v.seekedTo = seconds;
}
void NullAudioBackend::stop(int id) {
  live_.erase(std::remove_if(live_.begin(), live_.end(), [id](const Voice& v) { return v.id == id; }),
              live_.end());
}

// The pointer leads into live_, so a later start or stop can invalidate it.
const NullAudioBackend::Voice* NullAudioBackend::voice(int id) const {
  for (const Voice& v : live_)
    if (v.id == id) return &v;
  return nullptr;
}

std::vector<AudioBackend::VoiceStart> NullAudioBackend::starts() const {
  std::vector<VoiceStart> out;
  const std::size_t n = ring_.size();
  // Once the ring has wrapped, the next slot to overwrite holds the oldest start: after 300 starts
  // that is 300 % 256 = 44, and reading runs 44..255, then 0..43.
  const std::size_t first = startCount_ > kKept ? static_cast<std::size_t>(startCount_ % kKept) : 0;
  for (std::size_t i = 0; i < n; ++i)
    out.push_back(ring_[(first + i) % n]);
  return out;
}

std::vector<AudioBackend::VoiceStart> NullAudioBackend::oneShots() const {
  std::vector<VoiceStart> out;
  for (const VoiceStart& v : starts())
    if (v.oneShot) out.push_back(v);
  return out;
}

// ---- Sources ---------------------------------------------------------------------------

AudioBackend& AudioSource::backend() const {
  // Before Awake has set module_, the lookup goes through the current runtime.
  AudioModule& m = module_ ? *module_ : Runtime::Current().Module<AudioModule>();
  return m.backend();
}

void AudioSource::Awake() {
  module_ = &Runtime::Current().Module<AudioModule>();
  module_->add(*this);
}

void AudioSource::OnEnable() {
  if (playOnAwake_) Play();
}

void AudioSource::OnDisable() { Stop(); }

void AudioSource::clip(AudioClipPtr value) {
  // Setting the same clip again leaves it playing. A different one resets the clip's state but
  // lets one-shots sound on.
  if (value == clip_) return;
  stopVoice();
  playing_ = false;
  paused_ = false;
  time_ = 0;
  clip_ = std::move(value);
}

void AudioSource::volume(float value) {
  volume_ = std::clamp(value, 0.0f, 1.0f);
  refreshVolumes();
}

void AudioSource::mute(bool value) {
  mute_ = value;
  refreshVolumes();
}

void AudioSource::loop(bool value) {
  if (loop_ == value) return;
  loop_ = value;
  // The device was told how to end when the voice started; tell it again from here.
  if (voice_) {
    // The new voice starts at time_ with the new loop flag. It starts unpaused, so a paused source
    // has to pause it again.
    startVoice();
    if (paused_) backend().setPaused(voice_, true);
  }
}

void AudioSource::refreshVolumes() {
  if (voice_) backend().setVolume(voice_, heardVolume());
  for (OneShot& s : oneShots_)
    if (s.voice) backend().setVolume(s.voice, heardVolume() * s.scale);
}

void AudioSource::time(double seconds) {
  // A NaN would pass through clamp and stay in time_, hence the finite check.
  if (!clip_ || !std::isfinite(seconds)) return;
  const double len = clip_->lengthAsDouble();
  time_ = std::clamp(seconds, 0.0, len);
  // The end of a loop is its start, matching the wrap in Advance. Without looping, time_ may rest
  // at the end and the next advance stops the clip.
  if (loop_ && time_ >= len) time_ = 0;
  if (voice_) {
    backend().seek(voice_, time_);
    settling_ = true;
  }
}

// Stopping first keeps a source to one clip voice at a time. Without a clip, voice_ is left at 0.
void AudioSource::startVoice() {
  stopVoice();
  if (!clip_) return;
  voice_ = backend().start({clip_, time_, loop_, heardVolume(), false});
  settling_ = true;
}

void AudioSource::stopVoice() {
  if (voice_) backend().stop(voice_);
  voice_ = 0;
}

void AudioSource::Play() {
  if (!clip_) return;
  // A stopped source skips this reset, so a position set beforehand is where it starts.
  if (playing_ && !paused_) time_ = 0; // playing: start over
  // A paused source whose voice is 0, because the backend gave none, falls through and tries a
  // fresh start from time_.
  if (playing_ && paused_ && voice_) {
    paused_ = false;
    backend().setPaused(voice_, false);
    settling_ = true;
    return;
  }
  playing_ = true;
  paused_ = false;
  startVoice();
}

void AudioSource::Pause() {
  if (!playing_ || paused_) return;
  paused_ = true;
  if (voice_) backend().setPaused(voice_, true);
}

// Unlike Play, this does not start a voice: with voice_ at 0 the position just runs on in silence.
void AudioSource::UnPause() {
  if (!paused_) return;
  paused_ = false;
  if (voice_) backend().setPaused(voice_, false);
  settling_ = true;
}

void AudioSource::Stop() {
  stopVoice();
  playing_ = false;
  paused_ = false;
  time_ = 0;
  for (OneShot& s : oneShots_) {
    if (s.voice) backend().stop(s.voice);
    // Clearing the clip is what marks the slot free.
    s = OneShot{};
  }
}

void AudioSource::PlayOneShot(const AudioClipPtr& clip, float volumeScale) {
  if (!clip) return;
  OneShot* slot = nullptr;
  // A free slot is one without a clip. A voice of 0 is no sign of that, since a refused one-shot
  // still holds its slot until its time is up.
  for (OneShot& s : oneShots_)
    if (!s.clip) {
      slot = &s;
      break;
    }
  if (!slot) {
    slot = &oneShots_[0];
    // One-shots all advance by the same frame times, so the largest time belongs to the oldest; on
    // a tie the lower slot goes.
    for (OneShot& s : oneShots_)
      if (s.time > slot->time) slot = &s;
    if (slot->voice) backend().stop(slot->voice);
  }
  const float scale = std::max(0.0f, volumeScale);
  *slot = OneShot{clip, 0.0, scale, 0};
  slot->voice = backend().start({clip, 0.0, false, heardVolume() * scale, true});
}

int AudioSource::oneShotCount() const {
  int n = 0;
  for (const OneShot& s : oneShots_)
    if (s.clip) ++n;
  return n;
}

bool AudioSource::isPlaying() const { return (playing_ && !paused_) || oneShotCount() > 0; }

void AudioSource::Advance(double seconds) {
  if (seconds <= 0) return;
  if (playing_ && !paused_ && clip_) {
    const double len = clip_->lengthAsDouble();
    // A voice started in a long frame (a scene load, a first render of its samples) has
    // only sounded for the end of it; counting the whole frame would run ahead of the device.
    time_ += settling_ ? std::min(seconds, kSettleSeconds) : seconds;
    settling_ = false;
    if (time_ >= len) {
      // A zero-length loop ends like a plain clip, as fmod by 0 gives NaN.
      if (loop_ && len > 0) {
        // Handles frames longer than the clip too: 5.2 s into a 2 s loop becomes 1.2 s. No seek is
        // sent, because the voice was started as looping.
        time_ = std::fmod(time_, len);
      } else {
        stopVoice();
        playing_ = false;
        time_ = 0;
      }
    }
  }
  // Runs outside the check above, so one-shots go on while the clip is paused or stopped.
  for (OneShot& s : oneShots_) {
    if (!s.clip) continue;
    s.time += seconds;
    if (s.time >= s.clip->lengthAsDouble()) {
      if (s.voice) backend().stop(s.voice);
      s = OneShot{};
    }
  }
}

// ---- Module ----------------------------------------------------------------------------

AudioModule::AudioModule(Runtime& runtime)
    : runtime_(runtime), backend_(std::make_unique<NullAudioBackend>()) {
  sources_.reserve(64);
}

AudioModule::~AudioModule() = default;

void AudioModule::Prepare(const AudioClipPtr& clip) {
  if (clip && backend_->needsSamples()) clip->prepare();
}

NullAudioBackend* AudioModule::nullBackend() { return dynamic_cast<NullAudioBackend*>(backend_.get()); }

// Old voices must be stopped and their ids zeroed before the swap; otherwise startVoice would send
// an old id to the new backend. One-shots are not restarted: they keep their slots and run out
// silently.
void AudioModule::setBackend(std::unique_ptr<AudioBackend> backend) {
  if (!backend) return;
  for (auto& h : sources_) {
    AudioSource* s = h.get();
    if (!s) continue;
    if (s->voice_) backend_->stop(s->voice_);
    s->voice_ = 0;
    for (auto& o : s->oneShots_) {
      if (o.voice) backend_->stop(o.voice);
      o.voice = 0;
    }
  }
  backend_ = std::move(backend);
  for (auto& h : sources_) {
    AudioSource* s = h.get();
    if (!s || !s->playing_) continue;
    s->startVoice();
    if (s->paused_) backend_->setPaused(s->voice_, true);
  }
}

void AudioModule::AddClip(AudioClipPtr clip) {
  if (!clip) return;
  for (auto& c : clips_)
    if (c->name() == clip->name()) {
      // Sources already holding the old clip keep it alive through their own pointer.
      c = std::move(clip);
      return;
    }
  clips_.push_back(std::move(clip));
}

AudioClipPtr AudioModule::FindClip(std::string_view name) const {
  for (const auto& c : clips_)
    if (c->name() == name) return c;
  return nullptr;
}

void AudioModule::add(AudioSource& source) { sources_.push_back(Handle<AudioSource>(source)); }

void AudioModule::afterUpdate() {
  // Sources are held by handle, not owned, so those that no longer resolve are removed here.
  sources_.erase(
      std::remove_if(sources_.begin(), sources_.end(), [](const Handle<AudioSource>& h) { return !h; }),
      sources_.end());
  // Sound runs on the wall clock: a paused game pauses its music itself.
  const double real = runtime_.time().unscaledDeltaTime;
  for (const Handle<AudioSource>& h : sources_)
    if (AudioSource* s = h.get()) s->Advance(real);
}

} // namespace tl
