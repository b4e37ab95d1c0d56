#pragma once
#include <cmath>
#include <cstdint>

namespace eng {

constexpr float kPi = 3.14159265358979f;
constexpr float kDegToRad = kPi / 180.0f;
constexpr float kRadToDeg = 180.0f / kPi;

struct Vec2 {
  float x = 0.0f;
  float y = 0.0f;

  Vec2 operator+(Vec2 o) const { return {x + o.x, y + o.y}; }
  Vec2 operator-(Vec2 o) const { return {x - o.x, y - o.y}; }
  Vec2 operator*(float s) const { return {x * s, y * s}; }
  Vec2& operator+=(Vec2 o) {
    x += o.x;
    y += o.y;
    return *this;
  }
  bool operator==(const Vec2&) const = default;
  float length() const { return std::sqrt(x * x + y * y); }
  Vec2 rotated(float degrees) const {
    const float radians = degrees * kDegToRad;
    // No turn, as most parents have: the same sums with the cosine 1 and the sine the signed zero.
    if (radians == 0.0f) return {x * 1.0f - y * radians, x * radians + y * 1.0f};
    const float c = std::cos(radians), s = std::sin(radians);
    return {x * c - y * s, x * s + y * c};
  }
};

struct Vec3 {
  float x = 0.0f;
  float y = 0.0f;
  float z = 0.0f;
  bool operator==(const Vec3&) const = default;
};

struct Color {
  std::uint8_t r = 255, g = 255, b = 255, a = 255;
  bool operator==(const Color&) const = default;
  static Color rgb(std::uint32_t hex, std::uint8_t alpha = 255) {
    return {std::uint8_t(hex >> 16), std::uint8_t(hex >> 8), std::uint8_t(hex), alpha};
  }
};

// Angles compared and stored in (-180, 180].
inline float wrapDegrees(float a) {
  a = std::fmod(a + 180.0f, 360.0f);
  if (a <= 0.0f) a += 360.0f;
  return a - 180.0f;
}

}  // namespace eng
