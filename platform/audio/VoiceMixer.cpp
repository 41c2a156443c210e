/*
 * Plays up to 48 clip voices at once, resampling each by linear interpolation and summing them
 * into stereo. The control calls change a voice's state under the shared mutex, and the next mix
 * acts on it, moving the gain in small steps. A stopped or finished voice is removed at the end of
 * mix, and its clip reference waits in retired_ until a later start or stop clears it.
 */
#include "platform/audio/VoiceMixer.h"

#include <algorithm>
#include <cmath>

namespace tl {

// A full swing of gain takes 4 ms: at 44100 Hz that is about 176 frames, a step near 0.0057 each.
VoiceMixer::VoiceMixer(int deviceRate)
    : rate_(std::max(1, deviceRate)), ramp_(1.0f / (0.004f * static_cast<float>(std::max(1, deviceRate)))) {
  voices_.reserve(kMaxVoices);
  retired_.reserve(std::size_t{kMaxVoices} * 2);
}

VoiceMixer::Voice* VoiceMixer::find(int id) {
  for (Voice& v : voices_)
    if (v.id == id) return &v;
  return nullptr;
}

void VoiceMixer::releaseRetired() {
  // Called with the lock held; the clips' memory goes on this (the main) thread.
  retired_.clear();
}

int VoiceMixer::start(const AudioBackend::VoiceStart& start) {
  if (!start.clip || start.clip->frames() <= 0) return 0;
  const std::vector<float>& samples = start.clip->samples(); // may render, outside the lock
  Voice v;
  v.clip = start.clip;
  v.data = samples.data();
  v.frames = start.clip->frames();
  v.channels = start.clip->channels();
  // A 22050 Hz clip on a 44100 Hz device moves half a clip frame per output frame, which keeps its
  // pitch.
  v.step = static_cast<double>(start.clip->frequency()) / rate_;
  // Starting at the very end is allowed: a loop wraps to frame 0 and a one-shot ends when next
  // mixed.
  v.position = std::clamp(start.from * start.clip->frequency(), 0.0, static_cast<double>(v.frames));
  v.loop = start.loop;
  v.volume = std::clamp(start.volume, 0.0f, 1.0f);
  std::lock_guard<std::mutex> lock(mutex_);
  releaseRetired();
  if (voices_.size() >= static_cast<std::size_t>(kMaxVoices)) {
    // The oldest one-shot-like voice gives way; music (looping) is kept.
    auto victim = std::find_if(voices_.begin(), voices_.end(), [](const Voice& x) { return !x.loop; });
    if (victim == voices_.end()) return 0;
    voices_.erase(victim);
  }
  // Ids count up from 1, so the 0 returned above means no voice was started.
  v.id = nextId_++;
  voices_.push_back(std::move(v));
  return voices_.back().id;
}

void VoiceMixer::setVolume(int id, float volume) {
  std::lock_guard<std::mutex> lock(mutex_);
  if (Voice* v = find(id)) v->volume = std::clamp(volume, 0.0f, 1.0f);
}

void VoiceMixer::setPaused(int id, bool paused) {
  std::lock_guard<std::mutex> lock(mutex_);
  if (Voice* v = find(id)) v->paused = paused;
}

void VoiceMixer::seek(int id, double seconds) {
  std::lock_guard<std::mutex> lock(mutex_);
  if (Voice* v = find(id))
    v->position = std::clamp(seconds * v->clip->frequency(), 0.0, static_cast<double>(v->frames));
}

void VoiceMixer::stop(int id) {
  std::lock_guard<std::mutex> lock(mutex_);
  releaseRetired();
  // Only a mark: the voice still counts until mix has faded it to zero.
  if (Voice* v = find(id)) v->stopping = true;
}

int VoiceMixer::voiceCount() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return static_cast<int>(voices_.size());
}

void VoiceMixer::mix(float* out, int frames) {
  std::fill(out, out + 2 * static_cast<std::ptrdiff_t>(std::max(0, frames)), 0.0f);
  std::lock_guard<std::mutex> lock(mutex_);
  for (Voice& v : voices_) {
    const float target = (v.paused || v.stopping) ? 0.0f : v.volume;
    const long long last = v.frames - 1;
    for (int i = 0; i < frames; ++i) {
      if (v.gain < target) v.gain = std::min(target, v.gain + ramp_);
      if (v.gain > target) v.gain = std::max(target, v.gain - ramp_);
      if (v.gain <= 0 && (v.paused || v.stopping)) break; // silent: a paused voice holds its place
      if (v.position >= static_cast<double>(v.frames)) {
        if (!v.loop) {
          v.stopping = true;
          v.gain = 0;
          break;
        }
        // Keeps the fraction, so a loop of 1000 frames at 1000.5 goes on from 0.5 without
        // drifting.
        v.position = std::fmod(v.position, static_cast<double>(v.frames));
      }
      const auto a = static_cast<long long>(v.position);
      // Position 2.25 blends three quarters of frame 2 with one quarter of frame 3.
      const float f = static_cast<float>(v.position - static_cast<double>(a));
      // The frame after the last is the first again on a loop, silence otherwise.
      const long long b = a < last ? a + 1 : (v.loop ? 0 : -1);
      float l, r;
      if (v.channels >= 2) {
        const float* pa = v.data + 2 * a;
        const float bl = b >= 0 ? v.data[2 * b] : 0.0f;
        const float br = b >= 0 ? v.data[2 * b + 1] : 0.0f;
        l = pa[0] + (bl - pa[0]) * f;
        r = pa[1] + (br - pa[1]) * f;
      } else {
        const float bm = b >= 0 ? v.data[b] : 0.0f;
        l = r = v.data[a] + (bm - v.data[a]) * f;
      }
      out[std::ptrdiff_t{2} * i] += l * v.gain;
      out[std::ptrdiff_t{2} * i + 1] += r * v.gain;
      v.position += v.step;
    }
  }
  // Voices that have faded out after a stop, or ran off the end, go.
  for (std::size_t i = 0; i < voices_.size();) {
    Voice& v = voices_[i];
    if (v.stopping && v.gain <= 0) {
      // Pushing only within the reserved capacity keeps the list from reallocating on the device
      // thread.
      if (retired_.size() < retired_.capacity()) retired_.push_back(std::move(v.clip));
      voices_.erase(voices_.begin() + static_cast<std::ptrdiff_t>(i));
    } else {
      // Move on only when nothing was erased, since erasing shifts the next voice into this slot.
      ++i;
    }
  }
}

} // namespace tl
