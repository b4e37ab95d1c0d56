// The cross-promotion tiles Ads/<k>Ad.png, k = 0..35: one app icon per promoted app, in the order
// of the app list. Twelve emblems, each on three apps, every tile in its own colours.
#include <cmath>
#include <string>
#include <vector>

#include "assetgen.h"

namespace ag {

namespace {

constexpr int kApps = 36;
constexpr int kEmblems = 12;
constexpr float kSize = 256;

Color fromHue(float hue, float saturation, float value) {
  const float h = std::fmod(hue, 360.0f) / 60.0f;
  const float c = value * saturation, x = c * (1 - std::fabs(std::fmod(h, 2.0f) - 1)), m = value - c;
  const int sector = int(h);
  const float r[] = {c, x, 0, 0, x, c}, g[] = {x, c, c, x, 0, 0}, b[] = {0, 0, x, c, c, x};
  return {r[sector] + m, g[sector] + m, b[sector] + m, 1};
}

Style emblemStyle(Color c) {
  Style s = style(c, 6);
  s.shadowShift = 14;
  s.shadow = 0.25f;
  s.highlightShift = 9;
  s.highlight = 0.45f;
  return s;
}

// Each emblem is drawn around the tile's centre (128, 134), about 150 px across.
Shape emblem(int kind) {
  const Vec c{128, 134};
  switch (kind) {
    case 0:  // target
      return unite(subtract(circle(c, 72), subtract(circle(c, 54), subtract(circle(c, 36), circle(c, 18)))),
                   circle(c, 10));
    case 1:  // star
      return offset(star(c, 74, 32, 5), 4);
    case 2:  // heart
      // The middle circle fills the seam, so the outline does not show through where the parts meet.
      return offset(
          unite({circle({c.x - 30, c.y - 22}, 38), circle({c.x + 30, c.y - 22}, 38), circle({c.x, c.y - 6}, 30),
                 polygon({{c.x - 64, c.y - 4}, {c.x + 64, c.y - 4}, {c.x, c.y + 66}})}),
          2);
    case 3:  // lightning bolt
      return offset(polygon({{c.x + 18, c.y - 78},
                             {c.x - 44, c.y + 10},
                             {c.x - 4, c.y + 10},
                             {c.x - 20, c.y + 78},
                             {c.x + 44, c.y - 12},
                             {c.x + 4, c.y - 12}}),
                    3);
    case 4:  // crown
      return offset(polygon({{c.x - 68, c.y + 44},
                             {c.x - 76, c.y - 40},
                             {c.x - 36, c.y - 4},
                             {c.x, c.y - 64},
                             {c.x + 36, c.y - 4},
                             {c.x + 76, c.y - 40},
                             {c.x + 68, c.y + 44}}),
                    5);
    case 5:  // gem
      return offset(polygon({{c.x - 70, c.y - 24},
                             {c.x - 38, c.y - 60},
                             {c.x + 38, c.y - 60},
                             {c.x + 70, c.y - 24},
                             {c.x, c.y + 68}}),
                    4);
    case 6:  // moon
      return subtract(circle(c, 70), circle({c.x + 36, c.y - 26}, 58));
    case 7:  // ball with its seams
      return subtract(circle(c, 70), unite({capsule({c.x - 80, c.y}, {c.x + 80, c.y}, 4),
                                            capsule({c.x, c.y - 80}, {c.x, c.y + 80}, 4)}));
    case 8:  // cup
      return unite({roundRect(c.x - 56, c.y - 66, 112, 70, 30), rect(c.x - 56, c.y - 66, 112, 30),
                    rect(c.x - 10, c.y, 20, 40), roundRect(c.x - 44, c.y + 38, 88, 22, 8),
                    subtract(circle({c.x - 58, c.y - 36}, 26), circle({c.x - 58, c.y - 36}, 14)),
                    subtract(circle({c.x + 58, c.y - 36}, 26), circle({c.x + 58, c.y - 36}, 14))});
    case 9:  // car
      return unite({roundRect(c.x - 78, c.y - 12, 156, 46, 16), roundRect(c.x - 44, c.y - 50, 88, 50, 20),
                    circle({c.x - 42, c.y + 38}, 22), circle({c.x + 42, c.y + 38}, 22)});
    case 10:  // fish
      return subtract(unite(ellipse({c.x - 12, c.y}, 60, 40),
                            polygon({{c.x + 36, c.y}, {c.x + 80, c.y - 38}, {c.x + 80, c.y + 38}})),
                      circle({c.x - 40, c.y - 8}, 8));
    default:  // rocket
      return unite({ellipse(c, 30, 72), polygon({{c.x - 30, c.y + 20}, {c.x - 58, c.y + 70}, {c.x - 20, c.y + 52}}),
                    polygon({{c.x + 30, c.y + 20}, {c.x + 58, c.y + 70}, {c.x + 20, c.y + 52}})});
  }
}

Image tile(int app) {
  // Neighbouring apps far apart on the colour wheel.
  const float hue = float((app * 11) % kApps) * (360.0f / kApps);
  const Color top = fromHue(hue, 0.55f, 0.98f), bottom = fromHue(hue + 18, 0.85f, 0.62f);
  Image img{int(kSize), int(kSize)};
  const Shape bg = roundRect(4, 4, kSize - 8, kSize - 8, 44);
  img.fill(bg, vgradient(4, top, kSize - 4, bottom));
  // A soft sun behind the emblem, a ring of dots along the edge.
  img.fill(intersect(bg, circle({128, 128}, 104)), withAlpha(rgb(0xffffff), 0.16f), 10);
  for (int i = 0; i < 16; ++i) {
    const float a = float(i) * kPi / 8 + float(app) * 0.2f;
    img.fill(circle({128 + 108 * std::cos(a), 128 + 108 * std::sin(a)}, 4), withAlpha(rgb(0xffffff), 0.3f));
  }
  const Shape mark = emblem(app % kEmblems);
  img.fill(translate(mark, {0, 8}), withAlpha(rgb(0x000000), 0.25f), 8);
  img.part(mark, emblemStyle(app / kEmblems == 1 ? rgb(0xfff4d6) : lighten(fromHue(hue + 180, 0.7f, 1.0f), 0.35f)));
  img.stroke(offset(bg, -3), 6, darken(bottom, 0.55f));
  return img;
}

}  // namespace

void makePromotionTiles(Output& out) {
  inParallel(kApps, [&](int app) { out.png("Ads/" + std::to_string(app) + "Ad.png", tile(app)); });
}

}  // namespace ag
