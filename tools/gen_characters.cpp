// Character parts: body (torso + head), leg (thigh), boot (shin + shoe), arm, hand. Drawn facing
// right; the game mirrors the orange side at draw time.
//
// Joint points in image pixels (see tools/README.md):
//   body 160x320: hip (80, 288), shoulder (84, 150), neck (80, 118)
//   leg   80x200: hip (40, 40), knee (40, 160)
//   boot 100x220: knee (50, 36), ankle (50, 170); shin axis x = 50, toe to the right
//   arm   60x180: shoulder (30, 30), hand (30, 150)
//   hand  64x64 : centre (32, 32)
#include <string>
#include <vector>

#include "assetgen.h"

namespace ag {

namespace {

enum class Hair { Short, Spiky, Ponytail, Afro, Buzz, Mohawk, Bald };
enum class Hat { None, Headband, Cap, Beanie };
enum class Face { Plain, Freckles, Moustache, Glasses, Beard, Blush, Shades };
enum class Shirt { Band, TwoStripes, Sash, Plain, Collar, SideStripe };

struct Look {
  Color skin, hair, hatColor, accent, shoe;
  Hair hairStyle;
  Hat hat;
  Face face;
  Shirt shirt;
};

const std::uint32_t kSkins[] = {0xf7d2b4, 0xe6b087, 0xc68757, 0x9b6442, 0x6f452c, 0xfbe3cf};
const std::uint32_t kHairs[] = {0x4a2f1f, 0x1c1b22, 0xeac45c, 0xc0502a, 0x9aa0aa, 0x7a4a27, 0xf2ead8};

struct Variant {
  int skin, hair;
  Hair hairStyle;
  Hat hat;
  std::uint32_t hatColor;
  Face face;
  Shirt shirt;
  std::uint32_t shoe;
};

// Twelve looks; the orange side uses the first eight. Every neighbour differs in at least three traits.
const Variant kVariants[12] = {
    {0, 0, Hair::Short, Hat::Headband, 0xffffff, Face::Plain, Shirt::Band, 0xffffff},
    {1, 1, Hair::Spiky, Hat::None, 0, Face::Blush, Shirt::TwoStripes, 0x2b2b33},
    {3, 1, Hair::Afro, Hat::Headband, 0xffd23f, Face::Plain, Shirt::Sash, 0xe23b3b},
    {5, 3, Hair::Ponytail, Hat::Cap, 0xffffff, Face::Freckles, Shirt::Plain, 0xffd23f},
    {2, 2, Hair::Mohawk, Hat::None, 0, Face::Moustache, Shirt::Collar, 0xffffff},
    {4, 1, Hair::Buzz, Hat::Beanie, 0xe23b3b, Face::Beard, Shirt::SideStripe, 0x2b2b33},
    {0, 4, Hair::Bald, Hat::None, 0, Face::Glasses, Shirt::Band, 0x8a5a3a},
    {1, 5, Hair::Short, Hat::Cap, 0x2b2b33, Face::Plain, Shirt::TwoStripes, 0xe23b3b},
    {1, 2, Hair::Ponytail, Hat::Headband, 0xe23b3b, Face::Blush, Shirt::Sash, 0xffffff},
    {5, 1, Hair::Spiky, Hat::Beanie, 0xffd23f, Face::Glasses, Shirt::Collar, 0x3fbf6a},
    {4, 3, Hair::Afro, Hat::None, 0, Face::Beard, Shirt::Plain, 0xffd23f},
    {2, 0, Hair::Buzz, Hat::Cap, 0xe23b3b, Face::Shades, Shirt::SideStripe, 0x2b2b33},
};

struct SidePalette {
  Color shirt, trousers, accent;
};

SidePalette palette(bool blue) {
  if (blue) return {rgb(0x2f7de1), rgb(0x1f4c8f), rgb(0xffffff)};
  return {rgb(0xf28a1e), rgb(0xbc5712), rgb(0xffffff)};
}

Look lookFor(bool blue, int n) {
  // The orange side walks the table in another order, so blue n and orange n are never twins.
  const Variant& v = kVariants[blue ? n : (n * 5 + 3) % 12];
  Look l;
  l.skin = rgb(kSkins[v.skin]);
  l.hair = rgb(kHairs[v.hair]);
  l.hatColor = rgb(v.hatColor);
  // A cap or beanie in the side colour's light tone reads better than plain white on half the cast.
  if (v.hat == Hat::Cap && v.hatColor == 0xffffff) l.hatColor = blue ? rgb(0xdcebff) : rgb(0xfff0dc);
  l.accent =
      (v.shirt == Shirt::Sash || v.shirt == Shirt::Plain) ? (blue ? rgb(0xffd23f) : rgb(0x2b2b33)) : rgb(0xffffff);
  l.shoe = rgb(v.shoe);
  l.hairStyle = v.hairStyle;
  l.hat = v.hat;
  l.face = v.face;
  l.shirt = v.shirt;
  return l;
}

Style partStyle(Color c, float outlineW = 4.0f, float shadowShift = 10.0f) {
  Style s = style(c, outlineW);
  s.shadowShift = shadowShift;
  s.shadow = 0.28f;
  s.highlightShift = shadowShift * 0.6f;
  s.highlightInset = 3.0f;
  s.highlight = 0.45f;
  s.highlightSoft = 2.5f;
  return s;
}

Shape arcLine(Vec c, float r, float a0, float a1, float thick) {
  std::vector<Vec> pts;
  const int n = 10;
  for (int i = 0; i <= n; ++i) {
    float a = a0 + (a1 - a0) * float(i) / float(n);
    pts.push_back({c.x + r * std::cos(a), c.y + r * std::sin(a)});
  }
  return polyline(pts, thick * 0.5f);
}

Color kInk = rgb(0x1d1b26);

// ------------------------------------------------------------------ head

const Vec kHead{80, 68};
const float kHeadR = 53;

Shape headShape() {
  Shape skull = circle(kHead, kHeadR);
  Shape jaw = ellipse({kHead.x + 14, kHead.y + 24}, 36, 29);
  Shape nose = circle({kHead.x + 50, kHead.y + 8}, 11.5f);
  return unite({skull, jaw, nose});
}

Shape hairShape(const Look& l) {
  const Vec H = kHead;
  const float R = kHeadR;
  Shape face = ellipse({H.x + 30, H.y + 26}, 56, 58);
  Shape nape = roundRect(H.x - 80, H.y + 24, 200, 100, 20);
  Shape cap = subtract(subtract(circle(H, R + 5), face), nape);
  Shape fringe = unite(circle({H.x + 28, H.y - 36}, 12), circle({H.x + 10, H.y - 32}, 12));
  switch (l.hairStyle) {
    case Hair::Short: return intersect(unite(cap, fringe), circle(H, R + 5));
    case Hair::Spiky: {
      std::vector<Shape> spikes{cap, fringe};
      for (int i = 0; i < 5; ++i) {
        float a = -kPi * 0.95f + float(i) * 0.19f * kPi;
        Vec base{H.x + (R - 8) * std::cos(a), H.y + (R - 8) * std::sin(a)};
        Vec tip{H.x + (R + 12) * std::cos(a - 0.3f), H.y + (R + 12) * std::sin(a - 0.3f)};
        Vec side{-std::sin(a) * 13, std::cos(a) * 13};
        spikes.push_back(offset(polygon({base + side, tip, base - side}), 2.0f));
      }
      return unite(spikes);
    }
    case Hair::Ponytail: {
      Shape tail = taperedCapsule({H.x - 40, H.y - 20}, {H.x - 62, H.y + 44}, 15, 8);
      return unite({intersect(unite(cap, fringe), circle(H, R + 5)), tail});
    }
    case Hair::Afro: {
      // A puffy silhouette: a core and a ring of curls, with the face cut out.
      std::vector<Shape> curls{circle({H.x - 6, H.y - 4}, R + 2)};
      for (int i = 0; i < 9; ++i) {
        float a = kPi * (0.55f + 0.16f * float(i));
        curls.push_back(circle({H.x - 6 + (R - 6) * std::cos(a), H.y - 4 + (R - 8) * std::sin(a)}, 17));
      }
      return subtract(unite(curls), ellipse({H.x + 34, H.y + 28}, 50, 52));
    }
    case Hair::Buzz:
      return subtract(subtract(circle(H, R + 2), ellipse({H.x + 28, H.y + 22}, 58, 56)),
                      roundRect(H.x - 80, H.y + 16, 200, 100, 20));
    case Hair::Mohawk: {
      std::vector<Vec> pts;
      for (int i = 0; i <= 8; ++i) {
        float a = -kPi * 0.84f + float(i) * 0.068f * kPi;
        float rr = (i % 2 == 0) ? R + 12 : R + 4;
        pts.push_back({H.x + rr * std::cos(a), H.y + rr * std::sin(a)});
      }
      for (int i = 8; i >= 0; --i) {
        float a = -kPi * 0.84f + float(i) * 0.068f * kPi;
        pts.push_back({H.x + (R - 14) * std::cos(a), H.y + (R - 14) * std::sin(a)});
      }
      return offset(polygon(pts), 2.5f);
    }
    case Hair::Bald: break;
  }
  return {};
}

void drawHat(Image& img, const Look& l) {
  const Vec H = kHead;
  const float R = kHeadR;
  switch (l.hat) {
    case Hat::None: return;
    case Hat::Headband: {
      Shape band = intersect(circle(H, R + 4), rotate(rect(H.x - 80, H.y - 48, 160, 15), H, 0.08f));
      Shape tails = unite(taperedCapsule({H.x - 46, H.y - 38}, {H.x - 74, H.y - 22}, 7, 4),
                          taperedCapsule({H.x - 46, H.y - 36}, {H.x - 70, H.y - 4}, 7, 4));
      img.part(tails, partStyle(darken(l.hatColor, 0.12f), 3.5f, 5));
      img.part(band, partStyle(l.hatColor, 3.5f, 5));
      img.part(circle({H.x - 46, H.y - 38}, 8), partStyle(l.hatColor, 3.5f, 4));
      return;
    }
    case Hat::Cap: {
      Shape brim = roundRect(H.x + 12, H.y - 26, 62, 14, 7);
      Shape dome = intersect(circle({H.x - 2, H.y - 6}, R + 5), rect(H.x - 80, H.y - 100, 200, 100 - 14));
      img.part(brim, partStyle(darken(l.hatColor, 0.18f), 4, 5));
      img.part(dome, partStyle(l.hatColor, 4, 10), [&](Image& d) {
        d.fill(circle({H.x - 2, H.y - R - 8}, 6), darken(l.hatColor, 0.3f));
        d.fill(rect(H.x - 60, H.y - 28, 120, 6), withAlpha(darken(l.hatColor, 0.25f), 0.6f));
      });
      return;
    }
    case Hat::Beanie: {
      Shape dome = intersect(circle({H.x - 2, H.y - 2}, R + 3), rect(H.x - 80, H.y - 100, 200, 100 - 12));
      Shape fold = intersect(offset(circle({H.x - 2, H.y - 2}, R + 3), 2), rect(H.x - 80, H.y - 32, 200, 20));
      Color c = l.hatColor;
      img.part(circle({H.x - 4, H.y - R - 2}, 10.5f), partStyle(lighten(c, 0.5f), 3.5f, 5));
      img.part(dome, partStyle(c, 4, 10), [&](Image& d) {
        for (int i = -4; i <= 4; ++i)
          d.fill(capsule({H.x + float(i) * 11, H.y - R + 2}, {H.x + float(i) * 11, H.y - 30}, 1.6f),
                 withAlpha(darken(c, 0.35f), 0.6f));
      });
      img.part(fold, partStyle(darken(c, 0.12f), 4, 6));
      return;
    }
  }
}

void drawFace(Image& img, const Look& l) {
  const Vec H = kHead;
  Vec eye{H.x + 27, H.y - 6};
  Color brow = mix(l.hairStyle == Hair::Bald ? rgb(0x6a5a50) : l.hair, kInk, 0.55f);
  if (l.face == Face::Blush || l.face == Face::Freckles)
    img.fill(ellipse({H.x + 22, H.y + 16}, 11, 7), withAlpha(rgb(0xff6f7a), 0.45f), 4.0f);
  if (l.face == Face::Freckles)
    for (Vec f : {Vec{H.x + 16, H.y + 10}, Vec{H.x + 24, H.y + 13}, Vec{H.x + 19, H.y + 18}, Vec{H.x + 28, H.y + 8}})
      img.fill(circle(f, 1.9f), withAlpha(darken(l.skin, 0.6f), 0.85f));

  if (l.face == Face::Shades) {
    Shape lens = roundRect(eye.x - 13, eye.y - 9, 30, 17, 7);
    img.fill(capsule({H.x - 4, H.y - 8}, {eye.x - 10, eye.y - 3}, 2.5f), kInk);
    img.part(lens, [] {
      Style s = style(rgb(0x22222e), 3);
      s.highlight = 0.7f;
      s.highlightShift = 5;
      return s;
    }());
  } else {
    img.fill(ellipse(eye, 6.2f, 9.0f), kInk);
    img.fill(circle({eye.x + 2.0f, eye.y - 3.0f}, 2.4f), rgb(0xffffff));
    img.fill(capsule({eye.x - 9, eye.y - 15}, {eye.x + 7, eye.y - 18}, 3.2f), brow);
  }
  if (l.face == Face::Glasses) {
    img.stroke(circle({eye.x + 1, eye.y}, 12), 3.5f, kInk);
    img.fill(capsule({H.x - 4, H.y - 8}, {eye.x - 11, eye.y - 2}, 1.8f), kInk);
    img.fill(circle({eye.x + 13, eye.y + 1}, 2), kInk);
  }

  // Mouth: a small smile near the front of the face.
  Vec m{H.x + 30, H.y + 22};
  if (l.face == Face::Moustache) {
    img.part(unite(rotate(ellipse({m.x + 8, m.y - 5}, 14, 6.5f), {m.x + 8, m.y - 5}, -0.15f),
                   rotate(ellipse({m.x - 4, m.y - 1}, 9, 6), {m.x - 4, m.y - 1}, 0.35f)),
             partStyle(darken(l.hair, 0.15f), 3, 3));
    img.fill(arcLine({m.x + 3, m.y - 2}, 7, 0.35f, 1.6f, 2.6f), darken(l.skin, 0.7f));
  } else if (l.face == Face::Beard) {
    Shape beard = subtract(intersect(offset(headShape(), 3), ellipse({H.x + 20, H.y + 44}, 50, 38)),
                           ellipse({m.x + 2, m.y + 1}, 9, 5));
    beard = subtract(beard, circle({H.x + 47, H.y + 8}, 13));
    img.part(beard, partStyle(l.hair, 3, 6), [&](Image& d) {
      for (int i = 0; i < 7; ++i)
        d.fill(circle({H.x - 20 + float(i) * 10, H.y + 34 + float(i % 2) * 6}, 1.8f),
               withAlpha(lighten(l.hair, 0.3f), 0.6f));
    });
    img.fill(arcLine({m.x + 2, m.y - 4}, 7, 0.35f, 1.9f, 2.8f), rgb(0x7a2a2a));
  } else {
    img.fill(arcLine({m.x, m.y - 6}, 9, 0.45f, 1.7f, 3.0f), rgb(0x7a2f2f));
  }
}

Image makeBody(const SidePalette& side, const Look& l) {
  Image img(160, 320);
  const Vec H = kHead;

  // Neck, behind everything else.
  img.part(capsule({H.x - 4, H.y + 34}, {H.x - 4, H.y + 62}, 17), partStyle(darken(l.skin, 0.1f), 4, 6));

  // Torso: shirt, trousers at the bottom with a belt, a pattern per character.
  Shape torso = unite(taperedCapsule({82, 164}, {80, 268}, 42, 47), roundRect(33, 240, 94, 76, 22));
  Color shirt = side.shirt;
  img.part(torso, partStyle(shirt, 4.5f, 14), [&](Image& d) {
    Color acc = l.accent;
    switch (l.shirt) {
      case Shirt::Band: d.fill(rect(0, 178, 160, 24), acc); break;
      case Shirt::TwoStripes:
        d.fill(rect(0, 168, 160, 10), acc);
        d.fill(rect(0, 188, 160, 10), acc);
        break;
      case Shirt::Sash: d.fill(polygon({{40, 112}, {70, 112}, {140, 236}, {140, 268}}), acc); break;
      case Shirt::Plain: d.part(star({104, 176}, 16, 7, 5), partStyle(acc, 2.5f, 3)); break;
      case Shirt::Collar:
        d.part(polygon({{62, 108}, {118, 108}, {104, 150}}), partStyle(rgb(0xffffff), 3, 4));
        d.fill(rect(0, 240, 160, 8), withAlpha(acc, 0.9f));
        break;
      case Shirt::SideStripe:
        d.fill(rect(66, 100, 14, 200), acc);
        d.fill(rect(84, 100, 5, 200), acc);
        break;
    }
    // Trousers and belt.
    d.fill(rect(0, 262, 160, 80), side.trousers);
    d.fill(rect(0, 258, 160, 10), darken(side.trousers, 0.45f));
    d.part(roundRect(104, 255, 18, 16, 4), partStyle(rgb(0xe8c45a), 2.5f, 3));
  });

  // Head: skin, ear, hair, hat, face.
  Shape head = headShape();
  img.part(head, partStyle(l.skin, 4.5f, 12));
  Shape hair = hairShape(l);
  if (l.hairStyle == Hair::Mohawk)  // shaved sides
    img.fill(subtract(subtract(circle(H, kHeadR + 1), ellipse({H.x + 28, H.y + 22}, 58, 56)),
                      roundRect(H.x - 80, H.y + 16, 200, 100, 20)),
             withAlpha(darken(l.hair, 0.3f), 0.45f));
  if (hair.sdf) {
    Style hs = partStyle(l.hair, 4, 9);
    hs.highlight = 0.55f;
    img.part(hair, hs);
  }
  Shape ear = ellipse({H.x - 8, H.y + 4}, 9, 12);
  img.part(ear, partStyle(darken(l.skin, 0.06f), 3.5f, 4), [&](Image& d) {
    d.fill(arcLine({H.x - 7, H.y + 4}, 5, -1.2f, 1.6f, 2.6f), withAlpha(darken(l.skin, 0.45f), 0.8f));
  });
  if (l.hairStyle == Hair::Bald) img.fill(ellipse({H.x - 14, H.y - 36}, 14, 6), withAlpha(rgb(0xffffff), 0.45f), 3);
  drawHat(img, l);
  drawFace(img, l);
  return img;
}

Image makeLeg(const SidePalette& side, const Look& l) {
  Image img(80, 200);
  Shape thigh = capsule({40, 40}, {40, 160}, 34);
  img.part(thigh, partStyle(side.trousers, 4.5f, 10), [&](Image& d) {
    if (l.shirt == Shirt::SideStripe || l.shirt == Shirt::TwoStripes) d.fill(rect(33, 0, 9, 200), l.accent);
    // A seam and a soft crease.
    d.fill(capsule({56, 40}, {56, 150}, 1.5f), withAlpha(darken(side.trousers, 0.5f), 0.7f));
  });
  return img;
}

Image makeBoot(const SidePalette& side, const Look& l) {
  Image img(100, 220);
  Shape shin = capsule({50, 36}, {50, 156}, 28);
  img.part(shin, partStyle(side.trousers, 4.5f, 9), [&](Image& d) {
    if (l.shirt == Shirt::SideStripe || l.shirt == Shirt::TwoStripes) d.fill(rect(44, 0, 9, 220), l.accent);
    d.fill(rect(0, 132, 100, 30), rgb(0xf4f4f4));  // sock
    d.fill(rect(0, 138, 100, 5), withAlpha(side.shirt, 0.9f));
  });
  // The shoe, toe pointing right.
  Shape shoe = unite({roundRect(17, 142, 64, 66, 24), roundRect(17, 168, 80, 46, 22), ellipse({74, 190}, 24, 23)});
  Color sc = l.shoe;
  img.part(shoe, partStyle(sc, 4.5f, 9), [&](Image& d) {
    Color dark = darken(sc, 0.55f);
    d.fill(rect(0, 200, 100, 22), rgb(0xf2f2f2));  // sole
    d.fill(rect(0, 200, 100, 4), withAlpha(darken(sc, 0.5f), 0.8f));
    for (int i = 0; i < 3; ++i) {
      float x = 52 + float(i) * 9;
      d.fill(capsule({x, 160 + float(i) * 6}, {x + 8, 164 + float(i) * 6}, 2.5f),
             sc.r + sc.g + sc.b > 2.4f ? side.shirt : rgb(0xffffff));
    }
    // A side swoosh in the side colour (or white on a side-coloured shoe).
    d.fill(polyline({{28, 190}, {44, 186}, {62, 180}}, 3.0f), sc.r + sc.g + sc.b > 2.4f ? side.shirt : dark);
  });
  return img;
}

Image makeArm(const SidePalette& side, const Look& l) {
  Image img(60, 180);
  Shape arm = capsule({30, 30}, {30, 150}, 22);
  img.part(arm, partStyle(l.skin, 4, 7));
  Shape sleeve = intersect(offset(capsule({30, 30}, {30, 150}, 22), 3), rect(0, 0, 60, 96));
  img.part(sleeve, partStyle(side.shirt, 4, 8), [&](Image& d) {
    if (l.shirt == Shirt::Band || l.shirt == Shirt::TwoStripes) d.fill(rect(0, 76, 60, 9), l.accent);
    if (l.shirt == Shirt::SideStripe) d.fill(rect(24, 0, 8, 96), l.accent);
    d.fill(rect(0, 88, 60, 8), darken(side.shirt, 0.25f));  // hem
  });
  return img;
}

Image makeHand(const Look& l) {
  Image img(64, 64);
  Shape fist = roundRect(5, 8, 54, 50, 22);
  Style s = partStyle(l.skin, 4, 7);
  img.part(fist, s, [&](Image& d) {
    Color crease = withAlpha(darken(l.skin, 0.55f), 0.85f);
    for (int i = 0; i < 3; ++i) {
      float y = 28 + float(i) * 10;
      d.fill(capsule({42, y}, {56, y}, 1.8f), crease);
    }
  });
  img.part(capsule({20, 17}, {44, 20}, 9), partStyle(darken(l.skin, 0.04f), 3.5f, 4));
  return img;
}

}  // namespace

CharacterColours characterColours(bool blue, int n) {
  const Look l = lookFor(blue, n);
  return {palette(blue).shirt, l.skin, l.hair};
}

void makeCharacters(Output& out) {
  for (int sideIdx = 0; sideIdx < 2; ++sideIdx) {
    bool blue = sideIdx == 0;
    SidePalette side = palette(blue);
    int count = blue ? 12 : 8;
    std::string prefix = std::string("characters/") + (blue ? "blue_" : "orange_");
    for (int n = 0; n < count; ++n) {
      Look l = lookFor(blue, n);
      std::string p = prefix + std::to_string(n);
      out.png(p + "_body.png", makeBody(side, l));
      out.png(p + "_leg.png", makeLeg(side, l));
      out.png(p + "_boot.png", makeBoot(side, l));
      out.png(p + "_arm.png", makeArm(side, l));
      out.png(p + "_hand.png", makeHand(l));
    }
  }
}

// A whole seated figure on a 400x400 canvas (hip at (150, 300), hand at about (261, 216)), built from
// the same parts; used by the icon.
Image seatedFigure(bool blue) {
  SidePalette side = palette(blue);
  Look l = lookFor(blue, 0);
  Image body = makeBody(side, l), leg = makeLeg(side, l), boot = makeBoot(side, l), arm = makeArm(side, l),
        hand = makeHand(l);
  // Compose on a 400x400 canvas at full resolution, then scale down.
  Image canvas(400, 400);
  // Seated pose: body upright, thigh forward (rotated), shin down, arm reaching forward.
  auto placeRotated = [&](const Image& part, Vec pivotInPart, Vec at, float angle) {
    float ca = std::cos(angle), sa = std::sin(angle);
    canvas.apply({0, 0, 400, 400}, [&](Vec p, Color c) {
      Vec d = p - at;
      Vec q{pivotInPart.x + d.x * ca + d.y * sa, pivotInPart.y - d.x * sa + d.y * ca};
      int ix = int(std::floor(q.x)), iy = int(std::floor(q.y));
      if (ix < 0 || iy < 0 || ix >= part.width() || iy >= part.height()) return c;
      Color s = part.at(ix, iy);
      if (s.a <= 0) return c;
      float a = s.a + c.a * (1 - s.a);
      float kd = c.a * (1 - s.a);
      return Color{(s.r * s.a + c.r * kd) / a, (s.g * s.a + c.g * kd) / a, (s.b * s.a + c.b * kd) / a, a};
    });
  };
  Vec hip{150, 300};
  Vec knee = hip + Vec{120 * std::cos(0.05f), 120 * std::sin(0.05f)};
  placeRotated(leg, {40, 40}, hip, -kPi / 2 + 0.05f);
  placeRotated(boot, {50, 36}, knee, 0.0f);
  placeRotated(body, {80, 288}, hip, 0.0f);
  Vec shoulder = hip + Vec{4, -138};
  placeRotated(arm, {30, 30}, shoulder, -1.1f);
  Vec wrist = shoulder + Vec{120 * std::sin(1.1f), 120 * std::cos(1.1f)};
  placeRotated(hand, {32, 32}, wrist, 0.0f);
  return canvas;
}

}  // namespace ag
