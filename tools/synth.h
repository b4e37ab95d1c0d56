#pragma once
// Small synthesiser helpers for the asset generator: oscillators, envelopes, filters, and a writer for
// 16-bit PCM mono 44100 Hz RIFF/WAVE files.
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

namespace ag {

constexpr int kRate = 44100;
constexpr double kTwoPi = 6.283185307179586;

using Samples = std::vector<float>;

inline Samples silence(double seconds) { return Samples(std::size_t(seconds * kRate + 0.5), 0.0f); }
inline double midiHz(double note) { return 440.0 * std::pow(2.0, (note - 69.0) / 12.0); }

// PolyBLEP correction for a discontinuity at phase 0 (t in [0,1), dt = phase step).
inline double polyBlep(double t, double dt) {
  if (t < dt) {
    t /= dt;
    return t + t - t * t - 1.0;
  }
  if (t > 1.0 - dt) {
    t = (t - 1.0) / dt;
    return t * t + t + t + 1.0;
  }
  return 0.0;
}

// A phase-accumulating oscillator: call one of the shapes once per sample with the current frequency.
struct Osc {
  double phase = 0.0;  // 0..1
  double advance(double hz) {
    double p = phase;
    phase += hz / kRate;
    phase -= std::floor(phase);
    return p;
  }
  float sine(double hz) { return float(std::sin(kTwoPi * advance(hz))); }
  float square(double hz, double duty = 0.5) {
    double dt = hz / kRate;
    double t = advance(hz);
    double v = t < duty ? 1.0 : -1.0;
    v += polyBlep(t, dt);
    double t2 = t - duty;
    if (t2 < 0) t2 += 1.0;
    v -= polyBlep(t2, dt);
    return float(v);
  }
  float saw(double hz) {
    double dt = hz / kRate;
    double t = advance(hz);
    return float(2.0 * t - 1.0 - polyBlep(t, dt));
  }
  float triangle(double hz) {
    double t = advance(hz);
    return float(t < 0.5 ? 4.0 * t - 1.0 : 3.0 - 4.0 * t);
  }
};

// White noise from our own generator (deterministic on every platform).
struct Noise {
  std::uint32_t state = 0x12345678u;
  explicit Noise(std::uint32_t seed = 1) : state(seed * 2654435761u + 0x9E3779B9u) {
    if (state == 0) state = 1;
  }
  float next() {
    state ^= state << 13;
    state ^= state >> 17;
    state ^= state << 5;
    return float(state) / 2147483648.0f - 1.0f;
  }
};

// Attack / decay / sustain / release envelope for a note that is held for `hold` seconds.
inline float adsr(double t, double a, double d, double s, double r, double hold) {
  if (t < 0) return 0;
  auto level = [&](double tt) {
    if (tt < a) return tt / a;
    if (tt < a + d) return 1.0 - (1.0 - s) * ((tt - a) / d);
    return s;
  };
  if (t < hold) return float(level(t));
  double rt = t - hold;
  if (rt >= r) return 0;
  return float(level(hold) * (1.0 - rt / r));
}

// Exponential decay with a short linear attack.
inline float pluck(double t, double attack, double decay) {
  if (t < 0) return 0;
  if (t < attack) return float(t / attack);
  return float(std::exp(-(t - attack) / decay));
}

// State-variable filter (Chamberlin, two passes per sample for stability at high cutoffs).
struct Svf {
  float low = 0, band = 0, high = 0;
  void run(float in, float cutoffHz, float q) {
    float f = 2.0f * float(std::sin(3.14159265 * std::fmin(cutoffHz, kRate * 0.2) / (2.0 * kRate)));
    float damp = 1.0f / q;
    for (int i = 0; i < 2; ++i) {
      low += f * band;
      high = in - low - damp * band;
      band += f * high;
    }
  }
};

struct OnePole {
  float y = 0;
  float lowpass(float x, float cutoffHz) {
    float a = 1.0f - float(std::exp(-kTwoPi * cutoffHz / kRate));
    y += a * (x - y);
    return y;
  }
};

// Add `src` into `dst` starting at sample `at`; with wrap = true the tail wraps around (for loops).
void mixInto(Samples& dst, const Samples& src, std::size_t at, float gain = 1.0f, bool wrap = false);
// Linear fade in and out at the ends (ms), so a clip starts and stops without a click.
void fadeEdges(Samples& s, double inMs, double outMs);
// Scale so the largest magnitude is `peak`, then soft-limit anything near full scale.
void normalize(Samples& s, float peak);
// Remove a DC offset.
void removeDc(Samples& s);
bool writeWav(const std::string& path, const Samples& s);

}  // namespace ag
