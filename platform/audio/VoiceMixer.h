#pragma once
// The sample mixer behind a sound device: voices of clips at their own positions, mixed
// into interleaved stereo floats on the device's thread. The main thread starts, pauses,
// seeks and stops voices; every call takes a short lock. No device header here, so the
// mixer is tested without one.
#include <mutex>
#include <vector>

#include "platform/audio/Audio.h"

namespace tl {

class VoiceMixer {
public:
  static constexpr int kMaxVoices = 48;

  explicit VoiceMixer(int deviceRate);

  // Main thread. The clip's samples are rendered here if they were deferred.
  int start(const AudioBackend::VoiceStart& voice);
  void setVolume(int id, float volume);
  void setPaused(int id, bool paused);
  void seek(int id, double seconds);
  void stop(int id);
  int voiceCount() const;

  // Device thread: writes (not adds) `frames` stereo frames.
  void mix(float* out, int frames);

private:
  struct Voice {
    int id = 0;
    AudioClipPtr clip;
    const float* data = nullptr;
    long long frames = 0;
    int channels = 2;
    double position = 0; // in the clip's frames
    double step = 1;     // clip frames per device frame
    bool loop = false;
    bool paused = false;
    bool stopping = false;
    float volume = 1;
    float gain = 0; // ramps toward the target so starts, pauses and stops never click
  };
  Voice* find(int id);
  void releaseRetired();

  int rate_;
  float ramp_;
  mutable std::mutex mutex_;
  std::vector<Voice> voices_;
  std::vector<AudioClipPtr> retired_; // clips let go on the device thread, freed on this one
  int nextId_ = 1;
};

} // namespace tl
