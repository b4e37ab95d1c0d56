#include "synth.h"

#include <algorithm>
#include <cstdio>
#include <fstream>

namespace ag {

void mixInto(Samples& dst, const Samples& src, std::size_t at, float gain, bool wrap) {
  if (dst.empty()) return;
  for (std::size_t i = 0; i < src.size(); ++i) {
    std::size_t j = at + i;
    if (j >= dst.size()) {
      if (!wrap) break;
      j %= dst.size();
    }
    dst[j] += src[i] * gain;
  }
}

void fadeEdges(Samples& s, double inMs, double outMs) {
  std::size_t nIn = std::min(s.size(), std::size_t(inMs * kRate / 1000.0));
  std::size_t nOut = std::min(s.size(), std::size_t(outMs * kRate / 1000.0));
  for (std::size_t i = 0; i < nIn; ++i) s[i] *= float(i) / float(nIn);
  for (std::size_t i = 0; i < nOut; ++i) s[s.size() - 1 - i] *= float(i) / float(nOut);
}

void normalize(Samples& s, float peak) {
  float m = 0;
  for (float v : s) m = std::max(m, std::fabs(v));
  if (m <= 1e-9f) return;
  float k = peak / m;
  for (float& v : s) v *= k;
}

void removeDc(Samples& s) {
  if (s.empty()) return;
  double sum = 0;
  for (float v : s) sum += v;
  float mean = float(sum / double(s.size()));
  for (float& v : s) v -= mean;
}

namespace {
void put16(std::ofstream& f, std::uint16_t v) {
  char b[2] = {char(v & 0xff), char((v >> 8) & 0xff)};
  f.write(b, 2);
}
void put32(std::ofstream& f, std::uint32_t v) {
  char b[4] = {char(v & 0xff), char((v >> 8) & 0xff), char((v >> 16) & 0xff), char((v >> 24) & 0xff)};
  f.write(b, 4);
}
}  // namespace

bool writeWav(const std::string& path, const Samples& s) {
  std::ofstream f(path, std::ios::binary | std::ios::trunc);
  if (!f) {
    std::fprintf(stderr, "knot_assetgen: cannot write %s\n", path.c_str());
    return false;
  }
  const std::uint32_t dataBytes = std::uint32_t(s.size() * 2);
  f.write("RIFF", 4);
  put32(f, 36 + dataBytes);
  f.write("WAVE", 4);
  f.write("fmt ", 4);
  put32(f, 16);         // fmt chunk size
  put16(f, 1);          // PCM
  put16(f, 1);          // mono
  put32(f, kRate);      // sample rate
  put32(f, kRate * 2);  // byte rate
  put16(f, 2);          // block align
  put16(f, 16);         // bits per sample
  f.write("data", 4);
  put32(f, dataBytes);
  for (float v : s) {
    float c = std::clamp(v, -1.0f, 1.0f);
    long q = std::lround(c * 32767.0f);
    put16(f, std::uint16_t(std::int16_t(q)));
  }
  return bool(f);
}

}  // namespace ag
