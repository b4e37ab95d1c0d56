#pragma once
#include <cstdint>
#include <random>

namespace eng {

// The one random source of the game; a seed from the command line makes a run repeatable.
class Random {
 public:
  explicit Random(std::uint64_t seed = 1) : gen_(seed) {}
  void seed(std::uint64_t seed) { gen_.seed(seed); }

  // Both ends included: intBetween(1500, 2499) can give 1500 and 2499.
  int intBetween(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(gen_); }

  // Both ends included, as "between 0.1 and 0.2" reads.
  float floatBetween(float lo, float hi) {
    if (hi <= lo) return lo;
    std::uniform_real_distribution<float> d(lo, std::nextafter(hi, hi + 1.0f));
    float v = d(gen_);
    return v > hi ? hi : v;
  }

 private:
  std::mt19937_64 gen_;
};

}  // namespace eng
