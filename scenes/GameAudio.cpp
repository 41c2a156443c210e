// The game's sounds and music.
//
//   1. Instruments: the patches every piece shares
//   2. Effects: the seven sounds the sound manager plays by name
//   3. Music: the menu loop (100 bpm, F major) and the two stage loops, whose tempos put a
//      course group on every second beat (125 bpm, A minor; 128 bpm, D minor)
#include "scenes/GameAudio.h"

#include <array>

#include "platform/audio/Synth.h"
#include "platform/core/Runtime.h"
#include "scenes/GameplayScene.h"

namespace scenes {
namespace {

using tl::synth::Note;
using tl::synth::Patch;
using tl::synth::PatchKind;
using tl::synth::Shot;
using tl::synth::Song;
using tl::synth::Track;
using tl::synth::Wave;

// ---- 1. Instruments ----------------------------------------------------------------------

Patch Kick(float volume) {
  // Each builder starts from a default Patch and sets only the fields its instrument needs, so a
  // changed default in Patch would be heard in every one that leaves that field alone.
  Patch p;
  p.kind = PatchKind::Kick;
  p.volume = volume;
  return p;
}

Patch Clap() {
  Patch p;
  p.kind = PatchKind::Clap;
  p.volume = 0.32f;
  p.reverbSend = 0.3f;
  return p;
}

Patch Hat(bool open, float volume, float pan) {
  Patch p;
  p.kind = open ? PatchKind::HatOpen : PatchKind::HatClosed;
  p.volume = volume;
  p.pan = pan;
  return p;
}

Patch Crash() {
  Patch p;
  p.kind = PatchKind::Crash;
  p.volume = 0.16f;
  p.pan = -0.15f;
  p.reverbSend = 0.3f;
  return p;
}

// White noise opening up over a bar, into the next section.
Patch Riser() {
  Patch p;
  p.kind = PatchKind::NoiseSweep;
  // The slow 1.6 s attack nearly fills the bar the riser is given: 3.9 beats last 1.87 s at 125
  // bpm and 1.83 s at 128. A faster tempo would cut the swell short unless this shrinks with it.
  p.env = {1.6f, 0.1f, 1.0f, 0.05f};
  p.cutoff = 9000;
  // A negative amount starts the filter low, at 9000 - 8500 = 500, and lets it climb to the full
  // cutoff.
  p.cutoffEnvelope = -8500;
  p.filterDecay = 0.9f;
  p.volume = 0.12f;
  p.pan = 0.1f;
  p.reverbSend = 0.35f;
  return p;
}

Patch Bass(float cutoff) {
  Patch p;
  p.wave = Wave::Saw;
  p.wave2 = Wave::Square;
  p.mix2 = 0.3f;
  p.detuneCents = 7;
  p.env = {0.003f, 0.18f, 0.55f, 0.06f};
  p.cutoff = cutoff;
  // Here the amount is positive, so each note opens bright and closes again: with the 420 of
  // DanceLoop the filter starts at 1820 and falls back to 420.
  p.cutoffEnvelope = 1400;
  p.filterDecay = 0.09f;
  p.resonance = 0.25f;
  p.volume = 0.42f;
  return p;
}

Patch Pad(float cutoff, float volume) {
  Patch p;
  p.wave = Wave::Saw;
  p.wave2 = Wave::Saw;
  p.mix2 = 0.5f;
  p.detuneCents = 11;
  // The long release, 0.7 s, carries each chord over the short gap before the next one: a pad note
  // of 3.9 beats leaves 0.1 beat, 0.05 s at 125 bpm.
  p.env = {0.35f, 0.6f, 0.8f, 0.7f};
  p.cutoff = cutoff;
  p.resonance = 0.1f;
  p.volume = volume;
  p.reverbSend = 0.45f;
  return p;
}

Patch Pluck(float pan, float volume) {
  Patch p;
  p.wave = Wave::Square;
  p.pulseWidth = 0.35f;
  p.env = {0.002f, 0.16f, 0.0f, 0.08f};
  p.cutoff = 1800;
  p.cutoffEnvelope = 2600;
  p.filterDecay = 0.07f;
  p.volume = volume;
  p.pan = pan;
  p.delaySend = 0.35f;
  p.reverbSend = 0.15f;
  return p;
}

Patch Lead(float volume) {
  Patch p;
  p.wave = Wave::Triangle;
  p.wave2 = Wave::Square;
  p.mix2 = 0.28f;
  p.pulseWidth = 0.4f;
  p.env = {0.012f, 0.25f, 0.7f, 0.22f};
  p.cutoff = 3200;
  p.cutoffEnvelope = 1200;
  p.filterDecay = 0.2f;
  p.vibratoHz = 5.5f;
  p.vibratoCents = 14;
  p.vibratoDelay = 0.18f;
  p.volume = volume;
  p.delaySend = 0.25f;
  p.reverbSend = 0.3f;
  return p;
}

// A soft electric-piano bell: a sine with a quiet octave above, dying away.
Patch Bell(float volume, float pan) {
  Patch p;
  p.wave = Wave::Sine;
  p.wave2 = Wave::Triangle;
  p.mix2 = 0.22f;
  p.octave2 = 1;
  p.env = {0.004f, 0.9f, 0.0f, 0.3f};
  p.cutoff = 5000;
  p.volume = volume;
  p.pan = pan;
  p.reverbSend = 0.4f;
  p.delaySend = 0.15f;
  return p;
}

Patch SoftBass() {
  Patch p;
  p.wave = Wave::Sine;
  p.wave2 = Wave::Triangle;
  p.mix2 = 0.35f;
  p.env = {0.01f, 0.3f, 0.7f, 0.15f};
  p.cutoff = 900;
  p.volume = 0.45f;
  return p;
}

// ---- Note helpers ------------------------------------------------------------------------

// One character per step: 'x' a full hit, 'o' a soft one, 'X' a full hit an octave up,
// anything else a rest.
void Steps(Track& t, const char* pattern, double bar, double stepBeats, float midi, double length = 0.25) {
  // A bar is four beats, so sixteen characters at 0.25 beat fill one exactly; a longer pattern
  // would run into the next bar. The character at index 6 in bar 2 starts at beat 2 * 4 + 6 * 0.25
  // = 9.5.
  for (int i = 0; pattern[i]; ++i) {
    const char c = pattern[i];
    if (c != 'x' && c != 'o' && c != 'X') continue;
    t.notes.push_back(
        {bar * 4 + i * stepBeats, length, c == 'X' ? midi + 12 : midi, c == 'o' ? 0.55f : 1.0f});
  }
}

struct Chord {
  int root;               // bass note
  std::array<int, 3> top; // the pad's three notes
};

// One melody note, with its beat counted from the start of its own bar. Melody adds the bar's
// offset, so beat 1.5 in bar 8 lands at beat 33.5 of the song, and the same phrase can be placed
// in any bar.
struct Phrase {
  double beat, length;
  int midi;
};

void Melody(Track& t, double bar, const std::vector<Phrase>& phrase, float velocity = 1.0f) {
  for (const Phrase& p : phrase)
    t.notes.push_back({bar * 4 + p.beat, p.length, static_cast<float>(p.midi), velocity});
}

// Drums, bass, pad and arpeggio over a four-bar progression, repeated to fill the loop;
// the lead comes in on the second half.
Song DanceLoop(double bpm, const std::array<Chord, 4>& chords, const char* bassSteps, const char* arpOrder,
               const std::vector<std::vector<Phrase>>& lead, float padCutoff) {
  // The caller must supply at least eight characters from '0' to '3' in arpOrder and eight phrases
  // in lead, one for each of the last eight bars; both are indexed without a range check.
  Song s;
  s.bpm = bpm;
  const int bars = 16;
  s.beats = bars * 4;
  s.delayBeats = 0.75;
  s.delayFeedback = 0.32f;
  s.reverbSize = 0.75f;
  s.peak = 0.62f;
  Track kick{Kick(0.85f), {}}, clap{Clap(), {}}, hat{Hat(false, 0.16f, 0.25f), {}},
      open{Hat(true, 0.1f, -0.2f), {}};
  Track bass{Bass(420), {}}, pad{Pad(padCutoff, 0.09f), {}};
  Track arpL{Pluck(-0.35f, 0.1f), {}}, arpR{Pluck(0.35f, 0.08f), {}}, leadT{Lead(0.2f), {}};
  Track crash{Crash(), {}}, riser{Riser(), {}};
  for (int bar = 0; bar < bars; ++bar) {
    const Chord& c = chords[static_cast<std::size_t>(bar % 4)];
    Steps(kick, "x...x...x...x...", bar, 0.25, 36);
    Steps(clap, "....x.......x...", bar, 0.25, 60);
    Steps(hat, bar % 4 == 3 ? "o.x.o.x.o.x.oxxx" : "o.x.o.x.o.x.o.x.", bar, 0.25, 80);
    Steps(open, "..x...x...x...x.", bar, 0.25, 80);
    Steps(bass, bassSteps, bar, 0.25, static_cast<float>(c.root), 0.22);
    for (int n : c.top)
      pad.notes.push_back({bar * 4.0, 3.9, static_cast<float>(n), 1.0f});
    // The arpeggio enters after four bars and walks the chord an octave up.
    if (bar >= 4) {
      for (int i = 0; i < 16; ++i) {
        // Digits 0 to 2 pick a chord note, and 3 goes back to the lowest one, a further octave up.
        // Over D minor's 62, 65, 69 the order "02120213" plays 74, 81, 77, 81, 74, 81, 77, 86,
        // twice a bar.
        const int idx = arpOrder[i % 8] - '0';
        const int note = idx < 3 ? c.top[static_cast<std::size_t>(idx)] + 12 : c.top[0] + 24;
        Track& side = (i % 2 == 0) ? arpL : arpR;
        side.notes.push_back({bar * 4 + i * 0.25, 0.2, static_cast<float>(note), i % 4 == 0 ? 1.0f : 0.7f});
      }
    }
    // Bars 8 to 11 take phrases 0 to 3 and bars 12 to 15 take 4 to 7, so bar 13 plays 13 % 4 + 4 =
    // 5. Earlier bars compute a number too but place no lead.
    const int phrase = bar % 4 + (bar >= 12 ? 4 : 0);
    if (bar >= 8) Melody(leadT, bar, lead[static_cast<std::size_t>(phrase)]);
    // Each four-bar section opens on a cymbal; the lead's entry and the loop's return are
    // announced by a riser in the bar before.
    if (bar % 4 == 0) crash.notes.push_back({bar * 4.0, 1.0, 60, bar % 8 == 0 ? 1.0f : 0.6f});
    if (bar == 7 || bar == 15) riser.notes.push_back({bar * 4.0, 3.9, 60, 1.0f});
  }
  // The tracks are copied here, so this must come after the loop; notes pushed to the locals later
  // would not reach the song.
  s.tracks = {kick, clap, hat, open, bass, pad, arpL, arpR, leadT, crash, riser};
  return s;
}

// A slower, warmer loop for the menu: soft kick, shaker, bells on the off-beats, a lullaby line.
Song MenuLoop() {
  Song s;
  s.bpm = 100;
  const int bars = 8;
  s.beats = bars * 4;
  s.delayBeats = 0.75;
  s.delayFeedback = 0.3f;
  s.reverbSize = 0.85f;
  s.peak = 0.5f;
  // F, Am, Bb, C.
  const std::array<Chord, 4> chords{
      {{41, {65, 69, 72}}, {45, {64, 69, 72}}, {46, {65, 70, 74}}, {48, {64, 67, 72}}}};
  const std::vector<std::vector<Phrase>> tune{
      {{0, 1.5, 69}, {1.5, 0.5, 72}, {2, 2, 77}},
      {{0, 1.5, 76}, {1.5, 0.5, 72}, {2, 2, 69}},
      {{0, 1, 74}, {1, 1, 77}, {2, 1, 82}, {3, 1, 81}},
      {{0, 3, 79}, {3, 1, 76}},
  };
  Track kick{Kick(0.55f), {}}, shaker{Hat(false, 0.09f, 0.3f), {}}, bass{SoftBass(), {}};
  Track pad{Pad(900, 0.08f), {}}, bellL{Bell(0.1f, -0.3f), {}}, bellR{Bell(0.09f, 0.3f), {}},
      lead{Lead(0.16f), {}};
  // Only this local copy of the lead changes: its second wave becomes a sine an octave up, softer
  // than the square the stage loops keep.
  lead.patch.wave2 = Wave::Sine;
  lead.patch.mix2 = 0.4f;
  lead.patch.octave2 = 1;
  for (int bar = 0; bar < bars; ++bar) {
    const Chord& c = chords[static_cast<std::size_t>(bar % 4)];
    Steps(kick, "x.......x.......", bar, 0.25, 36);
    Steps(shaker, "o.x.o.x.o.x.o.xo", bar, 0.25, 80);
    // The hits fall on beats 0, 2 and 3; a length of 0.9 lets the one on beat 2 end just before
    // beat 3.
    Steps(bass, "x.......x...x...", bar, 0.25, static_cast<float>(c.root), 0.9);
    for (int n : c.top)
      pad.notes.push_back({bar * 4.0, 3.9, static_cast<float>(n), 1.0f});
    for (int beat = 0; beat < 4; ++beat) {
      Track& side = beat % 2 ? bellR : bellL;
      for (int n : c.top)
        side.notes.push_back(
            {bar * 4.0 + beat + 0.5, 0.4, static_cast<float>(n + 12), beat == 0 ? 0.9f : 0.7f});
    }
    if (bar >= 4) Melody(lead, bar, tune[static_cast<std::size_t>(bar % 4)]);
  }
  s.tracks = {kick, shaker, bass, pad, bellL, bellR, lead};
  return s;
}

// Stages 0, 1, 2, 5, 6, 8, 9: A minor at 125 bpm (Am, F, C, G).
Song StageLoopA() {
  const std::array<Chord, 4> chords{
      {{33, {69, 72, 76}}, {29, {65, 69, 72}}, {36, {67, 72, 76}}, {31, {67, 71, 74}}}};
  const std::vector<std::vector<Phrase>> lead{
      {{0, 1, 76}, {1, 0.5, 74}, {1.5, 0.5, 72}, {2, 1, 76}, {3, 1, 81}},
      {{0, 1.5, 81}, {1.5, 0.5, 79}, {2, 1, 77}, {3, 1, 76}},
      {{0, 1, 79}, {1, 0.5, 76}, {1.5, 0.5, 79}, {2, 1.5, 84}, {3.5, 0.5, 83}},
      {{0, 1, 83}, {1, 0.5, 81}, {1.5, 0.5, 79}, {2, 2, 74}},
      // The answer, on the last four bars.
      {{0, 0.5, 76}, {0.5, 0.5, 79}, {1, 1, 81}, {2, 0.5, 84}, {2.5, 0.5, 83}, {3, 1, 81}},
      {{0, 1, 77}, {1, 1, 81}, {2, 1.5, 84}, {3.5, 0.5, 81}},
      {{0, 1, 79}, {1, 1, 84}, {2, 1, 88}, {3, 0.5, 86}, {3.5, 0.5, 84}},
      {{0, 2, 83}, {2, 1, 86}, {3, 1, 83}},
  };
  return DanceLoop(125, chords, "x.X.x.X.x.X.x.X.", "01201202", lead, 1500);
}

// Stages 3, 4, 7: D minor at 128 bpm (Dm, Bb, F, C), a galloping bass.
Song StageLoopB() {
  const std::array<Chord, 4> chords{
      {{38, {62, 65, 69}}, {34, {62, 65, 70}}, {29, {65, 69, 72}}, {36, {64, 67, 72}}}};
  const std::vector<std::vector<Phrase>> lead{
      {{0, 0.75, 81}, {0.75, 0.75, 77}, {1.5, 0.5, 74}, {2, 0.5, 77}, {2.5, 0.5, 81}, {3, 1, 84}},
      {{0, 1.5, 86}, {1.5, 0.5, 84}, {2, 1, 82}, {3, 1, 77}},
      {{0, 0.75, 81}, {0.75, 0.75, 84}, {1.5, 0.5, 81}, {2, 1, 79}, {3, 1, 77}},
      {{0, 1, 76}, {1, 1, 79}, {2, 1, 84}, {3, 0.5, 88}, {3.5, 0.5, 86}},
      {{0, 0.5, 86}, {0.5, 0.5, 84}, {1, 0.5, 81}, {1.5, 0.5, 77}, {2, 2, 81}},
      {{0, 0.75, 82}, {0.75, 0.75, 86}, {1.5, 0.5, 89}, {2, 1, 86}, {3, 1, 82}},
      {{0, 1, 84}, {1, 0.5, 81}, {1.5, 0.5, 77}, {2, 1, 81}, {3, 1, 84}},
      {{0, 2, 88}, {2, 1, 86}, {3, 1, 84}},
  };
  // Capitals at steps 7 and 15 throw the bass up an octave, 38 to 50 under D minor, and the 3 in
  // the arpeggio order falls on the same two steps.
  return DanceLoop(128, chords, "x.xxx.xXx.xxx.xX", "02120213", lead, 1800);
}

// ---- 2. Effects --------------------------------------------------------------------------

Shot Tone(Wave wave, float frequency, double at, double gate, tl::synth::Envelope env, float volume) {
  Shot s;
  s.patch.wave = wave;
  s.patch.env = env;
  s.patch.volume = volume;
  s.patch.cutoff = 6000;
  s.frequency = frequency;
  s.at = at;
  s.gate = gate;
  return s;
}

Shot Whoosh(double at, double gate, float from, float to, float volume) {
  Shot s;
  s.patch.kind = PatchKind::NoiseSweep;
  s.patch.cutoff = to;
  // The amount is the distance from the resting cutoff back to the starting one. From 600 to 5000
  // it is -4400, a rising sweep; from 6000 to 300 it is 5700, a falling one.
  s.patch.cutoffEnvelope = from - to;
  s.patch.filterDecay = static_cast<float>(gate) * 0.5f;
  s.patch.env = {0.02f, 0.05f, 0.8f, 0.12f};
  s.patch.volume = volume;
  s.at = at;
  s.gate = gate;
  return s;
}

// Returns the layers that together make one effect, matched by exact name, lower-case "roll"
// included. An unknown name gives an empty list, which GameClip turns into nullptr, so a name
// added to GameClipNames needs a branch here too.
std::vector<Shot> EffectShots(std::string_view name) {
  using tl::synth::NoteFrequency;
  const tl::synth::Envelope pluck{0.002f, 0.12f, 0.0f, 0.06f};
  if (name == "Click") {
    // A soft wooden tick: a sine that drops a few semitones at once, and its octave.
    Shot a = Tone(Wave::Sine, 1320, 0, 0.02, {0.001f, 0.03f, 0.0f, 0.04f}, 0.8f);
    // A positive glide starts above the note and falls to it; five semitones above 1320 is about
    // 1762.
    a.patch.glideSemitones = 5;
    a.patch.glideTime = 0.012f;
    Shot b = Tone(Wave::Triangle, 2640, 0, 0.01, {0.001f, 0.015f, 0.0f, 0.02f}, 0.25f);
    return {a, b};
  }
  if (name == "Next") {
    Shot a = Tone(Wave::Triangle, NoteFrequency(84), 0, 0.05, pluck, 0.6f);
    Shot b = Tone(Wave::Triangle, NoteFrequency(91), 0.06, 0.08, pluck, 0.6f);
    b.patch.reverbSend = 0.25f;
    return {a, b, Whoosh(0, 0.14, 600, 5000, 0.12f)};
  }
  if (name == "Launch") {
    std::vector<Shot> s;
    const int notes[] = {72, 76, 79, 84};
    for (int i = 0; i < 4; ++i) {
      // The four rising notes start at 0, 0.07, 0.14 and 0.21. The first three are short and have
      // no sustain, while the last is held for 0.35 with vibrato to finish the run.
      Shot n = Tone(Wave::Square, NoteFrequency(static_cast<float>(notes[i])), i * 0.07, i == 3 ? 0.35 : 0.06,
                    {0.003f, 0.12f, i == 3 ? 0.6f : 0.0f, 0.25f}, 0.35f);
      n.patch.pulseWidth = 0.3f;
      n.patch.cutoff = 2500;
      n.patch.cutoffEnvelope = 3000;
      n.patch.filterDecay = 0.1f;
      n.patch.delaySend = 0.3f;
      n.patch.reverbSend = 0.3f;
      if (i == 3) {
        n.patch.vibratoHz = 6;
        n.patch.vibratoCents = 18;
        n.patch.vibratoDelay = 0.08f;
      }
      s.push_back(n);
    }
    s.push_back(Whoosh(0, 0.45, 400, 7000, 0.18f));
    return s;
  }
  if (name == "NoHeart") {
    // Two gentle notes stepping down: "not now", never a buzzer.
    Shot a = Tone(Wave::Square, NoteFrequency(64), 0, 0.11, {0.004f, 0.1f, 0.5f, 0.08f}, 0.4f);
    Shot b = Tone(Wave::Square, NoteFrequency(60), 0.15, 0.2, {0.004f, 0.15f, 0.4f, 0.15f}, 0.4f);
    // Pointers, so that the settings reach a and b themselves; a list of the shots would hold
    // copies.
    for (Shot* x : {&a, &b}) {
      x->patch.pulseWidth = 0.25f;
      x->patch.cutoff = 1600;
      x->patch.reverbSend = 0.2f;
    }
    return {a, b};
  }
  if (name == "GameOver") {
    // The crash: a thump, a dark burst of noise and a tone falling an octave.
    Shot thump;
    thump.patch = Kick(1.0f);
    Shot fall = Tone(Wave::Saw, NoteFrequency(43), 0.02, 0.4, {0.005f, 0.3f, 0.5f, 0.35f}, 0.45f);
    fall.patch.glideSemitones = 12;
    fall.patch.glideTime = 0.5f;
    fall.patch.cutoff = 1200;
    fall.patch.mix2 = 0.5f;
    fall.patch.wave2 = Wave::Square;
    fall.patch.detuneCents = 15;
    fall.patch.reverbSend = 0.3f;
    Shot burst = Whoosh(0, 0.12, 6000, 300, 0.5f);
    // Replaces Whoosh's softer 0.02 attack with 0.001, so the noise strikes together with the
    // thump.
    burst.patch.env = {0.001f, 0.1f, 0.4f, 0.25f};
    return {thump, fall, burst};
  }
  if (name == "Jump") {
    Shot up = Tone(Wave::Square, NoteFrequency(81), 0, 0.07, {0.002f, 0.08f, 0.3f, 0.1f}, 0.35f);
    up.patch.pulseWidth = 0.3f;
    // Negative, so the pitch rises: it begins nine semitones under note 81, at 72, and climbs to
    // 81.
    up.patch.glideSemitones = -9;
    up.patch.glideTime = 0.11f;
    up.patch.cutoff = 3500;
    return {up, Whoosh(0, 0.12, 800, 4000, 0.1f)};
  }
  if (name == "roll") {
    Shot rumble = Whoosh(0, 0.25, 250, 900, 0.45f);
    rumble.patch.env = {0.03f, 0.1f, 0.8f, 0.15f};
    Shot body = Tone(Wave::Sine, 110, 0, 0.2, {0.01f, 0.15f, 0.4f, 0.1f}, 0.5f);
    body.patch.glideSemitones = 5;
    body.patch.glideTime = 0.25f;
    return {rumble, body};
  }
  return {};
}

// Looked up on each call instead of being kept in a static, so the clips belong to whichever
// runtime is current.
tl::AudioModule& Library() { return tl::Runtime::Current().Module<tl::AudioModule>(); }

// Indexed by the entry constants 0, 1 and 2, so this order has to follow theirs.
const char* const kMusicNames[] = {kMenuMusic, kStageMusicA, kStageMusicB};

Song MusicSong(int entry) {
  switch (entry) {
  case kMenuMusicEntry: return MenuLoop();
  case kStageMusicAEntry: return StageLoopA();
  default: return StageLoopB();
  }
}

} // namespace

const std::vector<std::string>& GameClipNames() {
  static const std::vector<std::string> names{"Click",    "Next", "Launch", "NoHeart",
                                              "GameOver", "Jump", "roll"};
  return names;
}

tl::AudioClipPtr GameClip(std::string_view name) {
  if (auto found = Library().FindClip(name)) return found;
  std::vector<Shot> shots = EffectShots(name);
  if (shots.empty()) return nullptr;
  // The length is worked out from the shots alone, so the clip can be created with its frame count
  // before its samples are rendered.
  const long long frames = tl::synth::ShotFrames(shots);
  // The lambda holds its own copy of the shots, since the local list is gone once this function
  // returns and the rendering may run later.
  auto clip = tl::AudioClip::Deferred(std::string(name), frames,
                                      [shots] { return tl::synth::RenderShots(shots, 0.8f); });
  Library().AddClip(clip);
  return clip;
}

tl::AudioClipPtr GameMusic(int entry) {
  // Guards the name table below as well as MusicSong's default, which would answer a bad entry
  // with the second stage loop.
  if (entry < 0 || entry > 2) return nullptr;
  const char* name = kMusicNames[entry];
  if (auto found = Library().FindClip(name)) return found;
  Song song = MusicSong(entry);
  const long long frames = tl::synth::LoopFrames(song);
  auto clip = tl::AudioClip::Deferred(name, frames, [song] { return tl::synth::RenderLoop(song); });
  Library().AddClip(clip);
  return clip;
}

void PrepareGameMusic() {
  // Going through GameMusic creates missing clips and reuses those already in the library, so a
  // second call makes no duplicates.
  for (int entry : {kMenuMusicEntry, kStageMusicAEntry, kStageMusicBEntry})
    Library().Prepare(GameMusic(entry));
}

double GameMusicTempo(int entry) {
  if (entry < 0 || entry > 2) return 0;
  // Builds the whole song to read one number, which keeps the tempo tied to the music itself; a
  // caller needing it often should store the result.
  return MusicSong(entry).bpm;
}

} // namespace scenes
