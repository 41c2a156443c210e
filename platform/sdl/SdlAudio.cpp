/*
 * Opens the sound device through SDL_mixer and feeds it from a VoiceMixer. UseSdlAudio gets a
 * backend from OpenSdlAudio, which tries the environment's driver first and SDL's dummy one
 * second, and hands it to the AudioModule. From then on SDL's audio thread pulls samples through
 * Fill, while the control calls forward to the same mixer.
 */
#include "platform/sdl/SdlAudio.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cstdlib>
#include <vector>

#include "platform/audio/VoiceMixer.h"
#include "platform/core/Log.h"

namespace tl {
namespace {

constexpr int kRate = 44100;
constexpr int kChunkFrames = 1024;

// Our own voices play through SDL_mixer's music hook: that keeps seeks sample-exact and
// loops seamless, which SDL_mixer's chunk channels cannot do from memory.
class SdlAudioBackend final : public AudioBackend {
public:
  explicit SdlAudioBackend(bool dummy) : mixer_(kRate), dummy_(dummy) {
    // Room for 4096 stereo frames, four times the chunk asked for. It is sized before the hook is
    // set, since the callback may run at once.
    scratch_.resize(static_cast<std::size_t>(kChunkFrames) * 8);
    Mix_HookMusic(&SdlAudioBackend::Fill, this);
  }
  ~SdlAudioBackend() override {
    // Unhooking comes first: the callback holds this object's address and must not run once the
    // members go.
    Mix_HookMusic(nullptr, nullptr);
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
  }
  const char* name() const override { return dummy_ ? "sdl-dummy" : "sdl"; }
  int start(const VoiceStart& v) override { return mixer_.start(v); }
  void setVolume(int id, float volume) override { mixer_.setVolume(id, volume); }
  void setPaused(int id, bool paused) override { mixer_.setPaused(id, paused); }
  void seek(int id, double seconds) override { mixer_.seek(id, seconds); }
  void stop(int id) override { mixer_.stop(id); }

private:
  static void Fill(void* self, Uint8* stream, int bytes) {
    // A stereo frame is two 16-bit samples, 4 bytes, so 4096 bytes make 1024 frames.
    static_cast<SdlAudioBackend*>(self)->fill(reinterpret_cast<Sint16*>(stream), bytes / 4);
  }
  void fill(Sint16* out, int frames) {
    while (frames > 0) {
      // A request larger than the scratch buffer is mixed in rounds: 5000 frames go as 4096 and
      // then 904.
      const int n = std::min(frames, static_cast<int>(scratch_.size() / 2));
      mixer_.mix(scratch_.data(), n);
      for (int i = 0; i < 2 * n; ++i)
        out[i] =
            static_cast<Sint16>(std::clamp(scratch_[static_cast<std::size_t>(i)], -1.0f, 1.0f) * 32767.0f);
      out += std::ptrdiff_t{2} * n;
      frames -= n;
    }
  }

  VoiceMixer mixer_;
  std::vector<float> scratch_;
  bool dummy_;
};

bool OpenDevice() {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
  // No format changes allowed: SDL converts to the hardware, we always mix 16-bit stereo.
  if (Mix_OpenAudioDevice(kRate, AUDIO_S16SYS, 2, kChunkFrames, nullptr, 0) != 0) {
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return false;
  }
  return true;
}

} // namespace

std::unique_ptr<AudioBackend> OpenSdlAudio() {
  if (OpenDevice()) return std::make_unique<SdlAudioBackend>(false);
  // Copied before the second attempt, whose own SDL calls can replace the error text.
  const std::string reason = SDL_GetError();
  const char* driver = std::getenv("SDL_AUDIODRIVER");
  const bool alreadyDummy = driver && std::string(driver) == "dummy";
  if (!alreadyDummy) {
    SDL_setenv("SDL_AUDIODRIVER", "dummy", 1);
    if (OpenDevice()) {
      Log::Warning(Str("No sound device (", reason, "); playing silent"));
      return std::make_unique<SdlAudioBackend>(true);
    }
  }
  Log::Warning(Str("No sound device (", reason, "); playing silent"));
  return nullptr;
}

bool UseSdlAudio(Runtime& runtime) {
  if (runtime.headless()) return false;
  auto backend = OpenSdlAudio();
  if (!backend) return false;
  runtime.Module<AudioModule>().setBackend(std::move(backend));
  return true;
}

} // namespace tl
