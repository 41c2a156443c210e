/*
 * Renders songs and sound effects into interleaved stereo samples from oscillators, filters and
 * seeded noise. RenderLoop and RenderShots place their notes with RenderNote, which adds to a dry
 * buffer and, by the patch's send levels, to a delay bus and a reverb bus. Both buses then run
 * through their effect back into the dry buffer, and Normalise brings the result to the wanted
 * peak. Loops use wrapping buffers, so tails run into the start; shots use plain ones sized by
 * ShotFrames. Seeds count up from a fixed value, so the same input draws the same noise.
 */
#include "platform/audio/Synth.h"

#include <algorithm>
#include <cmath>

namespace tl::synth {
namespace {

constexpr double kPi = 3.14159265358979323846;

// Correction that rounds off a waveform's jump over one sample on each side, to cut aliasing. t is
// the phase in 0..1 and dt the phase step per sample. It nears +1 just before the jump and is -1
// right on it: a saw at t = 0 gives -1 - (-1) = 0, the middle of its jump.
double PolyBlep(double t, double dt) {
  if (dt <= 0) return 0;
  if (t < dt) {
    t /= dt;
    return t + t - t * t - 1.0;
  }
  if (t > 1.0 - dt) {
    t = (t - 1.0) / dt;
    return t * t + t + t + 1.0;
  }
  return 0;
}

// Floor makes this right for negative phases too: -0.25 becomes 0.75.
double Wrap(double phase) { return phase - std::floor(phase); }

// Full length in seconds of the drum kinds. 0 means the length comes from gate and envelope, and
// callers use it as the test for that.
double DrumLength(PatchKind kind) {
  switch (kind) {
  case PatchKind::Kick: return 0.45;
  case PatchKind::Snare: return 0.3;
  case PatchKind::Clap: return 0.35;
  case PatchKind::HatClosed: return 0.09;
  case PatchKind::HatOpen: return 0.45;
  case PatchKind::Crash: return 1.6;
  default: return 0;
  }
}

// Equal-power pan; the centre keeps full level on both sides.
void PanGains(float pan, float& left, float& right) {
  // At the centre the angle is pi/4 and both gains are 1; hard left gives 1.41 and 0.
  const double a = (std::clamp(pan, -1.0f, 1.0f) + 1.0) * kPi / 4.0;
  left = static_cast<float>(std::cos(a) * std::sqrt(2.0));
  right = static_cast<float>(std::sin(a) * std::sqrt(2.0));
}

// Echoes that bounce between the sides, each a little darker than the last.
class PingPongDelay {
public:
  // At least one frame, so the index is valid even for a zero delay. r_ takes its size from l_,
  // which must stay declared before it.
  PingPongDelay(long long frames, float feedback)
      : l_(static_cast<std::size_t>(std::max(1LL, frames))), r_(l_.size()), feedback_(feedback) {}
  void process(float inL, float inR, float& outL, float& outR) {
    // Read before the slot is overwritten below: what comes out went in one full buffer length
    // ago.
    outL = l_[i_];
    outR = r_[i_];
    // Each side's feedback is taken from the other side's output, which makes the echo swap sides.
    // The 0.35 step is a one-pole low-pass that darkens it on every trip.
    toneL_ += 0.35f * (outR - toneL_);
    toneR_ += 0.35f * (outL - toneR_);
    l_[i_] = inL + toneL_ * feedback_;
    r_[i_] = inR + toneR_ * feedback_;
    if (++i_ == l_.size()) i_ = 0;
  }

private:
  std::vector<float> l_, r_;
  float feedback_;
  float toneL_ = 0, toneR_ = 0;
  std::size_t i_ = 0;
};

// A small room: parallel damped combs into series all-passes, one set per side.
class Reverb {
public:
  explicit Reverb(float size) {
    const int combs[] = {1116, 1188, 1277, 1356};
    const int passes[] = {556, 441};
    // The right side's lines are 23 samples longer (1116 against 1139). Both sides get the same
    // mono input, so this difference alone gives the room its width.
    for (int side = 0; side < 2; ++side) {
      for (int c : combs)
        comb_[side].push_back({std::vector<float>(static_cast<std::size_t>(c + side * 23)), 0, 0});
      for (int a : passes)
        allpass_[side].push_back({std::vector<float>(static_cast<std::size_t>(a + side * 23)), 0, 0});
    }
    // Ranges from 0.7 to 0.96. It has to stay below 1 for the combs to die away.
    feedback_ = 0.7f + 0.26f * std::clamp(size, 0.0f, 1.0f);
  }
  void process(float inL, float inR, float& outL, float& outR) {
    const float in[2] = {(inL + inR) * 0.5f * 0.05f, (inL + inR) * 0.5f * 0.05f};
    float out[2] = {0, 0};
    for (int side = 0; side < 2; ++side) {
      for (Line& c : comb_[side]) {
        const float y = c.buf[c.i];
        // Low-passes the signal inside the loop, so high frequencies fade sooner than low ones.
        c.store = y * 0.7f + c.store * 0.3f;
        c.buf[c.i] = in[side] + c.store * feedback_;
        if (++c.i == c.buf.size()) c.i = 0;
        out[side] += y;
      }
      for (Line& a : allpass_[side]) {
        const float b = a.buf[a.i];
        const float x = out[side];
        out[side] = b - x;
        a.buf[a.i] = x + b * 0.5f;
        if (++a.i == a.buf.size()) a.i = 0;
      }
    }
    outL = out[0];
    outR = out[1];
  }

private:
  struct Line {
    std::vector<float> buf;
    std::size_t i;
    float store;
  };
  std::vector<Line> comb_[2], allpass_[2];
  float feedback_;
};

// Runs an effect over a looping bus twice and keeps the second pass: its start then hears
// the echoes of its own end, so the loop point is inaudible.
template <typename Effect> void ProcessLooped(Effect& fx, StereoBuffer& bus, StereoBuffer& out) {
  float* in = bus.data();
  const long long n = bus.frames();
  // The effect keeps its state between passes, and the first pass writes nothing out.
  for (int pass = 0; pass < 2; ++pass) {
    for (long long i = 0; i < n; ++i) {
      float l, r;
      fx.process(in[2 * i], in[2 * i + 1], l, r);
      if (pass == 1) out.add(i, l, r);
    }
  }
}

} // namespace

// Note 69 gives 440 Hz, and 12 notes up doubles it: 81 gives 880 Hz.
float NoteFrequency(float midiNote) {
  return static_cast<float>(440.0 * std::pow(2.0, (static_cast<double>(midiNote) - 69.0) / 12.0));
}

float Oscillate(Wave wave, double phase, double dt, float pulseWidth) {
  const double t = Wrap(phase);
  switch (wave) {
  case Wave::Sine: return static_cast<float>(std::sin(2.0 * kPi * t));
  // Starts at 1, reaches -1 at t = 0.5 and climbs back. It has no jump, so no correction.
  case Wave::Triangle: return static_cast<float>(4.0 * std::fabs(t - 0.5) - 1.0);
  case Wave::Saw: return static_cast<float>(2.0 * t - 1.0 - PolyBlep(t, dt));
  case Wave::Square: {
    // Keeps the rising and falling edges apart, so the wave never collapses to a constant.
    const double pw = std::clamp(static_cast<double>(pulseWidth), 0.05, 0.95);
    double v = t < pw ? 1.0 : -1.0;
    v += PolyBlep(t, dt);
    // The falling edge sits at t = pw, so the phase is shifted to read 0 there: with pw 0.25, t =
    // 0.3 becomes 0.05.
    v -= PolyBlep(Wrap(t + 1.0 - pw), dt);
    return static_cast<float>(v);
  }
  // Noise needs a generator's state, so RenderNote draws it from Noise instead of calling this.
  case Wave::Noise: return 0.0f;
  }
  return 0.0f;
}

// Xorshift: a state of 0 would stay 0 for good.
float Noise::next() {
  state_ ^= state_ << 13;
  state_ ^= state_ >> 17;
  state_ ^= state_ << 5;
  return static_cast<float>(state_) / 2147483648.0f - 1.0f;
}

float Envelope::at(double t, double gate) const {
  // Level while the note is held. A decay of 0 fails its test and goes straight to sustain, so
  // nothing is divided by 0.
  auto held = [this](double x) {
    if (x < attack) return attack > 0 ? x / attack : 1.0;
    x -= attack;
    if (x < decay) return 1.0 - (1.0 - sustain) * (x / decay);
    return static_cast<double>(sustain);
  };
  if (t < 0) return 0;
  if (t < gate) return static_cast<float>(held(t));
  if (release <= 0) return 0;
  const double x = (t - gate) / release;
  if (x >= 1) return 0;
  const double fall = (1.0 - x) * (1.0 - x);
  // Release falls from the level reached at the gate, not from sustain, so a note let go early
  // does not jump. With attack 0.1 and gate 0.05 it starts at 0.5, and halfway through the release
  // it is 0.5 * 0.25 = 0.125.
  return static_cast<float>(held(gate) * fall);
}

void Filter::set(float cutoffHz, float resonance) {
  // The tangent below grows without bound towards half the sample rate, so the cutoff stops short
  // of it.
  const double fc = std::clamp(static_cast<double>(cutoffHz), 20.0, 0.45 * kRate);
  g_ = static_cast<float>(std::tan(kPi * fc / kRate));
  // Damping runs from 2 with no resonance to 0.1 at the 0.95 limit; staying above 0 keeps the
  // filter from ringing forever. The running state is not touched, so the cutoff can move in
  // mid-note.
  k_ = 2.0f - 2.0f * std::clamp(resonance, 0.0f, 0.95f);
  a1_ = 1.0f / (1.0f + g_ * (g_ + k_));
  a2_ = g_ * a1_;
  a3_ = g_ * a2_;
}

// One step computes low, band and high outputs together and moves the state on. Take one output
// per sample from a filter; asking for two would step it twice.
void Filter::tick(float v0) {
  const float v3 = v0 - ic2_;
  const float v1 = a1_ * ic1_ + a2_ * v3;
  const float v2 = ic2_ + a2_ * ic1_ + a3_ * v3;
  ic1_ = 2.0f * v1 - ic1_;
  ic2_ = 2.0f * v2 - ic2_;
  lp_ = v2;
  bp_ = v1;
  hp_ = v0 - k_ * v1 - v2;
}

float Filter::lowpass(float x) {
  tick(x);
  return lp_;
}
float Filter::highpass(float x) {
  tick(x);
  return hp_;
}
float Filter::bandpass(float x) {
  tick(x);
  return bp_;
}

void StereoBuffer::add(long long frame, float left, float right) {
  if (frames_ <= 0) return;
  if (wrap_) {
    // The remainder keeps its sign, hence the second step: in 100 frames, 105 lands on 5 and -3 on
    // 97.
    frame %= frames_;
    if (frame < 0) frame += frames_;
  } else if (frame < 0 || frame >= frames_) {
    return;
  }
  data_[static_cast<std::size_t>(2 * frame)] += left;
  data_[static_cast<std::size_t>(2 * frame + 1)] += right;
}

// For drums this is the whole sound, for other kinds just the release after the gate. ShotFrames
// adds the gate to match.
double NoteTail(const Patch& p) {
  const double drum = DrumLength(p.kind);
  return drum > 0 ? drum : p.env.tail();
}

// Adds one note to the buffers, leaving what is there. gate is in seconds; drum kinds ignore both
// gate and frequency and use their fixed length and pitch.
void RenderNote(StereoBuffer& out, long long startFrame, const Patch& p, float frequency, double gate,
                float velocity, std::uint32_t seed, StereoBuffer* delayBus, StereoBuffer* reverbBus) {
  const double drum = DrumLength(p.kind);
  const double seconds = drum > 0 ? drum : gate + p.env.tail();
  const long long frames = static_cast<long long>(seconds * kRate);
  // The multiplier spreads neighbouring seeds apart, so notes in a row do not start from similar
  // noise states.
  Noise noise(seed * 2654435761u + 12345u);
  Filter filter, second;
  float panL, panR;
  PanGains(p.pan, panL, panR);
  const float gain = p.volume * velocity;
  double phase = 0, phase2 = 0;
  const bool moving = p.glideSemitones != 0 || p.vibratoCents != 0;
  // Second oscillator's pitch against the first: one octave up with no detune is 2.
  const double ratio2 = std::pow(2.0, p.octave2 + p.detuneCents / 1200.0);
  float level = 1;

  switch (p.kind) {
  case PatchKind::Snare: second.set(1800, 0.1f); break;
  case PatchKind::Clap: second.set(1300, 0.4f); break;
  case PatchKind::HatClosed: second.set(7500, 0.2f); break;
  case PatchKind::HatOpen: second.set(6500, 0.2f); break;
  case PatchKind::Crash: second.set(4500, 0.1f); break;
  default: break;
  }

  for (long long i = 0; i < frames; ++i) {
    const double t = static_cast<double>(i) / kRate;
    float s = 0;
    switch (p.kind) {
    case PatchKind::Tone:
    case PatchKind::NoiseSweep: {
      // Envelope and cutoff are refreshed every 16 frames to save exp and tan calls, and level
      // holds in between. Frame 0 qualifies, so the filter is set before its first sample.
      if ((i & 15) == 0) {
        level = p.env.at(t, gate);
        filter.set(p.cutoff +
                       p.cutoffEnvelope * static_cast<float>(std::exp(-t / std::max(0.001f, p.filterDecay))),
                   p.resonance);
      }
      if (p.kind == PatchKind::NoiseSweep) {
        s = filter.lowpass(noise.next());
        break;
      }
      double f = frequency;
      if (moving) {
        double cents = 0;
        // Starts glideSemitones away and slides linearly to the note: with 12, halfway through it
        // is still 600 cents off. The time test also keeps a glideTime of 0 from being divided by.
        if (p.glideSemitones != 0 && t < p.glideTime)
          cents += 100.0 * p.glideSemitones * (1.0 - t / p.glideTime);
        // Vibrato fades in over a quarter of a second after its delay.
        if (p.vibratoCents != 0 && t > p.vibratoDelay)
          cents += p.vibratoCents * std::min(1.0, (t - p.vibratoDelay) / 0.25) *
                   std::sin(2.0 * kPi * p.vibratoHz * t);
        f *= std::pow(2.0, cents / 1200.0);
      }
      const double dt = f / kRate;
      // Phase is summed step by step rather than computed from t, so a changing pitch bends the
      // wave without a jump.
      phase = Wrap(phase + dt);
      float a = p.wave == Wave::Noise ? noise.next() : Oscillate(p.wave, phase, dt, p.pulseWidth);
      if (p.mix2 > 0) {
        // Derived from the bent dt, so the second oscillator follows glide and vibrato.
        const double dt2 = dt * ratio2;
        phase2 = Wrap(phase2 + dt2);
        const float b = p.wave2 == Wave::Noise ? noise.next() : Oscillate(p.wave2, phase2, dt2, p.pulseWidth);
        a = a * (1.0f - p.mix2) + b * p.mix2;
      }
      s = filter.lowpass(a);
      break;
    }
    case PatchKind::Kick: {
      // A falling sine thump with a short click on top.
      const double f = 48.0 + 120.0 * std::exp(-t / 0.035);
      phase = Wrap(phase + f / kRate);
      // The 1 ms ramp starts the sound from zero, avoiding a step at the first frame.
      level = static_cast<float>(std::exp(-t / 0.16) * std::min(1.0, t / 0.001));
      s = static_cast<float>(std::sin(2.0 * kPi * phase)) +
          noise.next() * 0.25f * static_cast<float>(std::exp(-t / 0.004));
      break;
    }
    case PatchKind::Snare: {
      phase = Wrap(phase + 190.0 / kRate);
      const float body = static_cast<float>(std::sin(2.0 * kPi * phase) * std::exp(-t / 0.05)) * 0.6f;
      const float rattle = second.highpass(noise.next()) * static_cast<float>(std::exp(-t / 0.09));
      // Only the opening ramp; body and rattle carry their own decays, as the rattle rings longer.
      level = std::min(1.0f, static_cast<float>(t / 0.0015));
      s = body + rattle * 0.8f;
      break;
    }
    case PatchKind::Clap: {
      double e = 0;
      // Three quick bursts 12 ms apart, then a longer tail from 30 ms. Taking the maximum instead
      // of the sum keeps the level at 1 or below.
      for (double b : {0.0, 0.012, 0.024})
        if (t >= b) e = std::max(e, std::exp(-(t - b) / 0.006));
      if (t >= 0.03) e = std::max(e, 0.6 * std::exp(-(t - 0.03) / 0.1));
      level = static_cast<float>(e);
      s = second.bandpass(noise.next()) * 2.0f;
      break;
    }
    case PatchKind::HatClosed:
    case PatchKind::HatOpen: {
      const double tau = p.kind == PatchKind::HatClosed ? 0.022 : 0.14;
      level = static_cast<float>(std::exp(-t / tau) * std::min(1.0, t / 0.0008));
      s = second.highpass(noise.next());
      break;
    }
    case PatchKind::Crash: {
      // A washy cymbal: bright noise that dies slowly, darkening as it goes.
      level = static_cast<float>(std::exp(-t / 0.45) * std::min(1.0, t / 0.002));
      if ((i & 15) == 0) filter.set(static_cast<float>(14000.0 * std::exp(-t / 0.8) + 3000.0), 0.0f);
      s = filter.lowpass(second.highpass(noise.next()));
      break;
    }
    }
    s *= level * gain;
    const float l = s * panL, r = s * panR;
    out.add(startFrame + i, l, r);
    // Sends come after level, gain and pan, so echoes keep the note's loudness and side.
    if (delayBus && p.delaySend > 0) delayBus->add(startFrame + i, l * p.delaySend, r * p.delaySend);
    if (reverbBus && p.reverbSend > 0) reverbBus->add(startFrame + i, l * p.reverbSend, r * p.reverbSend);
  }
}

// 16 beats at 120 bpm make 8 seconds. RenderLoop returns exactly this many frames.
long long LoopFrames(const Song& song) { return std::llround(song.beats * 60.0 / song.bpm * kRate); }

std::vector<float> RenderLoop(const Song& song) {
  const long long frames = LoopFrames(song);
  StereoBuffer dry(frames, true), delayBus(frames, true), reverbBus(frames, true);
  const double framesPerBeat = 60.0 / song.bpm * kRate;
  std::uint32_t seed = 1;
  for (const Track& track : song.tracks)
    for (const Note& n : track.notes)
      RenderNote(dry, std::llround(n.beat * framesPerBeat), track.patch, NoteFrequency(n.midi),
                 n.length * 60.0 / song.bpm, n.velocity, seed++, &delayBus, &reverbBus);
  PingPongDelay delay(std::llround(song.delayBeats * framesPerBeat), song.delayFeedback);
  ProcessLooped(delay, delayBus, dry);
  Reverb reverb(song.reverbSize);
  ProcessLooped(reverb, reverbBus, dry);
  Normalise(dry.samples(), song.peak);
  return std::move(dry.samples());
}

long long ShotFrames(const std::vector<Shot>& shots) {
  double end = 0;
  bool wet = false;
  for (const Shot& s : shots) {
    // Drum lengths already cover the whole sound, so their gate is left out.
    end = std::max(end, s.at + (DrumLength(s.patch.kind) > 0 ? 0.0 : s.gate) + NoteTail(s.patch));
    wet = wet || s.patch.reverbSend > 0 || s.patch.delaySend > 0;
  }
  if (wet) end += 0.35; // room for the echoes
  // Rounding up plus one frame leaves room for the rounded start of a shot. An empty list still
  // gives one frame.
  return static_cast<long long>(std::ceil(end * kRate)) + 1;
}

std::vector<float> RenderShots(const std::vector<Shot>& shots, float peak, float reverbSize) {
  bool wet = false;
  for (const Shot& s : shots)
    wet = wet || s.patch.reverbSend > 0 || s.patch.delaySend > 0;
  const long long frames = ShotFrames(shots);
  StereoBuffer dry(frames, false), delayBus(frames, false), reverbBus(frames, false);
  std::uint32_t seed = 7;
  for (const Shot& s : shots)
    RenderNote(dry, std::llround(s.at * kRate), s.patch, s.frequency, s.gate, s.velocity, seed++, &delayBus,
               &reverbBus);
  if (wet) {
    PingPongDelay delay(kRate / 8, 0.3f);
    Reverb reverb(reverbSize);
    float* d = delayBus.data();
    float* r = reverbBus.data();
    for (long long i = 0; i < frames; ++i) {
      float l, rr;
      delay.process(d[2 * i], d[2 * i + 1], l, rr);
      dry.add(i, l, rr);
      reverb.process(r[2 * i], r[2 * i + 1], l, rr);
      dry.add(i, l, rr);
    }
  }
  // The last few milliseconds fade out so the clip never ends on a step.
  const long long fade = std::min(frames, static_cast<long long>(kRate / 200));
  float* d = dry.data();
  for (long long i = 0; i < fade; ++i) {
    const float g = static_cast<float>(i) / static_cast<float>(fade);
    // Counts back from the end: i = 0 is the last frame and gets gain 0.
    const long long f = frames - 1 - i;
    d[2 * f] *= g;
    d[2 * f + 1] *= g;
  }
  // Comes after effects and fade, so the peak is measured on the finished sound.
  Normalise(dry.samples(), peak);
  return std::move(dry.samples());
}

void Normalise(std::vector<float>& samples, float peak) {
  float most = 0;
  for (float s : samples)
    most = std::max(most, std::fabs(s));
  // A silent buffer stays as it is; its gain would divide by 0.
  if (most <= 0) return;
  // Tame the loudest hits a little before scaling, so a kick does not set the level alone.
  constexpr float kDrive = 1.6f;
  // Dividing by this puts the loudest sample exactly at peak. Quieter ones are lifted: a sample
  // half as loud comes out at tanh(0.8) / tanh(1.6), about 0.72 of peak.
  const float norm = std::tanh(kDrive);
  const float in = 1.0f / most;
  for (float& s : samples)
    s = std::tanh(s * in * kDrive) / norm * peak;
}

} // namespace tl::synth
