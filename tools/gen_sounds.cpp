// Sounds: 16-bit PCM mono 44100 Hz, synthesised with envelopes; every clip is normalised below full
// scale and faded at both ends. The music loop is rendered with wrap-around tails so it loops seamlessly.
#include <vector>

#include "assetgen.h"

namespace ag {

namespace {

double t(std::size_t i) { return double(i) / kRate; }

enum class Wave { Square, Pulse, Triangle, Sine, Saw };

struct Tone {
  Wave wave = Wave::Square;
  double duty = 0.25;
  double a = 0.005, d = 0.08, s = 0.6, r = 0.08;
  double vibDepth = 0.0, vibRate = 5.5, vibDelay = 0.12;  // vibrato in semitones
  float lowpass = 7000.0f;
  float gain = 1.0f;
  double slide = 0.0;  // semitones glided over the note, for a little chirp at its start
};

Samples renderNote(const Tone& tone, double midi, double hold) {
  Samples out = silence(hold + tone.r + 0.01);
  Osc o;
  OnePole lp;
  for (std::size_t i = 0; i < out.size(); ++i) {
    double tt = t(i);
    double note = midi;
    if (tone.slide != 0.0) note += tone.slide * std::exp(-tt / 0.02);
    if (tone.vibDepth > 0 && tt > tone.vibDelay)
      note += tone.vibDepth * std::sin(kTwoPi * tone.vibRate * (tt - tone.vibDelay)) *
              std::fmin(1.0, (tt - tone.vibDelay) / 0.1);
    double hz = midiHz(note);
    float v = 0;
    switch (tone.wave) {
      case Wave::Square: v = o.square(hz, 0.5); break;
      case Wave::Pulse: v = o.square(hz, tone.duty); break;
      case Wave::Triangle: v = o.triangle(hz); break;
      case Wave::Sine: v = o.sine(hz); break;
      case Wave::Saw: v = o.saw(hz); break;
    }
    v = lp.lowpass(v, tone.lowpass);
    out[i] = v * adsr(tt, tone.a, tone.d, tone.s, tone.r, hold) * tone.gain;
  }
  return out;
}

Samples kick(float gain) {
  Samples out = silence(0.32);
  Osc o;
  for (std::size_t i = 0; i < out.size(); ++i) {
    double tt = t(i);
    double hz = 48 + 140 * std::exp(-tt * 28);
    out[i] = o.sine(hz) * pluck(tt, 0.002, 0.11) * gain;
  }
  return out;
}

Samples snare(float gain, std::uint32_t seed) {
  Samples out = silence(0.2);
  Osc o;
  Noise nz(seed);
  Svf f;
  for (std::size_t i = 0; i < out.size(); ++i) {
    double tt = t(i);
    f.run(nz.next(), 2400, 0.9f);
    out[i] = (f.band * 0.9f * pluck(tt, 0.001, 0.06) + o.sine(190 - 40 * tt) * 0.5f * pluck(tt, 0.001, 0.04)) * gain;
  }
  return out;
}

Samples hat(float gain, double decay, std::uint32_t seed) {
  Samples out = silence(decay * 5);
  Noise nz(seed);
  OnePole lp;
  for (std::size_t i = 0; i < out.size(); ++i) {
    float n = nz.next();
    float hp = n - lp.lowpass(n, 6000);
    out[i] = hp * pluck(t(i), 0.0005, decay) * gain;
  }
  return out;
}

std::size_t at(double seconds) { return std::size_t(seconds * kRate + 0.5); }

void finish(Samples& s, float peak, double fadeInMs = 2.0, double fadeOutMs = 12.0) {
  removeDc(s);
  normalize(s, peak);
  fadeEdges(s, fadeInMs, fadeOutMs);
}

// ------------------------------------------------------------------ clips

Samples click() {
  Samples s = silence(0.06);
  Osc o;
  Noise nz(3);
  for (std::size_t i = 0; i < s.size(); ++i) {
    double tt = t(i);
    double hz = 700 + 1400 * std::exp(-tt * 60);
    s[i] = o.sine(hz) * float(std::exp(-tt / 0.014)) * 0.8f + nz.next() * float(std::exp(-tt / 0.002)) * 0.25f;
  }
  finish(s, 0.7f, 0.5, 8.0);
  return s;
}

Samples roundDecided() {
  Samples s = silence(0.62);
  // Thud: a falling sine with a burst of low noise.
  Osc o;
  Noise nz(5);
  OnePole lp;
  for (std::size_t i = 0; i < s.size(); ++i) {
    double tt = t(i);
    double hz = 42 + 110 * std::exp(-tt * 18);
    float body = o.sine(hz) * pluck(tt, 0.002, 0.13);
    float dust = lp.lowpass(nz.next(), 500) * pluck(tt, 0.001, 0.05) * 2.0f;
    s[i] = (body + dust) * 0.9f;
  }
  // Rising tone: two voices a fifth apart gliding up.
  Osc a, b;
  OnePole lpa;
  for (std::size_t i = at(0.07); i < s.size(); ++i) {
    double tt = t(i) - 0.07;
    double len = 0.55 - 0.07;
    double note = 60 + 16 * (tt / len) * (tt / len) * 0.6 + 16 * 0.4 * (tt / len);
    double env = std::fmin(1.0, tt / 0.03) * std::fmin(1.0, (len - tt) / 0.14);
    if (env <= 0) continue;
    float v = a.square(midiHz(note), 0.25) * 0.6f + b.square(midiHz(note + 7), 0.5) * 0.25f;
    s[i] += lpa.lowpass(v, 5000) * float(env) * 0.42f;
  }
  finish(s, 0.85f, 1.0, 20.0);
  return s;
}

Samples zoneEntry() {
  Samples s = silence(0.4);
  Noise nz(9);
  Svf f;
  for (std::size_t i = 0; i < s.size(); ++i) {
    double x = t(i) / 0.4;  // 0..1
    double sweep = x < 0.45 ? x / 0.45 : 1.0 - (x - 0.45) / 0.55 * 0.8;
    float cutoff = float(350 + 3300 * sweep * sweep);
    f.run(nz.next(), cutoff, 2.2f);
    double env = std::sin(kPi * std::pow(x, 0.8));
    s[i] = (f.band * 0.8f + f.low * 0.25f) * float(env * env);
  }
  finish(s, 0.7f, 4.0, 20.0);
  return s;
}

Samples softBlip() {
  Samples s = silence(0.16);
  Osc o, o2;
  for (std::size_t i = 0; i < s.size(); ++i) {
    double tt = t(i);
    float env = pluck(tt, 0.006, 0.045);
    s[i] = (o.sine(880) + o2.sine(1760) * 0.12f) * env;
  }
  finish(s, 0.45f, 2.0, 15.0);
  return s;
}

Samples whistle() {
  Samples s = silence(0.72);
  Osc o, o2;
  Noise nz(21);
  Svf f;
  for (std::size_t i = 0; i < s.size(); ++i) {
    double tt = t(i);
    // The pea rattles the pitch and the level about 28 times a second.
    double trill = std::sin(kTwoPi * 28 * tt);
    double hz = 2850 + 160 * trill + 60 * std::sin(kTwoPi * 3.1 * tt);
    double env = std::fmin(1.0, tt / 0.025) * std::fmin(1.0, (0.72 - tt) / 0.09);
    double am = 0.72 + 0.28 * trill;
    f.run(nz.next(), float(hz), 9.0f);
    float v = o.sine(hz) * 0.85f + o2.sine(hz * 2) * 0.08f + f.band * 0.35f;
    s[i] = v * float(env * am);
  }
  finish(s, 0.7f, 3.0, 15.0);
  return s;
}

// ------------------------------------------------------------------ jingles

struct NoteEv {
  double beat, len;  // in beats
  int midi;
};

Samples jingle(double bpm, double seconds, const std::vector<NoteEv>& lead, const std::vector<NoteEv>& harmony,
               const std::vector<NoteEv>& bass, const std::vector<double>& kicks, const std::vector<double>& snares) {
  Samples s = silence(seconds);
  double spb = 60.0 / bpm;
  Tone leadT;
  leadT.wave = Wave::Pulse;
  leadT.duty = 0.25;
  leadT.s = 0.7;
  leadT.r = 0.12;
  leadT.vibDepth = 0.25;
  leadT.lowpass = 6500;
  leadT.slide = -0.6;
  Tone harmT = leadT;
  harmT.wave = Wave::Square;
  harmT.gain = 0.4f;
  harmT.vibDepth = 0;
  harmT.lowpass = 3500;
  Tone bassT;
  bassT.wave = Wave::Triangle;
  bassT.s = 0.9;
  bassT.r = 0.06;
  bassT.gain = 0.9f;
  for (const NoteEv& n : lead) mixInto(s, renderNote(leadT, n.midi, n.len * spb * 0.92), at(n.beat * spb), 0.5f);
  for (const NoteEv& n : harmony) mixInto(s, renderNote(harmT, n.midi, n.len * spb * 0.92), at(n.beat * spb), 0.5f);
  for (const NoteEv& n : bass) mixInto(s, renderNote(bassT, n.midi, n.len * spb * 0.85), at(n.beat * spb), 0.6f);
  for (double k : kicks) mixInto(s, kick(0.8f), at(k * spb));
  for (double k : snares) mixInto(s, snare(0.5f, std::uint32_t(k * 100) + 7), at(k * spb));
  finish(s, 0.85f, 2.0, 40.0);
  return s;
}

Samples win1() {  // C major: a rising arpeggio to a held chord
  return jingle(160, 1.35, {{0, 0.5, 72}, {0.5, 0.5, 76}, {1, 0.5, 79}, {1.5, 2.0, 84}},
                {{1.5, 2.0, 79}, {1.5, 2.0, 76}}, {{0, 1.5, 48}, {1.5, 2.0, 36}}, {0, 1.5}, {1.5});
}

Samples win2() {  // G major: ta-ta-ta-taa, then the chord
  return jingle(170, 1.4,
                {{0, 0.33, 67}, {0.33, 0.33, 67}, {0.66, 0.34, 67}, {1, 0.75, 74}, {1.75, 0.25, 71}, {2, 1.8, 79}},
                {{1, 0.75, 71}, {2, 1.8, 74}, {2, 1.8, 71}}, {{0, 1, 43}, {1, 1, 50}, {2, 1.8, 43}}, {0, 1, 2}, {2});
}

Samples win3() {  // F major: a quick triplet run up to a bright top note
  return jingle(150, 1.3,
                {{0, 0.33, 77},
                 {0.33, 0.33, 79},
                 {0.66, 0.34, 81},
                 {1, 0.33, 84},
                 {1.33, 0.33, 81},
                 {1.66, 0.34, 84},
                 {2, 1.2, 89}},
                {{2, 1.2, 84}, {2, 1.2, 81}}, {{0, 1, 41}, {1, 1, 48}, {2, 1.2, 53}}, {0, 2}, {1, 2});
}

Samples win4() {  // D major: up, a little turn, and a trilled finish
  std::vector<NoteEv> lead{{0, 0.5, 74}, {0.5, 0.5, 78}, {1, 0.5, 81}, {1.5, 0.25, 78}, {1.75, 0.25, 81}};
  for (int i = 0; i < 6; ++i) lead.push_back({2 + i * 0.125, 0.125, i % 2 ? 88 : 86});
  lead.push_back({2.75, 1.0, 86});
  return jingle(165, 1.5, lead, {{2, 1.75, 81}, {2, 1.75, 78}}, {{0, 1, 38}, {1, 1, 45}, {2, 1.75, 50}}, {0, 1, 2},
                {1, 2});
}

// ------------------------------------------------------------------ music loop

Samples music() {
  // 126 bpm: a sixteenth is exactly 5250 samples; 8 bars of 16 sixteenths = 672000 samples (15.24 s).
  const std::size_t step = 5250;
  const int steps = 128;
  const double stepSec = double(step) / kRate;
  Samples s(step * steps, 0.0f);
  auto put = [&](const Samples& clip, int stepIndex, double offsetSec, float gain) {
    mixInto(s, clip, std::size_t(stepIndex) * step + at(offsetSec), gain, /*wrap=*/true);
  };

  struct Ev {
    int step, len, midi;
  };
  // Lead melody, one bar per line (C, Am, F, G, C, Am, F, G).
  const std::vector<std::vector<Ev>> melody = {
      {{0, 3, 76}, {3, 3, 79}, {6, 2, 84}, {8, 2, 83}, {10, 2, 84}, {12, 4, 79}},
      {{0, 3, 81}, {3, 3, 76}, {6, 2, 81}, {8, 4, 84}, {12, 2, 83}, {14, 2, 81}},
      {{0, 3, 77}, {3, 3, 81}, {6, 2, 84}, {8, 2, 86}, {10, 2, 84}, {12, 4, 81}},
      {{0, 3, 79}, {3, 3, 83}, {6, 2, 86}, {8, 2, 83}, {10, 2, 79}, {12, 2, 74}, {14, 2, 77}},
      {{0, 2, 76}, {2, 2, 79}, {4, 4, 84}, {8, 4, 88}, {12, 2, 86}, {14, 2, 84}},
      {{0, 3, 84}, {3, 3, 81}, {6, 2, 76}, {8, 4, 81}, {12, 2, 84}, {14, 2, 88}},
      {{0, 3, 89}, {3, 3, 88}, {6, 2, 86}, {8, 2, 84}, {10, 2, 81}, {12, 4, 84}},
      {{0, 4, 83}, {4, 2, 86}, {6, 2, 83}, {8, 4, 79}, {12, 2, 77}, {14, 2, 74}},
  };
  const int roots[8] = {48, 45, 41, 43, 48, 45, 41, 43};
  const std::vector<std::vector<int>> chords = {{60, 64, 67}, {57, 60, 64}, {53, 57, 60}, {55, 59, 62},
                                                {60, 64, 67}, {57, 60, 64}, {53, 57, 60}, {55, 59, 62}};

  Tone lead;
  lead.wave = Wave::Pulse;
  lead.duty = 0.25;
  lead.a = 0.004;
  lead.d = 0.1;
  lead.s = 0.55;
  lead.r = 0.07;
  lead.vibDepth = 0.18;
  lead.vibDelay = 0.15;
  lead.lowpass = 5200;
  lead.slide = -0.4;
  Tone arp;
  arp.wave = Wave::Pulse;
  arp.duty = 0.125;
  arp.a = 0.002;
  arp.d = 0.06;
  arp.s = 0.2;
  arp.r = 0.03;
  arp.lowpass = 3800;
  Tone bass;
  bass.wave = Wave::Triangle;
  bass.a = 0.003;
  bass.d = 0.1;
  bass.s = 0.8;
  bass.r = 0.03;

  for (int bar = 0; bar < 8; ++bar) {
    int base = bar * 16;
    for (const Ev& e : melody[std::size_t(bar)])
      put(renderNote(lead, e.midi, e.len * stepSec * 0.9), base + e.step, 0, 0.30f);
    // Eighth-note octave bass.
    for (int k = 0; k < 8; ++k) {
      int note = roots[bar] + ((k % 2) ? 12 : 0);
      put(renderNote(bass, note, stepSec * 1.6), base + k * 2, 0, 0.42f);
    }
    // Sixteenth arpeggio on the chord, up and down.
    const std::vector<int>& ch = chords[std::size_t(bar)];
    const int pattern[8] = {0, 1, 2, 3, 2, 1, 0, 1};
    for (int k = 0; k < 16; ++k) {
      int idx = pattern[k % 8];
      int note = idx == 3 ? ch[0] + 12 : ch[std::size_t(idx)];
      put(renderNote(arp, note + 12, stepSec * 0.6), base + k, 0, 0.09f);
    }
    // Drums.
    put(kick(1.0f), base + 0, 0, 0.55f);
    put(kick(1.0f), base + 8, 0, 0.55f);
    if (bar % 2 == 1) put(kick(1.0f), base + 10, 0, 0.4f);
    put(snare(1.0f, std::uint32_t(bar * 2 + 1)), base + 4, 0, 0.32f);
    put(snare(1.0f, std::uint32_t(bar * 2 + 2)), base + 12, 0, 0.32f);
    if (bar == 7) {
      put(snare(1.0f, 99), base + 14, 0, 0.22f);
      put(snare(1.0f, 98), base + 15, 0, 0.26f);
    }
    for (int k = 0; k < 8; ++k)
      put(hat(1.0f, (k % 2) ? 0.05 : 0.02, std::uint32_t(bar * 8 + k + 300)), base + k * 2 + 1, 0, 0.16f);
  }
  removeDc(s);
  normalize(s, 0.5f);  // moderate: music sits under the effects
  // No fades: the tails were wrapped around, so the last sample leads straight into the first.
  return s;
}

}  // namespace

void makeSounds(Output& out) {
  out.wav("sounds/click.wav", click());
  out.wav("sounds/round_decided.wav", roundDecided());
  out.wav("sounds/zone_entry.wav", zoneEntry());
  out.wav("sounds/unused.wav", softBlip());
  out.wav("sounds/win_1.wav", win1());
  out.wav("sounds/win_2.wav", win2());
  out.wav("sounds/win_3.wav", win3());
  out.wav("sounds/win_4.wav", win4());
  out.wav("sounds/music.wav", music());
  out.wav("sounds/whistle.wav", whistle());
}

}  // namespace ag
