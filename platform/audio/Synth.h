#pragma once
// Sound made in code: oscillators, noise, envelopes, a filter, instrument patches, and a
// step sequencer that renders a loop of music into samples. Everything is deterministic:
// the same song renders to the same samples on every machine.
//
// Loops are seamless: note tails that run past the loop's end are folded back onto its
// start, and the delay and reverb are run over the loop twice so the second pass, which is
// kept, begins with exactly the echoes its own end leaves behind.
#include <cstdint>
#include <vector>

namespace tl::synth {

inline constexpr int kRate = 44100;

// Equal temperament, A4 = MIDI 69 = 440 Hz.
float NoteFrequency(float midiNote);

enum class Wave { Sine, Triangle, Saw, Square, Noise };

// One sample of a wave at a phase in cycles (0..1), band-limited by the phase step so saws
// and squares do not alias into a harsh fizz.
float Oscillate(Wave wave, double phase, double phaseStep, float pulseWidth = 0.5f);

// White noise from a small seeded generator.
class Noise {
public:
  explicit Noise(std::uint32_t seed = 0x9E3779B9u) : state_(seed ? seed : 1u) {}
  float next();

private:
  std::uint32_t state_;
};

// Attack, decay to sustain while the gate is held, release after it. Seconds.
struct Envelope {
  float attack = 0.005f;
  float decay = 0.1f;
  float sustain = 0.7f;
  float release = 0.1f;
  // Level at t seconds after the note began, for a gate of `gate` seconds.
  float at(double t, double gate) const;
  double tail() const { return release; }
};

// A two-pole state-variable filter (low pass), stable while its cutoff moves.
class Filter {
public:
  void set(float cutoffHz, float resonance);
  float lowpass(float x);
  float highpass(float x);
  float bandpass(float x);

private:
  void tick(float x);
  float g_ = 1, k_ = 1.4f, a1_ = 0, a2_ = 0, a3_ = 0;
  float ic1_ = 0, ic2_ = 0, lp_ = 0, bp_ = 0, hp_ = 0;
};

enum class PatchKind { Tone, Kick, Snare, Clap, HatClosed, HatOpen, Crash, NoiseSweep };

// How one instrument sounds.
struct Patch {
  PatchKind kind = PatchKind::Tone;
  Wave wave = Wave::Saw;
  Wave wave2 = Wave::Sine;
  float mix2 = 0;          // 0 = only wave, 1 = only wave2
  float detuneCents = 0;   // of wave2
  int octave2 = 0;         // wave2 octaves up or down
  float pulseWidth = 0.5f; // squares
  Envelope env;
  float cutoff = 18000;     // Hz
  float cutoffEnvelope = 0; // Hz added at the note's start, fading with filterDecay
  float filterDecay = 0.2f; // seconds
  float resonance = 0.2f;   // 0..0.95
  float volume = 0.5f;
  float pan = 0; // -1 left .. 1 right
  float vibratoHz = 0;
  float vibratoCents = 0;
  float vibratoDelay = 0.2f;
  float glideSemitones = 0; // starts this far off the note and slides onto it
  float glideTime = 0.05f;
  float delaySend = 0;
  float reverbSend = 0;
};

// Interleaved stereo samples. When wrapping, writes past the end fold onto the start.
class StereoBuffer {
public:
  StereoBuffer(long long frames, bool wrap)
      : frames_(frames), wrap_(wrap), data_(static_cast<std::size_t>(frames * 2)) {}
  long long frames() const { return frames_; }
  void add(long long frame, float left, float right);
  float* data() { return data_.data(); }
  std::vector<float>& samples() { return data_; }

private:
  long long frames_;
  bool wrap_;
  std::vector<float> data_;
};

// Adds one note: frequency in Hz (drums ignore it but for their tuning), a gate in seconds,
// velocity 0..1. Sends go into the delay and reverb buffers when given.
void RenderNote(StereoBuffer& out, long long startFrame, const Patch& patch, float frequency, double gate,
                float velocity, std::uint32_t seed, StereoBuffer* delayBus = nullptr,
                StereoBuffer* reverbBus = nullptr);

// Seconds a note of this patch sounds after its gate ends.
double NoteTail(const Patch& patch);

struct Note {
  double beat = 0;   // from the loop's start
  double length = 1; // beats
  float midi = 60;   // fractional notes detune
  float velocity = 1;
};

struct Track {
  Patch patch;
  std::vector<Note> notes;
};

struct Song {
  double bpm = 120;
  double beats = 16;
  std::vector<Track> tracks;
  double delayBeats = 0.75; // echo time
  float delayFeedback = 0.35f;
  float reverbSize = 0.8f; // 0..1
  float peak = 0.6f;       // the loudest sample after mixing
};

// The loop's exact length in frames: beats at the tempo, rounded once.
long long LoopFrames(const Song& song);
// Renders the loop into interleaved stereo samples of LoopFrames frames.
std::vector<float> RenderLoop(const Song& song);

// A one-off sound (an effect): notes placed in seconds, rendered with their whole tail,
// then faded to silence at the very end so the clip never clicks off.
struct Shot {
  Patch patch;
  double at = 0;     // seconds
  double gate = 0.1; // seconds
  float frequency = 440;
  float velocity = 1;
};
// The frames RenderShots will return, known without rendering.
long long ShotFrames(const std::vector<Shot>& shots);
std::vector<float> RenderShots(const std::vector<Shot>& shots, float peak = 0.8f, float reverbSize = 0.5f);

// Scales so the loudest sample is `peak`; soft-limits anything a mix pushes above it.
void Normalise(std::vector<float>& samples, float peak);

} // namespace tl::synth
