// UI pictures: push buttons, pause button, panel, wide button, stars, coin, banner, shadow, floor band,
// end-zone floor stripes, toast, the menus' arrows, icons and locks, and the app icon.
#include <string>

#include "assetgen.h"

namespace ag {

namespace {

Style uiStyle(Color c, float w, float shift) {
  Style s = style(c, w);
  s.shadowShift = shift;
  s.shadow = 0.22f;
  s.highlight = 0.0f;
  return s;
}

// A white overlay fading from `a0` at the top to `a1` at the bottom of the box.
Paint gloss(float y0, float y1, float a0, float a1) {
  return [=](Vec p) { return Color{1, 1, 1, lerp(a0, a1, clamp01((p.y - y0) / (y1 - y0)))}; };
}

Image roundButton(int size, Color face, const std::function<void(Image&, Vec, float)>& symbol) {
  Image img(size, size);
  float k = float(size) / 256.0f;
  Vec c{size * 0.5f, size * 0.47f};
  float r = 106 * k;
  // Soft drop shadow, the dark "side" of the button, then the face.
  img.fill(ellipse({c.x, c.y + 22 * k}, r + 4 * k, r * 0.92f), withAlpha(rgb(0x000000), 0.3f), 14 * k);
  Color side = darken(face, 0.45f);
  img.fill(circle({c.x, c.y + 12 * k}, r + 5 * k), darken(face, 0.8f));
  img.fill(circle({c.x, c.y + 12 * k}, r), side);
  Shape faceShape = circle(c, r);
  Style st = uiStyle(face, 0, 0);
  st.fill = radial({c.x - 30 * k, c.y - 40 * k}, r * 1.5f, lighten(face, 0.35f), darken(face, 0.2f));
  img.part(faceShape, st);
  img.stroke(circle(c, r + 2.5f * k), 5 * k, darken(face, 0.8f));
  // Gloss on the upper half.
  Shape glossShape = intersect(ellipse({c.x, c.y - 42 * k}, r * 0.74f, r * 0.46f), circle(c, r - 8 * k));
  img.fill(glossShape, gloss(c.y - 90 * k, c.y, 0.6f, 0.04f), 2 * k);
  symbol(img, c, k);
  return img;
}

void chevron(Image& img, Vec c, float k) {
  std::vector<Vec> pts{{c.x - 46 * k, c.y + 30 * k}, {c.x, c.y - 18 * k}, {c.x + 46 * k, c.y + 30 * k}};
  std::vector<Vec> shadowPts;
  for (Vec p : pts) shadowPts.push_back(p + Vec{0, 6 * k});
  img.fill(polyline(shadowPts, 15 * k), withAlpha(rgb(0x000000), 0.22f), 3 * k);
  img.fill(polyline(pts, 15 * k), rgb(0xffffff));
}

void pauseBars(Image& img, Vec c, float k) {
  Color ink = rgb(0x2b3345);
  for (float dx : {-24.0f, 24.0f}) {
    Shape bar = roundRect(c.x + dx * k - 13 * k, c.y - 40 * k, 26 * k, 80 * k, 10 * k);
    img.fill(translate(bar, {0, 5 * k}), withAlpha(rgb(0x000000), 0.18f), 3 * k);
    img.fill(bar, ink);
  }
}

Image panel() {
  Image img(800, 500);
  Shape body = roundRect(10, 8, 780, 476, 38);
  img.fill(translate(body, {0, 4}), withAlpha(rgb(0x000000), 0.3f), 6);
  img.fill(body, vgradient(8, rgb(0x28324e, 0.9f), 484, rgb(0x161c2e, 0.9f)));
  img.fill(intersect(offset(body, -10), rect(0, 0, 800, 120)), gloss(10, 120, 0.08f, 0.0f));
  img.stroke(offset(body, -3), 6, rgb(0xe4ecff, 0.95f));
  img.stroke(offset(body, -16), 2, rgb(0xe4ecff, 0.25f));
  return img;
}

Image wideButton() {
  Image img(400, 110);
  Shape face = roundRect(6, 4, 388, 90, 40);
  Shape lip = roundRect(6, 14, 388, 90, 40);
  img.fill(translate(lip, {0, 3}), withAlpha(rgb(0x000000), 0.25f), 5);
  img.fill(lip, rgb(0x0f6e5e));
  Style st = uiStyle(rgb(0x27c29a), 0, 0);
  st.fill = vgradient(4, rgb(0x4fe3b2), 94, rgb(0x1ea886));
  img.part(face, st);
  img.fill(intersect(offset(face, -8), rect(0, 0, 400, 46)), gloss(10, 46, 0.5f, 0.08f), 2);
  img.stroke(offset(unite(face, lip), -2), 4.5f, rgb(0x0a4a40));
  return img;
}

Image starImage(Color c) {
  Image img(128, 128);
  Vec ctr{64, 68};
  Shape s = offset(star(ctr, 50, 21, 5), 6);
  img.fill(translate(s, {0, 4}), withAlpha(rgb(0x000000), 0.22f), 4);
  Style st = style(c, 5);
  st.shadowShift = 9;
  st.shadow = 0.3f;
  st.highlightShift = 6;
  st.highlightInset = 3;
  st.highlight = 0.6f;
  img.part(s, st, [&](Image& d) { d.fill(offset(star(ctr, 26, 11, 5), 3), withAlpha(lighten(c, 0.3f), 0.6f), 2); });
  img.fill(ellipse({46, 50}, 9, 5), withAlpha(rgb(0xffffff), 0.7f), 2);
  return img;
}

Image coin() {
  Image img(96, 96);
  Vec c{48, 46};
  Color gold = rgb(0xf5c232);
  img.fill(circle({c.x, c.y + 4}, 42), darken(gold, 0.5f));
  Style st = style(gold, 4);
  st.shadowShift = 8;
  st.highlightShift = 5;
  st.highlight = 0.6f;
  img.part(circle(c, 42), st, [&](Image& d) {
    d.stroke(circle(c, 30), 3, darken(gold, 0.35f));
    d.part(offset(star(c, 18, 8, 5), 2), [&] {
      Style s2 = style(lighten(gold, 0.35f), 2.5f);
      s2.outline = darken(gold, 0.45f);
      s2.highlight = 0;
      return s2;
    }());
  });
  img.fill(ellipse({34, 28}, 10, 5), withAlpha(rgb(0xffffff), 0.75f), 3);
  return img;
}

Image banner() {
  Image img(1000, 200);
  Color red = rgb(0xe2463c), dark = darken(red, 0.5f), gold = rgb(0xf5c232);
  // Tails behind the band, with a fold where they tuck under.
  Shape tailL = offset(polygon({{22, 74}, {150, 74}, {150, 176}, {22, 176}, {70, 125}}), 3);
  Shape tailR = offset(polygon({{978, 74}, {850, 74}, {850, 176}, {978, 176}, {930, 125}}), 3);
  img.part(tailL, uiStyle(darken(red, 0.2f), 4.5f, 6));
  img.part(tailR, uiStyle(darken(red, 0.2f), 4.5f, 6));
  img.part(offset(polygon({{104, 150}, {150, 150}, {150, 178}}), 2), uiStyle(dark, 4, 0));
  img.part(offset(polygon({{896, 150}, {850, 150}, {850, 178}}), 2), uiStyle(dark, 4, 0));
  Shape band = roundRect(100, 30, 800, 124, 16);
  img.fill(translate(band, {0, 6}), withAlpha(rgb(0x000000), 0.22f), 8);
  Style st = style(red, 5);
  st.fill = vgradient(30, lighten(red, 0.15f), 154, darken(red, 0.12f));
  st.shadowShift = 10;
  st.highlightShift = 6;
  st.highlight = 0.4f;
  img.part(band, st, [&](Image& d) {
    d.fill(rect(0, 44, 1000, 5), gold);
    d.fill(rect(0, 135, 1000, 5), gold);
    d.fill(rect(0, 49, 1000, 30), withAlpha(rgb(0xffffff), 0.12f));
  });
  return img;
}

Image shadow() {
  Image img(256, 64);
  img.apply({0, 0, 256, 64}, [](Vec p, Color) {
    float dx = (p.x - 128) / 124, dy = (p.y - 32) / 28;
    float r2 = dx * dx + dy * dy;
    float a = r2 >= 1 ? 0 : (1 - r2) * (1 - r2) * 0.6f;
    return Color{0.02f, 0.02f, 0.06f, a};
  });
  return img;
}

// A horizontally tileable band of floor boards (x wraps at 1024).
Image floorBand() {
  const int W = 1024, H = 128;
  Image img(W, H);
  Color top = rgb(0xe6b273), bottom = rgb(0xc4874a);
  img.fill(rect(0, 0, W, H), vgradient(0, top, H, bottom));
  Rng rng(77);
  const float twoPiW = 2 * kPi / float(W);
  for (int row = 0; row < 4; ++row) {
    float y0 = 10 + float(row) * 29.5f;
    // Grain: periodic waves, so the band wraps cleanly.
    for (int g = 0; g < 4; ++g) {
      float y = y0 + 5 + float(g) * 6;
      int f1 = 1 + rng.below(3), f2 = 3 + rng.below(4);
      float p1 = rng.range(0, 6.28f), p2 = rng.range(0, 6.28f);
      img.apply({0, y - 4, float(W), y + 4}, [&](Vec p, Color c) {
        float yy = y + 1.6f * std::sin(p.x * twoPiW * float(f1) + p1) + 0.8f * std::sin(p.x * twoPiW * float(f2) + p2);
        float d = std::fabs(p.y - yy) - 0.6f;
        float cov = clamp01(0.5f - d) * 0.35f;
        return mix(c, darken(c, 0.5f), cov);
      });
    }
    img.fill(rect(0, y0 + 27.5f, W, 2), withAlpha(darken(top, 0.55f), 0.6f));
    // Board ends at staggered places, all inside the band so the tile edge never cuts one.
    float x = 60 + float(row % 2) * 190 + rng.range(0, 40);
    while (x < W - 20) {
      img.fill(rect(x, y0, 2, 29.5f), withAlpha(darken(top, 0.55f), 0.55f));
      x += 256 + rng.range(-20, 20);
    }
  }
  img.fill(rect(0, 0, W, 6), lighten(top, 0.35f));
  img.fill(rect(0, 6, W, 3), darken(top, 0.4f));
  return img;
}

// An end-zone marker to lay on the floor, drawn for the left end of the pitch: the outer end (x = 0)
// is cut square, the inner end (towards the centre, x = 512) fades out. Mirror it for the right end.
Image zoneStripe(Color side) {
  constexpr int W = 512, H = 64;
  constexpr float fade = 128, period = 32, hatch = 11;
  Image img(W, H);
  // Dense enough that blue still reads as blue over the orange wood floor.
  Color hatchColor = lighten(side, 0.2f), rim = lighten(side, 0.5f);
  img.apply({0, 0, float(W), float(H)}, [&](Vec p, Color) {
    // Diagonal hatching: distance to the nearest band centre along the diagonal, anti-aliased.
    float u = std::fmod(p.x + p.y, period);
    float band = std::fabs(u - period * 0.5f) * 0.7071f - hatch * 0.5f * 0.7071f;
    float inHatch = clamp01(0.5f - band);
    Color c = mix(withAlpha(side, 0.45f), withAlpha(hatchColor, 0.72f), inHatch);
    // Bright rims along the long edges, so the stripe reads as a painted band.
    float edge = std::min(p.y, float(H) - p.y);
    c = mix(c, withAlpha(rim, 0.9f), clamp01(3.5f - edge));
    c.a *= 1.0f - smoothstep(float(W) - fade, float(W), p.x);
    return c;
  });
  return img;
}

// The light over an end zone, drawn for the left one: strongest at the middle line (x = W) and
// fading out towards the far end.
// Made at the size the match draws it (6 x 3.5 world units at 165 pixels each), so it is blended
// without scaling; strongest at the middle line, which is on the right of the left zone and on
// the left of the right one (the right one is made mirrored rather than flipped when drawn).
Image zoneArea(Color side, float strength, bool middleOnLeft) {
  constexpr int W = 990, H = 578;
  Image img(W, H);
  img.apply({0, 0, float(W), float(H)}, [&](Vec p, Color) {
    const float towardsMiddle = middleOnLeft ? 1.0f - p.x / float(W) : p.x / float(W);
    return withAlpha(side, strength * (0.3f + 0.7f * towardsMiddle * towardsMiddle));
  });
  return img;
}

// The middle line: a dashed white stripe, one dash per 64 pixels of height.
Image middleLine() {
  constexpr int W = 16, H = 256;
  Image img(W, H);
  img.apply({0, 0, float(W), float(H)}, [&](Vec p, Color) {
    const bool dash = std::fmod(p.y, 64.0f) < 40.0f;
    const float edge = std::min(p.x, float(W) - p.x);
    return withAlpha(rgb(0xffffff), dash ? 0.85f * clamp01(edge - 2.0f) : 0.0f);
  });
  return img;
}

Image toast() {
  Image img(600, 110);
  Shape pill = roundRect(3, 3, 594, 104, 52);
  img.fill(pill, vgradient(3, rgb(0x28324e, 0.85f), 107, rgb(0x161c2e, 0.85f)));
  img.fill(intersect(offset(pill, -6), rect(0, 0, 600, 46)), gloss(8, 46, 0.07f, 0.0f));
  img.stroke(offset(pill, -1.5f), 3, rgb(0xe4ecff, 0.95f));
  return img;
}

// The icon at 768 x 768, three times the size it was laid out at; every size is scaled down from
// it for clean edges.
Image iconArt() {
  const float K = 3;
  Image big(768, 768);
  Shape bg = roundRect(4 * K, 4 * K, 248 * K, 248 * K, 52 * K);
  big.fill(bg, vgradient(0, rgb(0x7cc6ff), 768, rgb(0xe4f5ff)));
  // Sun-burst rays behind the scene.
  for (int i = 0; i < 12; ++i) {
    float a0 = float(i) * kPi / 6, a1 = a0 + kPi / 14;
    Vec c{384, 430};
    big.fill(intersect(bg, polygon({c,
                                    {c.x + 900 * std::cos(a0), c.y + 900 * std::sin(a0)},
                                    {c.x + 900 * std::cos(a1), c.y + 900 * std::sin(a1)}})),
             withAlpha(rgb(0xffffff), 0.18f));
  }
  // Floor.
  const float floorY = 690;
  big.fill(intersect(bg, rect(0, floorY, 768, 100)), vgradient(floorY, rgb(0xe6b273), 768, rgb(0xc4874a)));
  big.fill(intersect(bg, rect(0, floorY, 768, 8)), rgb(0xfff0d8));
  big.fill(ellipse({384, floorY + 6}, 330, 20), withAlpha(rgb(0x000000), 0.22f), 14);

  Color wood = rgb(0xc98540);
  auto tstyle = [](Color c) {
    Style s = style(c, 4.5f * 3);
    s.shadowShift = 24;
    s.shadow = 0.3f;
    s.highlightShift = 14;
    s.highlightInset = 6;
    s.highlight = 0.5f;
    s.highlightSoft = 8;
    return s;
  };
  for (float cx : {290.0f, 478.0f})
    big.part(offset(polygon({{cx - 26, 470}, {cx + 26, 470}, {cx + 19, floorY}, {cx - 19, floorY}}), 8),
             tstyle(rgb(0xa9662c)));
  big.part(roundRect(214, 412, 340, 72, 22), tstyle(wood), [&](Image& d) {
    for (int i = 0; i < 4; ++i) {
      std::vector<Vec> pts;
      for (float x = 200; x <= 570; x += 20)
        pts.push_back({x, 432 + float(i) * 12 + 3 * std::sin(x * 0.02f + float(i))});
      d.fill(polyline(pts, 2.5f), withAlpha(rgb(0x8f5322), 0.6f));
    }
  });
  // The two figures (character 0 of each side) gripping one table.
  Image blue = seatedFigure(true), orange = seatedFigure(false).flipped();
  const int fx = -20, fy = 214;  // blue canvas offset: hip lands at (130, 514), hand at about (241, 430)
  big.draw(blue, fx, fy);
  big.draw(orange, 768 - 400 - fx, fy);
  big.stroke(offset(bg, -6), 15, rgb(0x1d3a5c));
  return big;
}

// Menu symbols, drawn in white (with a soft shadow) on a round button of 256 px at scale k.
void inkShape(Image& img, const Shape& shape, float k, Color ink = rgb(0xffffff)) {
  img.fill(translate(shape, {0, 6 * k}), withAlpha(rgb(0x000000), 0.22f), 3 * k);
  img.fill(shape, ink);
}

auto arrow(float direction) {
  return [direction](Image& img, Vec c, float k) {
    const float d = direction * 18 * k;
    inkShape(img, polyline({{c.x - d, c.y - 46 * k}, {c.x + d, c.y}, {c.x - d, c.y + 46 * k}}, 15 * k), k);
  };
}

void cross(Image& img, Vec c, float k) {
  const float r = 40 * k;
  inkShape(img,
           unite(polyline({{c.x - r, c.y - r}, {c.x + r, c.y + r}}, 14 * k),
                 polyline({{c.x - r, c.y + r}, {c.x + r, c.y - r}}, 14 * k)),
           k);
}

void plus(Image& img, Vec c, float k) {
  const float r = 48 * k;
  inkShape(
      img,
      unite(polyline({{c.x - r, c.y}, {c.x + r, c.y}}, 15 * k), polyline({{c.x, c.y - r}, {c.x, c.y + r}}, 15 * k)), k);
}

Shape speaker(Vec c, float k) {
  return polygon({{c.x - 62 * k, c.y - 22 * k},
                  {c.x - 34 * k, c.y - 22 * k},
                  {c.x - 2 * k, c.y - 52 * k},
                  {c.x - 2 * k, c.y + 52 * k},
                  {c.x - 34 * k, c.y + 22 * k},
                  {c.x - 62 * k, c.y + 22 * k}});
}

void soundOn(Image& img, Vec c, float k) {
  Shape waves = subtract(circle({c.x + 4 * k, c.y}, 66 * k), circle({c.x + 4 * k, c.y}, 52 * k));
  waves = unite(waves, subtract(circle({c.x + 4 * k, c.y}, 38 * k), circle({c.x + 4 * k, c.y}, 26 * k)));
  waves = intersect(waves, rect(c.x + 14 * k, c.y - 80 * k, 80 * k, 160 * k));
  inkShape(img, unite(speaker(c, k), waves), k);
}

void soundOff(Image& img, Vec c, float k) {
  inkShape(img, speaker(c, k), k);
  const Vec x{c.x + 44 * k, c.y};
  const float r = 22 * k;
  inkShape(img,
           unite(polyline({{x.x - r, x.y - r}, {x.x + r, x.y + r}}, 10 * k),
                 polyline({{x.x - r, x.y + r}, {x.x + r, x.y - r}}, 10 * k)),
           k);
}

void rateStar(Image& img, Vec c, float k) {
  inkShape(img, offset(star({c.x, c.y + 4 * k}, 58 * k, 25 * k, 5), 5 * k), k);
}

void heart(Image& img, Vec c, float k) {
  Shape h = unite({circle({c.x - 25 * k, c.y - 14 * k}, 29 * k), circle({c.x + 25 * k, c.y - 14 * k}, 29 * k),
                   polygon({{c.x - 52 * k, c.y - 2 * k}, {c.x + 52 * k, c.y - 2 * k}, {c.x, c.y + 56 * k}})});
  inkShape(img, h, k);
}

void play(Image& img, Vec c, float k) {
  inkShape(img,
           offset(polygon({{c.x - 28 * k, c.y - 44 * k}, {c.x + 46 * k, c.y}, {c.x - 28 * k, c.y + 44 * k}}), 6 * k),
           k);
}

void bag(Image& img, Vec c, float k) {
  Shape body = roundRect(c.x - 50 * k, c.y - 20 * k, 100 * k, 74 * k, 12 * k);
  Shape handle = subtract(circle({c.x, c.y - 20 * k}, 34 * k), circle({c.x, c.y - 20 * k}, 22 * k));
  handle = intersect(handle, rect(c.x - 40 * k, c.y - 60 * k, 80 * k, 40 * k));
  inkShape(img, unite(body, handle), k);
}

void person(Image& img, Vec c, float k) {
  Shape head = circle({c.x, c.y - 26 * k}, 26 * k);
  Shape shoulders =
      intersect(ellipse({c.x, c.y + 56 * k}, 54 * k, 50 * k), rect(c.x - 60 * k, c.y + 6 * k, 120 * k, 50 * k));
  inkShape(img, unite(head, shoulders), k);
}

// A padlock: body and shackle.
Image lock(Color metal) {
  Image img(128, 128);
  Shape shackle = subtract(roundRect(34, 12, 60, 80, 30), roundRect(46, 24, 36, 70, 18));
  img.fill(translate(shackle, {0, 3}), withAlpha(rgb(0x000000), 0.25f), 3);
  img.part(shackle, style(lighten(metal, 0.2f), 4));
  Shape body = roundRect(20, 56, 88, 62, 12);
  img.fill(translate(body, {0, 4}), withAlpha(rgb(0x000000), 0.3f), 4);
  img.part(body, style(metal, 4));
  img.fill(unite(circle({64, 80}, 9), roundRect(60, 80, 8, 22, 3)), darken(metal, 0.6f));
  return img;
}

}  // namespace

void makeUi(Output& out) {
  out.png("ui/arrow_left.png", roundButton(256, rgb(0x27c29a), arrow(-1)));
  out.png("ui/arrow_right.png", roundButton(256, rgb(0x27c29a), arrow(1)));
  out.png("ui/close.png", roundButton(128, rgb(0xe2463c), cross));
  out.png("ui/icon_plus.png", roundButton(128, rgb(0x27c29a), plus));
  out.png("ui/icon_sound_on.png", roundButton(256, rgb(0x2f7de1), soundOn));
  out.png("ui/icon_sound_off.png", roundButton(256, rgb(0x7a8499), soundOff));
  out.png("ui/icon_rate.png", roundButton(256, rgb(0xf5b324), rateStar));
  out.png("ui/icon_like.png", roundButton(256, rgb(0xe2463c), heart));
  out.png("ui/icon_video.png", roundButton(256, rgb(0x9b59d6), play));
  out.png("ui/icon_shop.png", roundButton(256, rgb(0x27c29a), bag));
  out.png("ui/icon_characters.png", roundButton(256, rgb(0xf28a1e), person));
  out.png("ui/lock.png", lock(rgb(0x9aa3b5)));
  out.png("ui/lock_gold.png", lock(rgb(0xf5c232)));
  out.png("ui/button_blue.png", roundButton(256, rgb(0x2f7de1), chevron));
  out.png("ui/button_orange.png", roundButton(256, rgb(0xf28a1e), chevron));
  out.png("ui/button_pause.png", roundButton(128, rgb(0xf2f5fa), pauseBars));
  out.png("ui/panel.png", panel());
  out.png("ui/button_wide.png", wideButton());
  out.png("ui/star_grey.png", starImage(rgb(0xb8bfcc)));
  out.png("ui/star_blue.png", starImage(rgb(0x3b8cf0)));
  out.png("ui/star_orange.png", starImage(rgb(0xf59a24)));
  out.png("ui/coin.png", coin());
  out.png("ui/banner.png", banner());
  out.png("ui/shadow.png", shadow());
  out.png("ui/floor.png", floorBand());
  out.png("ui/zone_blue.png", zoneStripe(blueSide()));
  out.png("ui/zone_orange.png", zoneStripe(orangeSide()));
  out.png("ui/zone_area_blue.png", zoneArea(blueSide(), 0.35f, false));
  out.png("ui/zone_area_orange.png", zoneArea(orangeSide(), 0.35f, true));
  out.png("ui/zone_area_lit.png", zoneArea(rgb(0xfff3a0), 0.75f, false));
  out.png("ui/zone_area_lit_right.png", zoneArea(rgb(0xfff3a0), 0.75f, true));
  out.png("ui/middle_line.png", middleLine());
  out.png("ui/toast.png", toast());
  const Image art = iconArt();
  out.png("icon.png", art.shrunk(256, 256));
  // The sizes a desktop's icon theme looks for.
  for (int size : {64, 128, 256, 512}) out.png("icons/" + std::to_string(size) + ".png", art.shrunk(size, size));
}

}  // namespace ag
