#pragma once
// Audio: clips made in code, sources that play them, and a device backend.
//
// Rules the game relies on (tests/platform/AudioTest.cpp holds them):
// - The game's own clock owns a source's state: its position `time` advances with real
//   frame time while it plays (time scale has no say; the game pauses music itself), a
//   clip that is not looping stops at its end and rewinds to 0, a looping one wraps. The
//   device only hears about starts, pauses, volume changes, stops and seeks, so headless
//   runs (the null backend) keep exactly the same positions and states as windowed ones.
// - Play() on a paused source resumes it; on a playing one it starts over; on a stopped
//   one it starts from `time` (0 unless set). Setting another clip stops the source.
// - PlayOneShot layers a clip over whatever the source plays, fire and forget: Pause and
//   UnPause leave one-shots alone, Stop ends them. isPlaying is true while the source's
//   clip (not paused) or any of its one-shots sounds.
// - A source stops when its object is switched off or destroyed.
#include <cstdint>
#include <functional>
#include <future>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Object.h"
#include "platform/core/Runtime.h"

namespace tl {

// Interleaved float samples in -1..1. Long clips (music) are rendered on first use, so
// headless runs, which only need lengths, never pay for them; a device that will play them
// has them made ahead, off the main thread (AudioModule::Prepare), so no frame waits for
// one. The render function must touch nothing but what it holds.
class AudioClip {
public:
  static constexpr int kDefaultFrequency = 44100;

  static std::shared_ptr<AudioClip> FromSamples(std::string name, std::vector<float> samples,
                                                int channels = 2, int frequency = kDefaultFrequency);
  // `frames` must be what render() returns divided by the channel count.
  static std::shared_ptr<AudioClip> Deferred(std::string name, long long frames,
                                             std::function<std::vector<float>()> render, int channels = 2,
                                             int frequency = kDefaultFrequency);

  const std::string& name() const { return name_; }
  // Seconds.
  float length() const { return static_cast<float>(static_cast<double>(frames_) / frequency_); }
  double lengthAsDouble() const { return static_cast<double>(frames_) / frequency_; }
  long long frames() const { return frames_; }
  int channels() const { return channels_; }
  int frequency() const { return frequency_; }
  bool rendered() const { return rendered_; }
  // Rendered, or being rendered ahead by a worker.
  bool prepared() const { return rendered_ || pending_.valid(); }
  // Renders a deferred clip now, or waits for the worker already at it (main thread only).
  const std::vector<float>& samples() const;
  // Starts rendering a deferred clip on a worker thread; the samples are the same.
  void prepare() const;

private:
  AudioClip() = default;
  std::string name_;
  long long frames_ = 0;
  int channels_ = 2;
  int frequency_ = kDefaultFrequency;
  mutable bool rendered_ = false;
  mutable std::vector<float> samples_;
  mutable std::function<std::vector<float>()> render_;
  mutable std::future<std::vector<float>> pending_; // its destructor waits for the worker
};

using AudioClipPtr = std::shared_ptr<const AudioClip>;

// What a device does with the sound. Voice ids are never reused; calls on an id that
// has ended do nothing.
class AudioBackend {
public:
  struct VoiceStart {
    AudioClipPtr clip;
    double from = 0;
    bool loop = false;
    float volume = 1;
    bool oneShot = false;
  };
  virtual ~AudioBackend() = default;
  virtual const char* name() const = 0;
  // Whether the device plays samples (the null backend only keeps positions).
  virtual bool needsSamples() const { return true; }
  // Returns the voice id (above 0), or 0 when the device cannot play it.
  virtual int start(const VoiceStart& voice) = 0;
  virtual void setVolume(int voice, float volume) = 0;
  virtual void setPaused(int voice, bool paused) = 0;
  virtual void seek(int voice, double seconds) = 0;
  virtual void stop(int voice) = 0;
};

// Keeps no sound, only what it was asked: the last starts (tests read them).
class NullAudioBackend final : public AudioBackend {
public:
  static constexpr int kKept = 256;
  NullAudioBackend();
  const char* name() const override { return "null"; }
  bool needsSamples() const override { return false; }
  struct Voice {
    int id = 0;
    float volume = 1;
    bool paused = false;
    bool loop = false;
    double seekedTo = -1; // the last seek, -1 for none
  };
  int start(const VoiceStart& voice) override;
  void setVolume(int voice, float volume) override;
  void setPaused(int voice, bool paused) override;
  void seek(int voice, double seconds) override;
  void stop(int voice) override;

  // A voice that has not been stopped, or nullptr.
  const Voice* voice(int id) const;
  // The last kKept starts, oldest first; startCount() counts every start.
  std::vector<VoiceStart> starts() const;
  long long startCount() const { return startCount_; }
  std::vector<VoiceStart> oneShots() const;
  int liveVoices() const { return static_cast<int>(live_.size()); }

private:
  std::vector<VoiceStart> ring_;
  long long startCount_ = 0;
  std::vector<Voice> live_;
  int nextId_ = 1;
};

class AudioModule;

class AudioSource : public Component {
public:
  static constexpr int kMaxOneShots = 8;

  const AudioClipPtr& clip() const { return clip_; }
  void clip(AudioClipPtr value);
  float volume() const { return volume_; }
  // 0..1.
  void volume(float value);
  bool loop() const { return loop_; }
  void loop(bool value);
  bool mute() const { return mute_; }
  void mute(bool value);
  bool playOnAwake() const { return playOnAwake_; }
  void playOnAwake(bool value) { playOnAwake_ = value; }
  // Seconds into the clip; a set is clamped to the clip and heard at once.
  double time() const { return time_; }
  void time(double seconds);

  void Play();
  void Pause();
  void UnPause();
  // Stops the clip and every one-shot; time goes back to 0.
  void Stop();
  // Over whatever plays; volumeScale multiplies the source's volume. The oldest
  // one-shot gives way when kMaxOneShots already sound.
  void PlayOneShot(const AudioClipPtr& clip, float volumeScale = 1.0f);
  bool isPlaying() const;
  bool isPaused() const { return paused_; }
  int oneShotCount() const;

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

  // The module calls this once a frame with real seconds.
  void Advance(double seconds);

private:
  struct OneShot {
    AudioClipPtr clip;
    double time = 0;
    float scale = 1;
    int voice = 0;
  };
  float heardVolume() const { return mute_ ? 0.0f : volume_; }
  void startVoice();
  void stopVoice();
  void refreshVolumes();
  AudioBackend& backend() const;
  friend class AudioModule;

  AudioClipPtr clip_;
  float volume_ = 1;
  bool loop_ = false;
  bool mute_ = false;
  bool playOnAwake_ = false;
  double time_ = 0;
  bool playing_ = false;
  bool paused_ = false;
  int voice_ = 0;
  bool settling_ = false; // the device started or moved this voice during the last frame
  OneShot oneShots_[kMaxOneShots];
  AudioModule* module_ = nullptr;
};

// The runtime's sound: the backend, the sources to advance and the clips by name.
// tl::Runtime::Current().Module<AudioModule>().
class AudioModule : public RuntimeModule {
public:
  explicit AudioModule(Runtime& runtime);
  ~AudioModule() override;

  AudioBackend& backend() { return *backend_; }
  // Replaces the backend (the app picks the device one); what plays moves over to it at
  // its current position.
  void setBackend(std::unique_ptr<AudioBackend> backend);
  // The null backend while no device was chosen, else nullptr.
  NullAudioBackend* nullBackend();

  // Clips by name. Adding a name again replaces the clip.
  void AddClip(AudioClipPtr clip);
  AudioClipPtr FindClip(std::string_view name) const;
  // Has the clip made ahead, off the main thread, when the device will need its samples;
  // with the null backend it stays unrendered.
  void Prepare(const AudioClipPtr& clip);

  void add(AudioSource& source);
  void afterUpdate() override;

private:
  Runtime& runtime_;
  std::unique_ptr<AudioBackend> backend_;
  std::vector<Handle<AudioSource>> sources_;
  std::vector<AudioClipPtr> clips_;
};

} // namespace tl
