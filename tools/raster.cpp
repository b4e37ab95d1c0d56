#include "raster.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>

namespace ag {

namespace {

Box unionBox(Box a, Box b) {
  return {std::min(a.x0, b.x0), std::min(a.y0, b.y0), std::max(a.x1, b.x1), std::max(a.y1, b.y1)};
}
Box interBox(Box a, Box b) {
  return {std::max(a.x0, b.x0), std::max(a.y0, b.y0), std::min(a.x1, b.x1), std::min(a.y1, b.y1)};
}
Box grow(Box b, float d) { return {b.x0 - d, b.y0 - d, b.x1 + d, b.y1 + d}; }

}  // namespace

// ---------------------------------------------------------------- colours

Color rgb(std::uint32_t hex, float a) {
  return {float((hex >> 16) & 0xff) / 255.0f, float((hex >> 8) & 0xff) / 255.0f, float(hex & 0xff) / 255.0f, a};
}

Color mix(Color a, Color b, float t) {
  return {lerp(a.r, b.r, t), lerp(a.g, b.g, t), lerp(a.b, b.b, t), lerp(a.a, b.a, t)};
}

Color darken(Color c, float t) {
  // Darker shades of a colour read better when they also get a little more saturated and cooler.
  Color deep{c.r * c.r * 0.35f, c.g * c.g * 0.35f, c.b * c.b * 0.45f + 0.04f, c.a};
  return mix(c, deep, t);
}

Color lighten(Color c, float t) { return mix(c, Color{1, 1, 1, c.a}, t); }

Color withAlpha(Color c, float a) { return {c.r, c.g, c.b, a}; }

// ---------------------------------------------------------------- shapes

Shape circle(Vec c, float r) {
  return {[c, r](Vec p) { return length(p - c) - r; }, {c.x - r, c.y - r, c.x + r, c.y + r}};
}

Shape ellipse(Vec c, float rx, float ry) {
  return {[c, rx, ry](Vec p) {
            Vec q = p - c;
            float k0 = std::sqrt((q.x * q.x) / (rx * rx) + (q.y * q.y) / (ry * ry));
            float k1 = std::sqrt((q.x * q.x) / (rx * rx * rx * rx) + (q.y * q.y) / (ry * ry * ry * ry));
            if (k1 < 1e-6f) return -std::min(rx, ry);
            return k0 * (k0 - 1.0f) / k1;
          },
          {c.x - rx, c.y - ry, c.x + rx, c.y + ry}};
}

Shape rect(float x, float y, float w, float h) { return roundRect(x, y, w, h, 0); }

Shape roundRect(float x, float y, float w, float h, float r) {
  r = std::min(r, std::min(w, h) * 0.5f);
  Vec c{x + w * 0.5f, y + h * 0.5f};
  Vec half{w * 0.5f - r, h * 0.5f - r};
  return {[c, half, r](Vec p) {
            float qx = std::fabs(p.x - c.x) - half.x;
            float qy = std::fabs(p.y - c.y) - half.y;
            float ox = std::max(qx, 0.0f), oy = std::max(qy, 0.0f);
            return std::sqrt(ox * ox + oy * oy) + std::min(std::max(qx, qy), 0.0f) - r;
          },
          {x, y, x + w, y + h}};
}

Shape capsule(Vec a, Vec b, float r) { return taperedCapsule(a, b, r, r); }

Shape taperedCapsule(Vec a, Vec b, float ra, float rb) {
  Vec ba = b - a;
  float bb = std::max(dot(ba, ba), 1e-6f);
  float rm = std::max(ra, rb);
  return {[a, ba, bb, ra, rb](Vec p) {
            Vec pa = p - a;
            float h = clamp01(dot(pa, ba) / bb);
            return length(pa - ba * h) - lerp(ra, rb, h);
          },
          {std::min(a.x, b.x) - rm, std::min(a.y, b.y) - rm, std::max(a.x, b.x) + rm, std::max(a.y, b.y) + rm}};
}

Shape polygon(std::vector<Vec> v) {
  Box b{std::numeric_limits<float>::max(), std::numeric_limits<float>::max(), std::numeric_limits<float>::lowest(),
        std::numeric_limits<float>::lowest()};
  for (Vec p : v) b = unionBox(b, {p.x, p.y, p.x, p.y});
  return {[v = std::move(v)](Vec p) {
            std::size_t n = v.size();
            float d = dot(p - v[0], p - v[0]);
            float s = 1.0f;
            for (std::size_t i = 0, j = n - 1; i < n; j = i, ++i) {
              Vec e = v[j] - v[i];
              Vec w = p - v[i];
              Vec bq = w - e * clamp01(dot(w, e) / std::max(dot(e, e), 1e-9f));
              d = std::min(d, dot(bq, bq));
              bool c1 = p.y >= v[i].y, c2 = p.y<v[j].y, c3 = e.x * w.y> e.y * w.x;
              if ((c1 && c2 && c3) || (!c1 && !c2 && !c3)) s = -s;
            }
            return s * std::sqrt(d);
          },
          b};
}

Shape star(Vec c, float rOuter, float rInner, int points, float rotation) {
  std::vector<Vec> pts;
  for (int i = 0; i < points * 2; ++i) {
    float r = (i % 2 == 0) ? rOuter : rInner;
    float a = rotation - kPi / 2 + float(i) * kPi / float(points);
    pts.push_back({c.x + r * std::cos(a), c.y + r * std::sin(a)});
  }
  return polygon(std::move(pts));
}

Shape polyline(const std::vector<Vec>& pts, float r) {
  std::vector<Shape> segs;
  for (std::size_t i = 0; i + 1 < pts.size(); ++i) segs.push_back(capsule(pts[i], pts[i + 1], r));
  return unite(segs);
}

Shape unite(const Shape& a, const Shape& b) {
  return {[a = a.sdf, b = b.sdf](Vec p) { return std::min(a(p), b(p)); }, unionBox(a.box, b.box)};
}

Shape unite(const std::vector<Shape>& all) {
  Box b = all.front().box;
  std::vector<std::function<float(Vec)>> fns;
  for (const Shape& s : all) {
    b = unionBox(b, s.box);
    fns.push_back(s.sdf);
  }
  return {[fns](Vec p) {
            float d = std::numeric_limits<float>::max();
            for (const auto& f : fns) d = std::min(d, f(p));
            return d;
          },
          b};
}

Shape intersect(const Shape& a, const Shape& b) {
  return {[a = a.sdf, b = b.sdf](Vec p) { return std::max(a(p), b(p)); }, interBox(a.box, b.box)};
}

Shape subtract(const Shape& a, const Shape& b) {
  return {[a = a.sdf, b = b.sdf](Vec p) { return std::max(a(p), -b(p)); }, a.box};
}

Shape offset(const Shape& s, float d) {
  return {[f = s.sdf, d](Vec p) { return f(p) - d; }, d > 0 ? grow(s.box, d) : s.box};
}

Shape translate(const Shape& s, Vec d) {
  return {[f = s.sdf, d](Vec p) { return f(p - d); }, {s.box.x0 + d.x, s.box.y0 + d.y, s.box.x1 + d.x, s.box.y1 + d.y}};
}

Shape rotate(const Shape& s, Vec c, float a) {
  float ca = std::cos(a), sa = std::sin(a);
  // Bounding box: rotate the corners.
  Box b{std::numeric_limits<float>::max(), std::numeric_limits<float>::max(), std::numeric_limits<float>::lowest(),
        std::numeric_limits<float>::lowest()};
  for (Vec q : {Vec{s.box.x0, s.box.y0}, Vec{s.box.x1, s.box.y0}, Vec{s.box.x0, s.box.y1}, Vec{s.box.x1, s.box.y1}}) {
    Vec d = q - c;
    Vec r{c.x + d.x * ca - d.y * sa, c.y + d.x * sa + d.y * ca};
    b = unionBox(b, {r.x, r.y, r.x, r.y});
  }
  return {[f = s.sdf, c, ca, sa](Vec p) {
            Vec d = p - c;
            return f({c.x + d.x * ca + d.y * sa, c.y - d.x * sa + d.y * ca});
          },
          b};
}

Shape scale(const Shape& s, Vec c, float sx, float sy) {
  float k = std::min(sx, sy);
  Box b{c.x + (s.box.x0 - c.x) * sx, c.y + (s.box.y0 - c.y) * sy, c.x + (s.box.x1 - c.x) * sx,
        c.y + (s.box.y1 - c.y) * sy};
  if (b.x0 > b.x1) std::swap(b.x0, b.x1);
  if (b.y0 > b.y1) std::swap(b.y0, b.y1);
  return {[f = s.sdf, c, sx, sy, k](Vec p) { return f({c.x + (p.x - c.x) / sx, c.y + (p.y - c.y) / sy}) * k; }, b};
}

Shape clipBox(const Shape& s, Box b) { return intersect(s, rect(b.x0, b.y0, b.x1 - b.x0, b.y1 - b.y0)); }

// ---------------------------------------------------------------- paints

Paint solid(Color c) {
  return [c](Vec) { return c; };
}

Paint vgradient(float y0, Color c0, float y1, Color c1) {
  return [=](Vec p) { return mix(c0, c1, clamp01((p.y - y0) / (y1 - y0))); };
}

Paint hgradient(float x0, Color c0, float x1, Color c1) {
  return [=](Vec p) { return mix(c0, c1, clamp01((p.x - x0) / (x1 - x0))); };
}

Paint radial(Vec c, float r, Color inner, Color outer) {
  return [=](Vec p) { return mix(inner, outer, clamp01(length(p - c) / r)); };
}

Style style(Color fill, float outlineW) {
  Style s;
  s.fill = solid(fill);
  s.outline = darken(fill, 0.72f);
  s.outline.a = 1.0f;
  s.outlineW = outlineW;
  return s;
}

// ---------------------------------------------------------------- image

Image::Image(int w, int h, Color clear) : w_(w), h_(h), px_(std::size_t(w) * h, clear) {}

void Image::blend(int x, int y, Color c) {
  if (x < 0 || y < 0 || x >= w_ || y >= h_ || c.a <= 0.0f) return;
  Color& d = at(x, y);
  float a = c.a + d.a * (1.0f - c.a);
  if (a <= 1e-6f) {
    d = {0, 0, 0, 0};
    return;
  }
  float kd = d.a * (1.0f - c.a);
  d.r = (c.r * c.a + d.r * kd) / a;
  d.g = (c.g * c.a + d.g * kd) / a;
  d.b = (c.b * c.a + d.b * kd) / a;
  d.a = a;
}

Image Image::layer(Box area) {
  int x0 = int(std::floor(area.x0)) - 2, y0 = int(std::floor(area.y0)) - 2;
  int x1 = int(std::ceil(area.x1)) + 2, y1 = int(std::ceil(area.y1)) + 2;
  Image img(std::max(1, x1 - x0), std::max(1, y1 - y0));
  img.ox_ = float(x0);
  img.oy_ = float(y0);
  return img;
}

Image::Range Image::rangeOf(Box b, float pad) const {
  Range r{int(std::floor(b.x0 - pad - ox_)), int(std::floor(b.y0 - pad - oy_)), int(std::ceil(b.x1 + pad - ox_)) + 1,
          int(std::ceil(b.y1 + pad - oy_)) + 1};
  r.x0 = std::max(r.x0, 0);
  r.y0 = std::max(r.y0, 0);
  r.x1 = std::min(r.x1, w_);
  r.y1 = std::min(r.y1, h_);
  return r;
}

void Image::fill(const Shape& s, const Paint& p, float soft) {
  Range r = rangeOf(s.box, soft + 1.0f);
  for (int y = r.y0; y < r.y1; ++y)
    for (int x = r.x0; x < r.x1; ++x) {
      Vec c = centre(x, y);
      float cov = clamp01(0.5f - s.sdf(c) / soft);
      if (cov <= 0.0f) continue;
      Color col = p(c);
      col.a *= cov;
      blend(x, y, col);
    }
}

void Image::fill(const Shape& s, Color c, float soft) { fill(s, solid(c), soft); }

void Image::stroke(const Shape& s, float width, Color c) {
  float hw = width * 0.5f;
  Shape band{[f = s.sdf, hw](Vec p) { return std::fabs(f(p)) - hw; }, grow(s.box, hw)};
  fill(band, c);
}

void Image::shade(const Shape& s, const Style& st) {
  Vec L = normalize(st.light);
  Vec shadowV = L * st.shadowShift;      // the lit copy moves towards the light
  Vec highV = L * (-st.highlightShift);  // the highlight copy moves away from it
  Range r = rangeOf(s.box, 1.0f);
  for (int y = r.y0; y < r.y1; ++y)
    for (int x = r.x0; x < r.x1; ++x) {
      Color& col = at(x, y);
      if (col.a <= 0.0f) continue;
      Vec p = centre(x, y);
      float d = s.sdf(p);
      if (d > 1.0f) continue;
      Color c = col;
      if (st.shadow > 0.0f) {
        float lit = s.sdf(p - shadowV);  // > 0: the moved copy does not cover p
        float sh = smoothstep(-1.5f, 1.5f, lit);
        c = mix(c, darken(c, 1.0f), sh * st.shadow);
      }
      if (st.highlight > 0.0f) {
        float inner = d + st.highlightInset + st.outlineW;  // < 0 well inside the outline
        float away = s.sdf(p - highV);                      // > 0 on the lit rim
        float m = clamp01(0.5f - inner / st.highlightSoft) * smoothstep(-st.highlightSoft, st.highlightSoft, away);
        c = mix(c, lighten(c, 0.8f), m * st.highlight);
      }
      col = {c.r, c.g, c.b, col.a};
    }
}

void Image::outline(const Shape& s, float width, Color oc) {
  if (width <= 0.0f) return;
  Range r = rangeOf(s.box, 1.0f);
  for (int y = r.y0; y < r.y1; ++y)
    for (int x = r.x0; x < r.x1; ++x) {
      Color& col = at(x, y);
      if (col.a <= 0.0f) continue;
      float d = s.sdf(centre(x, y));
      if (d < -width - 1.0f) continue;
      float t = clamp01(0.5f - (d + width));  // 1 inside the band's inner edge
      Color c = mix(oc, col, t);
      col = {c.r, c.g, c.b, col.a};
    }
}

void Image::part(const Shape& s, const Style& st, const std::function<void(Image&)>& details) {
  Image lay = layer(s.box);
  lay.fill(s, st.fill);
  if (details) {
    details(lay);
    // Clip whatever the details drew to the part's own silhouette.
    for (int y = 0; y < lay.h_; ++y)
      for (int x = 0; x < lay.w_; ++x) {
        Color& c = lay.at(x, y);
        if (c.a > 0.0f) c.a = std::min(c.a, clamp01(0.5f - s.sdf(lay.centre(x, y))) * st.fill(lay.centre(x, y)).a);
      }
  }
  lay.shade(s, st);
  lay.outline(s, st.outlineW, st.outline);
  draw(lay);
}

void Image::apply(Box b, const std::function<Color(Vec, Color)>& fn) {
  Range r = rangeOf(b, 0.0f);
  for (int y = r.y0; y < r.y1; ++y)
    for (int x = r.x0; x < r.x1; ++x) at(x, y) = fn(centre(x, y), at(x, y));
}

void Image::draw(const Image& src, int dx, int dy, float opacity) {
  int offX = int(std::lround(src.ox_ - ox_)) + dx, offY = int(std::lround(src.oy_ - oy_)) + dy;
  for (int y = 0; y < src.h_; ++y) {
    int ty = y + offY;
    if (ty < 0 || ty >= h_) continue;
    for (int x = 0; x < src.w_; ++x) {
      Color c = src.at(x, y);
      if (c.a <= 0.0f) continue;
      c.a *= opacity;
      blend(x + offX, ty, c);
    }
  }
}

Image Image::flipped() const {
  Image out(w_, h_);
  for (int y = 0; y < h_; ++y)
    for (int x = 0; x < w_; ++x) out.at(w_ - 1 - x, y) = at(x, y);
  return out;
}

Image Image::downsample(int f) const {
  Image out(w_ / f, h_ / f);
  for (int y = 0; y < out.h_; ++y)
    for (int x = 0; x < out.w_; ++x) {
      float r = 0, g = 0, b = 0, a = 0;
      for (int j = 0; j < f; ++j)
        for (int i = 0; i < f; ++i) {
          const Color& c = at(x * f + i, y * f + j);
          r += c.r * c.a;
          g += c.g * c.a;
          b += c.b * c.a;
          a += c.a;
        }
      if (a > 0) out.at(x, y) = {r / a, g / a, b / a, a / float(f * f)};
    }
  return out;
}

Image Image::shrunk(int w, int h) const {
  Image out(w, h);
  const float sx = float(w_) / float(w), sy = float(h_) / float(h);
  for (int y = 0; y < h; ++y) {
    const float y0 = float(y) * sy, y1 = y0 + sy;
    for (int x = 0; x < w; ++x) {
      const float x0 = float(x) * sx, x1 = x0 + sx;
      float r = 0, g = 0, b = 0, a = 0;
      for (int j = int(y0); j < std::min(int(std::ceil(y1)), h_); ++j) {
        const float wy = std::min(y1, float(j + 1)) - std::max(y0, float(j));
        for (int i = int(x0); i < std::min(int(std::ceil(x1)), w_); ++i) {
          const float cover = wy * (std::min(x1, float(i + 1)) - std::max(x0, float(i)));
          const Color& c = at(i, j);
          r += c.r * c.a * cover;
          g += c.g * c.a * cover;
          b += c.b * c.a * cover;
          a += c.a * cover;
        }
      }
      if (a > 0) out.at(x, y) = {r / a, g / a, b / a, a / (sx * sy)};
    }
  }
  return out;
}

bool Image::savePNG(const std::string& path) const {
  SDL_Surface* surf = SDL_CreateRGBSurfaceWithFormat(0, w_, h_, 32, SDL_PIXELFORMAT_RGBA32);
  if (!surf) {
    std::fprintf(stderr, "knot_assetgen: cannot create surface: %s\n", SDL_GetError());
    return false;
  }
  SDL_LockSurface(surf);
  auto to8 = [](float v) { return Uint8(std::lround(clamp01(v) * 255.0f)); };
  for (int y = 0; y < h_; ++y) {
    Uint8* row = static_cast<Uint8*>(surf->pixels) + std::size_t(y) * surf->pitch;
    for (int x = 0; x < w_; ++x) {
      const Color& c = at(x, y);
      Uint8 a = to8(c.a);
      row[x * 4 + 0] = a ? to8(c.r) : 0;
      row[x * 4 + 1] = a ? to8(c.g) : 0;
      row[x * 4 + 2] = a ? to8(c.b) : 0;
      row[x * 4 + 3] = a;
    }
  }
  SDL_UnlockSurface(surf);
  int rc = IMG_SavePNG(surf, path.c_str());
  SDL_FreeSurface(surf);
  if (rc != 0) {
    std::fprintf(stderr, "knot_assetgen: cannot write %s: %s\n", path.c_str(), IMG_GetError());
    return false;
  }
  return true;
}

}  // namespace ag
