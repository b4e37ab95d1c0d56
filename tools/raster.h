#pragma once
// A tiny raster toolkit for the asset generator: shapes are signed distance fields (negative inside,
// in pixels), drawn anti-aliased into a straight-alpha RGBA float image and saved as PNG.
#include <cmath>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace ag {

struct Vec {
  float x = 0, y = 0;
};
inline Vec operator+(Vec a, Vec b) { return {a.x + b.x, a.y + b.y}; }
inline Vec operator-(Vec a, Vec b) { return {a.x - b.x, a.y - b.y}; }
inline Vec operator*(Vec a, float s) { return {a.x * s, a.y * s}; }
inline float dot(Vec a, Vec b) { return a.x * b.x + a.y * b.y; }
inline float length(Vec a) { return std::sqrt(dot(a, a)); }
inline Vec normalize(Vec a) {
  float l = length(a);
  return l > 0 ? a * (1.0f / l) : Vec{0, 0};
}
inline float clamp01(float v) { return v < 0 ? 0 : (v > 1 ? 1 : v); }
inline float lerp(float a, float b, float t) { return a + (b - a) * t; }
inline float smoothstep(float e0, float e1, float x) {
  float t = clamp01((x - e0) / (e1 - e0));
  return t * t * (3 - 2 * t);
}
constexpr float kPi = 3.14159265358979f;

struct Color {
  float r = 0, g = 0, b = 0, a = 1;
};
Color rgb(std::uint32_t hex, float a = 1.0f);
Color mix(Color a, Color b, float t);  // all four channels
Color darken(Color c, float t);        // toward a deep, slightly saturated shade
Color lighten(Color c, float t);       // toward white
Color withAlpha(Color c, float a);

// Deterministic random numbers (our own, so every platform makes the same pictures and sounds).
class Rng {
 public:
  // The seed is scrambled first: neighbouring seeds must not give shifted copies of one sequence.
  explicit Rng(std::uint64_t seed) : s_(scramble(seed ^ 0x632BE59BD9B4E019ull)) {}
  std::uint64_t next() { return scramble(s_ += 0x9E3779B97F4A7C15ull); }
  float uniform() { return float(next() >> 40) / float(1u << 24); }  // [0, 1)
  float range(float lo, float hi) { return lo + (hi - lo) * uniform(); }
  int below(int n) { return int(next() % std::uint64_t(n)); }

 private:
  static std::uint64_t scramble(std::uint64_t z) {
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
  }
  std::uint64_t s_;
};

struct Box {
  float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
};

// A shape: signed distance (pixels) plus a bounding box outside which it is certainly empty.
struct Shape {
  std::function<float(Vec)> sdf;
  Box box;
  float operator()(Vec p) const { return sdf(p); }
};

Shape circle(Vec c, float r);
Shape ellipse(Vec c, float rx, float ry);
Shape rect(float x, float y, float w, float h);
Shape roundRect(float x, float y, float w, float h, float r);
Shape capsule(Vec a, Vec b, float r);
Shape taperedCapsule(Vec a, Vec b, float ra, float rb);  // radius ra at a, rb at b
Shape polygon(std::vector<Vec> pts);
Shape star(Vec c, float rOuter, float rInner, int points, float rotation = 0);
Shape polyline(const std::vector<Vec>& pts, float r);  // thick rounded line

Shape unite(const Shape& a, const Shape& b);
Shape unite(const std::vector<Shape>& all);
Shape intersect(const Shape& a, const Shape& b);
Shape subtract(const Shape& a, const Shape& b);
Shape offset(const Shape& s, float d);  // grow (d > 0) or shrink (d < 0)
Shape translate(const Shape& s, Vec d);
Shape rotate(const Shape& s, Vec pivot, float radians);
Shape scale(const Shape& s, Vec pivot, float sx, float sy);
Shape clipBox(const Shape& s, Box b);  // keep only what lies inside the box

using Paint = std::function<Color(Vec)>;
Paint solid(Color c);
Paint vgradient(float y0, Color c0, float y1, Color c1);
Paint hgradient(float x0, Color c0, float x1, Color c1);
Paint radial(Vec c, float r, Color inner, Color outer);

// How a cartoon part is drawn: flat fill, a darker outline just inside the edge, a shadow crescent on
// the side away from the light and a soft highlight crescent on the lit side.
struct Style {
  Paint fill;
  Color outline;
  float outlineW = 4.0f;
  Vec light{-0.55f, -0.83f};  // direction towards the light (up and to the left)
  float shadowShift = 10.0f;  // how far the lit copy of the shape is moved (px)
  float shadow = 0.22f;       // shadow strength 0..1
  float highlightShift = 8.0f;
  float highlightInset = 5.0f;
  float highlight = 0.35f;  // highlight strength 0..1
  float highlightSoft = 3.0f;
};
Style style(Color fill, float outlineW = 4.0f);  // outline derived from the fill

class Image {
 public:
  Image(int w, int h, Color clear = {0, 0, 0, 0});
  // A layer covering only part of a bigger picture: pixel (0, 0) is at `origin` there, and every
  // drawing call below still takes the bigger picture's coordinates.
  static Image layer(Box area);
  int width() const { return w_; }
  int height() const { return h_; }
  Color& at(int x, int y) { return px_[std::size_t(y) * w_ + x]; }
  const Color& at(int x, int y) const { return px_[std::size_t(y) * w_ + x]; }

  void blend(int x, int y, Color c);  // source-over, straight alpha
  // Fill with anti-aliased edges; soft widens the edge blur (1 = crisp anti-aliasing).
  void fill(const Shape& s, const Paint& p, float soft = 1.0f);
  void fill(const Shape& s, Color c, float soft = 1.0f);
  // A band of the given width centred on the edge.
  void stroke(const Shape& s, float width, Color c);
  // An outlined, shaded cartoon part. `details` draws on top of the fill (in the same coordinates)
  // and is clipped to the shape; the shading and the outline go over the details.
  void part(const Shape& s, const Style& st, const std::function<void(Image&)>& details = {});
  // Shadow and highlight crescents over what is already there (alpha kept).
  void shade(const Shape& s, const Style& st);
  // Recolour a band of the given width just inside the edge (alpha kept).
  void outline(const Shape& s, float width, Color c);
  // Paint every pixel inside the box through a function of the pixel centre and its current colour.
  void apply(Box b, const std::function<Color(Vec, Color)>& fn);
  // Draw another image on top; its origin is honoured, plus an extra offset.
  void draw(const Image& src, int dx = 0, int dy = 0, float opacity = 1.0f);
  // Mirror horizontally.
  Image flipped() const;
  // Scale down by an integer factor (box filter, alpha weighted).
  Image downsample(int f) const;
  // Scale down to any smaller size: each pixel averages the area it covers (alpha weighted).
  Image shrunk(int w, int h) const;

  bool savePNG(const std::string& path) const;

 private:
  struct Range {
    int x0, y0, x1, y1;  // pixel range, x1 and y1 exclusive
  };
  Range rangeOf(Box b, float pad) const;
  Vec centre(int x, int y) const { return {float(x) + 0.5f + ox_, float(y) + 0.5f + oy_}; }
  int w_, h_;
  float ox_ = 0, oy_ = 0;
  std::vector<Color> px_;
};

}  // namespace ag
