// Arenas: 1280x720 backdrops. A sky or wall gradient with some scenery, empty stands, a barrier with
// boards, and the floor band in the bottom 22% (y >= 562) with lines. The seeded crowd in the stands
// is a layer of its own (calm and cheering) so the game can animate it over the backdrop.
#include <algorithm>
#include <array>
#include <optional>
#include <string>
#include <vector>

#include "assetgen.h"

namespace ag {

namespace {

constexpr int kW = 1280, kH = 720;
constexpr float kFloorY = 562.0f;  // 78% of 720

enum class Scenery { Hall, Night, Sunset, Ice, Neon, Park, Dojo };
enum class FloorKind { Wood, Grass, Sand, Ice, Neon, Clay, Tatami };

struct ArenaLook {
  Scenery scenery;
  FloorKind floor;
  Color skyTop, skyBottom;
  Color stand, standDark;
  Color floorTop, floorBottom, floorLine, floorLine2;
  Color haze;  // what the back rows fade towards
  std::vector<std::uint32_t> boards;
  std::uint64_t seed;
};

std::vector<ArenaLook> looks() {
  // One arena a row, in the order of the fields above.
  // clang-format off
  return {
      {Scenery::Hall, FloorKind::Wood, rgb(0xbfdcf2), rgb(0xeef6fb), rgb(0x8fa7bd), rgb(0x7690a8),
       rgb(0xe6b273), rgb(0xc98b4c), rgb(0xffffff), rgb(0xe2463c), rgb(0xcfe2f0),
       {0x2f7de1, 0xf28a1e, 0x3fbf8a, 0xffd23f}, 101},
      {Scenery::Night, FloorKind::Grass, rgb(0x0b1634), rgb(0x2c4b80), rgb(0x2f3b5c), rgb(0x263050),
       rgb(0x4fae4a), rgb(0x2f8a36), rgb(0xffffff), rgb(0xffffff), rgb(0x2c4b80),
       {0x2f7de1, 0xf28a1e, 0xe23b6b, 0x7c5cff}, 102},
      {Scenery::Sunset, FloorKind::Sand, rgb(0xff7f6a), rgb(0xffd68c), rgb(0xb5794a), rgb(0x9a6238),
       rgb(0xf5dca6), rgb(0xe3bd7e), rgb(0xffffff), rgb(0x2f9fd8), rgb(0xffc08a),
       {0x2fb0d8, 0xf28a1e, 0xff5f7a, 0xffe15a}, 103},
      {Scenery::Ice, FloorKind::Ice, rgb(0xa9dcf7), rgb(0xe9f8ff), rgb(0x6f90b2), rgb(0x5d7ea0),
       rgb(0xf2fbff), rgb(0xcfe9f7), rgb(0xe2463c), rgb(0x2f7de1), rgb(0xd6effa),
       {0x2f7de1, 0xe2463c, 0x9bd8f2, 0xffffff}, 104},
      {Scenery::Neon, FloorKind::Neon, rgb(0x1a0a36), rgb(0x4a1a6e), rgb(0x3a2464), rgb(0x2e1b52),
       rgb(0x2a1c46), rgb(0x160e28), rgb(0x28f0ff), rgb(0xff3fc8), rgb(0x4a1a6e),
       {0xff3fc8, 0x28f0ff, 0xffe15a, 0x7c5cff}, 105},
      {Scenery::Park, FloorKind::Clay, rgb(0x7fcaf7), rgb(0xd9f3ff), rgb(0x4f8a5a), rgb(0x41784c),
       rgb(0xda7c48), rgb(0xb85e32), rgb(0xffffff), rgb(0xffffff), rgb(0xbfe6f5),
       {0x3fbf6a, 0xffd23f, 0x2f7de1, 0xf28a1e}, 106},
      {Scenery::Dojo, FloorKind::Tatami, rgb(0xf3dfb8), rgb(0xfbf0da), rgb(0x8a5a3a), rgb(0x744a2e),
       rgb(0xdccb8c), rgb(0xc4ae6a), rgb(0x5a3e22), rgb(0xc23a32), rgb(0xf0dcb4),
       {0xc23a32, 0x2b2b33, 0xe8b84a, 0xf2ead8}, 107},
  };
  // clang-format on
}

Style crowdStyle(Color c, float w) {
  Style s = style(c, w);
  s.shadowShift = 5;
  s.shadow = 0.25f;
  s.highlight = 0.0f;
  return s;
}

const std::uint32_t kCrowdSkins[] = {0xf7d2b4, 0xe6b087, 0xc68757, 0x9b6442, 0x6f452c, 0xfbe3cf};
const std::uint32_t kCrowdHair[] = {0x2a1d16, 0x1c1b22, 0xd9b24c, 0xa8482a, 0x8a8f99, 0x6b4226};
const std::uint32_t kCrowdShirts[] = {0x2f7de1, 0x2f7de1, 0xf28a1e, 0xf28a1e, 0xffffff, 0xe23b3b,
                                      0x3fbf6a, 0xffd23f, 0x7c5cff, 0x2b2b33, 0x5fc4e8, 0xff7fb0};

// One fan in the stands. Everything random about a fan is rolled before anything is drawn, so the
// calm and the cheering crowd layers show the same people in the same seats.
struct Fan {
  Vec seat;
  float s = 1, w = 0, headR = 0, bodyH = 0, outlineW = 0;
  Vec head;
  Color shirt, skin, hair, ink;
  std::optional<Color> scarf;
  int hairKind = 0;
  float look = 0;
  std::array<std::optional<Vec>, 2> hands;       // raised hands (left, right) while calm
  std::array<std::optional<Vec>, 2> cheerHands;  // the same while the crowd cheers
};

Vec shoulderOf(const Fan& f, int side) {
  float sx = side == 0 ? -1.0f : 1.0f;
  return {f.seat.x + sx * f.w * 0.36f, f.seat.y - f.bodyH * 0.8f};
}

Vec raisedHand(const Fan& f, int side, Rng& rng) {
  float sx = side == 0 ? -1.0f : 1.0f;
  Vec sh = shoulderOf(f, side);
  return {sh.x + sx * f.w * rng.range(0.15f, 0.45f), sh.y - f.bodyH * rng.range(1.0f, 1.35f)};
}

// `rng` is the arena's own stream and is read in the order the arena has always used (the barrier
// and the floor come from the same stream); the cheering arms come from `cheerRng` alone.
// The crowd stays back behind the players: greyer and darker than the characters, then hazed.
Color setBack(Color c) {
  const float grey = 0.3f * c.r + 0.59f * c.g + 0.11f * c.b;
  return darken(mix(c, Color{grey, grey, grey, c.a}, 0.55f), 0.3f);
}

Fan rollFan(Vec seat, float s, Rng& rng, Rng& cheerRng, Color haze, float hazeAmt) {
  auto fog = [&](Color c) { return mix(setBack(c), haze, hazeAmt); };
  Fan f;
  f.seat = seat;
  f.s = s;
  f.shirt = fog(rgb(kCrowdShirts[rng.below(12)]));
  f.skin = fog(rgb(kCrowdSkins[rng.below(6)]));
  f.hair = fog(rgb(kCrowdHair[rng.below(6)]));
  f.ink = fog(rgb(0x1d1b26));
  f.w = 36 * s * rng.range(0.9f, 1.12f);
  f.headR = 13 * s * rng.range(0.92f, 1.08f);
  f.bodyH = 36 * s;
  f.outlineW = std::max(1.5f, 2.6f * s);
  f.head = {seat.x + rng.range(-2, 2) * s, seat.y - f.bodyH - f.headR * 0.55f};
  int pose = rng.below(10);  // 0: arms up, 1: one arm, else sitting still
  if (pose <= 1) {
    for (int side = 0; side < (pose == 1 ? 1 : 2); ++side) f.hands[std::size_t(side)] = raisedHand(f, side, rng);
  }
  if (rng.below(5) == 0) f.scarf = fog(rng.below(2) ? rgb(0x2f7de1) : rgb(0xf28a1e));  // a side colour
  f.hairKind = rng.below(4);
  if (s > 0.6f) f.look = rng.range(-3, 3) * s;

  // Cheering: whoever had an arm up raises both, and most of the others join in.
  int mood = cheerRng.below(20);  // < 17: both arms, < 19: one arm, else stays seated
  Vec extra[2] = {raisedHand(f, 0, cheerRng), raisedHand(f, 1, cheerRng)};
  int oneSide = cheerRng.below(2);
  f.cheerHands = f.hands;
  for (int side = 0; side < 2; ++side) {
    bool up = pose <= 1 || mood < 17 || (mood < 19 && side == oneSide);
    if (up && !f.cheerHands[std::size_t(side)]) f.cheerHands[std::size_t(side)] = extra[side];
  }
  return f;
}

void drawFan(Image& img, const Fan& f, const std::array<std::optional<Vec>, 2>& hands) {
  const float s = f.s, ow = f.outlineW;
  for (int side = 0; side < 2; ++side) {
    if (!hands[std::size_t(side)]) continue;
    Vec hand = *hands[std::size_t(side)];
    img.part(capsule(shoulderOf(f, side), hand, 5.5f * s), crowdStyle(f.shirt, ow));
    img.part(circle(hand, 6 * s), crowdStyle(f.skin, ow));
  }
  img.part(roundRect(f.seat.x - f.w * 0.5f, f.seat.y - f.bodyH, f.w, f.bodyH + 10 * s, 14 * s),
           crowdStyle(f.shirt, ow));
  if (f.scarf)
    img.fill(roundRect(f.seat.x - f.w * 0.38f, f.seat.y - f.bodyH - 2 * s, f.w * 0.76f, 9 * s, 4 * s), *f.scarf);
  img.part(circle(f.head, f.headR), crowdStyle(f.skin, ow));
  if (f.hairKind < 3) {
    Vec head = f.head;
    Shape h = intersect(circle(head, f.headR + 1.5f * s), rect(head.x - 40, head.y - 40, 80, 40 - f.headR * 0.25f));
    if (f.hairKind == 1) h = unite(h, circle({head.x, head.y - f.headR * 0.9f}, f.headR * 0.55f));
    img.part(h, crowdStyle(f.hair, ow));
  }
  // Two dot eyes facing the pitch.
  if (s > 0.6f) {
    img.fill(circle({f.head.x - 4 * s + f.look, f.head.y + 1 * s}, 1.7f * s), f.ink);
    img.fill(circle({f.head.x + 4 * s + f.look, f.head.y + 1 * s}, 1.7f * s), f.ink);
  }
}

void drawScenery(Image& img, const ArenaLook& a, Rng& rng) {
  switch (a.scenery) {
    case Scenery::Hall: {
      // Roof trusses and a row of ceiling lamps.
      Color beam = rgb(0x9fb6c9);
      img.fill(rect(0, 0, kW, 22), beam);
      for (int i = 0; i < 9; ++i) {
        float x = 40 + float(i) * 150;
        img.fill(polyline({{x, 22}, {x + 75, 90}, {x + 150, 22}}, 3), withAlpha(beam, 0.9f));
      }
      img.fill(rect(0, 88, kW, 6), beam);
      for (int i = 0; i < 8; ++i) {
        float x = 100 + float(i) * 154;
        img.fill(ellipse({x, 140}, 90, 50), withAlpha(rgb(0xffffff), 0.35f), 40);
        img.part(roundRect(x - 34, 94, 68, 16, 6), crowdStyle(rgb(0xdfe8ef), 2.5f));
        img.fill(roundRect(x - 28, 106, 56, 6, 3), rgb(0xfffbe0));
      }
      // Big windows high on the wall.
      for (int i = 0; i < 6; ++i) {
        float x = 40 + float(i) * 210;
        img.part(roundRect(x, 150, 170, 60, 8), crowdStyle(rgb(0xd8efff), 3), [&](Image& d) {
          d.fill(rect(x + 84, 150, 3, 60), rgb(0xb5cadb));
          d.fill(polygon({{x + 20, 210}, {x + 60, 150}, {x + 80, 150}, {x + 40, 210}}), withAlpha(rgb(0xffffff), 0.5f));
        });
      }
      break;
    }
    case Scenery::Night: {
      for (int i = 0; i < 90; ++i) {
        Vec p{rng.range(0, kW), rng.range(0, 200)};
        img.fill(circle(p, rng.range(0.8f, 2.0f)), withAlpha(rgb(0xffffff), rng.range(0.4f, 0.95f)));
      }
      img.fill(circle({1040, 80}, 34), rgb(0xf5f1d6));
      img.fill(circle({1054, 72}, 30), a.skyTop);
      for (float x : {120.0f, 1160.0f}) {
        img.fill(rect(x - 5, 60, 10, 200), rgb(0x1a2238));
        img.fill(ellipse({x, 70}, 170, 110), withAlpha(rgb(0xfff6c8), 0.22f), 70);
        img.part(roundRect(x - 60, 40, 120, 50, 8), crowdStyle(rgb(0x2a3248), 3), [&](Image& d) {
          for (int r = 0; r < 2; ++r)
            for (int c = 0; c < 4; ++c) d.fill(circle({x - 42 + float(c) * 28, 54 + float(r) * 22}, 9), rgb(0xfffbe6));
        });
      }
      break;
    }
    case Scenery::Sunset: {
      img.fill(circle({900, 180}, 90), withAlpha(rgb(0xfff1b0), 0.5f), 30);
      img.fill(circle({900, 180}, 64), rgb(0xfff0a8));
      img.fill(rect(0, 196, kW, 60), rgb(0x3f9fd0));
      for (int i = 0; i < 14; ++i) {
        float x = rng.range(0, kW), y = rng.range(204, 250);
        img.fill(capsule({x, y}, {x + rng.range(20, 60), y}, 1.6f), withAlpha(rgb(0xffffff), 0.6f));
      }
      for (int i = 0; i < 5; ++i) {
        float x = rng.range(0, kW), y = rng.range(40, 140), s = rng.range(0.8f, 1.4f);
        Shape cloud = unite({ellipse({x, y}, 60 * s, 16 * s), circle({x - 20 * s, y - 10 * s}, 20 * s),
                             circle({x + 16 * s, y - 14 * s}, 24 * s)});
        img.fill(cloud, withAlpha(rgb(0xfff3e6), 0.8f));
      }
      break;
    }
    case Scenery::Ice: {
      img.fill(rect(0, 0, kW, 30), rgb(0x8fb7d6));
      for (int i = 0; i < 14; ++i) {
        float x = 50 + float(i) * 90;
        Shape flake = unite({capsule({x - 12, 90}, {x + 12, 90}, 2), capsule({x - 6, 80}, {x + 6, 100}, 2),
                             capsule({x + 6, 80}, {x - 6, 100}, 2)});
        img.fill(flake, withAlpha(rgb(0xffffff), 0.8f));
      }
      for (int i = 0; i < 7; ++i) {
        float x = 30 + float(i) * 190;
        img.part(roundRect(x, 130, 150, 70, 10), crowdStyle(rgb(0x2f7de1), 3),
                 [&](Image& d) { d.fill(rect(x, 160, 150, 10), rgb(0xffffff)); });
      }
      break;
    }
    case Scenery::Neon: {
      for (int i = 0; i < 5; ++i) {
        float y = 40 + float(i) * 36;
        Color c = i % 2 ? rgb(0xff3fc8) : rgb(0x28f0ff);
        img.fill(rect(0, y - 4, kW, 8), withAlpha(c, 0.25f), 8);
        img.fill(rect(0, y - 1.5f, kW, 3), c);
      }
      for (int i = 0; i < 6; ++i) {
        float x = 110 + float(i) * 212;
        Shape sh = i % 3 == 0 ? star({x, 110}, 26, 11, 5)
                              : (i % 3 == 1 ? circle({x, 110}, 22) : roundRect(x - 22, 88, 44, 44, 8));
        Color c = i % 2 ? rgb(0xffe15a) : rgb(0x7c5cff);
        img.fill(offset(sh, 10), withAlpha(c, 0.3f), 10);
        img.stroke(sh, 4, c);
      }
      break;
    }
    case Scenery::Park: {
      for (int i = 0; i < 4; ++i) {
        float x = rng.range(0, kW), y = rng.range(40, 120), s = rng.range(0.8f, 1.3f);
        Shape cloud = unite({ellipse({x, y}, 64 * s, 18 * s), circle({x - 22 * s, y - 10 * s}, 22 * s),
                             circle({x + 18 * s, y - 16 * s}, 26 * s)});
        img.fill(cloud, withAlpha(rgb(0xffffff), 0.9f));
      }
      img.fill(ellipse({300, 300}, 520, 150), rgb(0x8fcf7a));
      img.fill(ellipse({1000, 320}, 560, 170), rgb(0x7cc06a));
      for (int i = 0; i < 11; ++i) {
        float x = 40 + float(i) * 120 + rng.range(-20, 20), y = 200 + rng.range(-10, 20);
        img.fill(rect(x - 5, y, 10, 40), rgb(0x7a4a28));
        img.part(unite(circle({x, y - 10}, 30), circle({x - 16, y + 4}, 20)), crowdStyle(rgb(0x3f9a4a), 3));
      }
      break;
    }
    case Scenery::Dojo: {
      Color red = rgb(0xb0332c);
      img.fill(rect(0, 0, kW, 26), red);
      img.fill(rect(0, 26, kW, 8), rgb(0x5a2a1e));
      for (int i = 0; i < 8; ++i) img.fill(rect(20 + float(i) * 180, 0, 18, 240), withAlpha(rgb(0x7a4030), 0.9f));
      for (int i = 0; i < 7; ++i) {
        float x = 110 + float(i) * 180;
        img.fill(capsule({x, 34}, {x, 60}, 1.5f), rgb(0x3a2418));
        img.fill(ellipse({x, 96}, 60, 50), withAlpha(rgb(0xffd27a), 0.3f), 30);
        img.part(ellipse({x, 96}, 26, 34), crowdStyle(rgb(0xe2463c), 3), [&](Image& d) {
          for (int k = -2; k <= 2; ++k) d.fill(rect(x - 30, 96 + float(k) * 12, 60, 2), withAlpha(rgb(0x8a2020), 0.6f));
        });
        img.fill(rect(x - 12, 60, 24, 6), rgb(0x3a2418));
        img.fill(rect(x - 12, 128, 24, 6), rgb(0x3a2418));
      }
      break;
    }
  }
}

void drawFloor(Image& img, const ArenaLook& a, Rng& rng) {
  const float y0 = kFloorY;
  img.fill(rect(0, y0, kW, kH - y0), vgradient(y0, a.floorTop, kH, a.floorBottom));
  switch (a.floor) {
    case FloorKind::Wood:
      for (int row = 0; row < 6; ++row) {
        float y = y0 + 8 + float(row) * 26;
        img.fill(rect(0, y, kW, 1.6f), withAlpha(darken(a.floorTop, 0.45f), 0.5f));
        float x = rng.range(0, 200);
        while (x < kW) {
          img.fill(rect(x, y, 1.6f, 26), withAlpha(darken(a.floorTop, 0.45f), 0.45f));
          x += rng.range(160, 320);
        }
      }
      break;
    case FloorKind::Grass:
      for (int i = 0; i < 10; ++i)
        if (i % 2) img.fill(rect(float(i) * 128, y0, 128, kH - y0), withAlpha(darken(a.floorTop, 0.3f), 0.35f));
      break;
    case FloorKind::Sand:
      for (int i = 0; i < 400; ++i)
        img.fill(circle({rng.range(0, kW), rng.range(y0 + 4, kH)}, rng.range(0.8f, 2.0f)),
                 withAlpha(darken(a.floorTop, 0.35f), 0.5f));
      break;
    case FloorKind::Ice:
      for (int i = 0; i < 30; ++i) {
        float x = rng.range(0, kW), y = rng.range(y0 + 10, kH - 6);
        img.fill(capsule({x, y}, {x + rng.range(30, 120), y + rng.range(-6, 6)}, 0.8f), withAlpha(rgb(0xffffff), 0.9f));
      }
      break;
    case FloorKind::Neon:
      for (int i = 0; i <= 16; ++i) {
        float x = float(i) * 80;
        img.fill(polyline({{640 + (x - 640) * 0.55f, y0}, {640 + (x - 640) * 1.6f, kH}}, 1.2f),
                 withAlpha(a.floorLine2, 0.5f));
      }
      for (int i = 1; i < 5; ++i) {
        float y = y0 + float(i * i) * 9.5f;
        img.fill(rect(0, y, kW, 1.8f), withAlpha(a.floorLine, 0.55f));
      }
      break;
    case FloorKind::Clay:
      for (int i = 0; i < 250; ++i)
        img.fill(circle({rng.range(0, kW), rng.range(y0 + 4, kH)}, rng.range(0.8f, 1.8f)),
                 withAlpha(darken(a.floorTop, 0.3f), 0.4f));
      break;
    case FloorKind::Tatami:
      for (int i = 0; i < 8; ++i) {
        float x = float(i) * 180 - 40;
        img.fill(rect(x, y0, 4, kH - y0), a.floorLine);
      }
      img.fill(rect(0, y0 + 78, kW, 4), a.floorLine);
      break;
  }
  // Court lines: a long line across and a centre mark.
  if (a.floor != FloorKind::Neon) {
    img.fill(rect(0, y0 + 34, kW, 5), withAlpha(a.floorLine, 0.9f));
    img.fill(rect(637, y0 + 34, 6, kH - y0 - 34), withAlpha(a.floorLine, 0.9f));
    img.stroke(ellipse({640, y0 + 100}, 130, 34), 5, withAlpha(a.floorLine2, 0.85f));
  } else {
    img.fill(rect(0, y0 + 34, kW, 3), a.floorLine);
    img.stroke(ellipse({640, y0 + 100}, 130, 34), 3, a.floorLine2);
  }
  // The floor meets the barrier: a dark seam with a soft shadow.
  img.fill(rect(0, y0 - 4, kW, 16), withAlpha(rgb(0x000000), 0.25f), 8);
  img.fill(rect(0, y0, kW, 2), withAlpha(darken(a.floorBottom, 0.6f), 0.8f));
}

// The backdrop without its fans, and the fans alone on transparent layers (calm and cheering):
// backdrop + calm layer is the full arena picture.
struct ArenaPictures {
  Image backdrop{kW, kH}, crowd{kW, kH}, cheer{kW, kH};
};

ArenaPictures makeArena(const ArenaLook& a) {
  ArenaPictures out;
  Image& img = out.backdrop;
  Rng rng(a.seed);
  Rng cheerRng(a.seed * 1009 + 17);
  img.fill(rect(0, 0, kW, kH), vgradient(0, a.skyTop, 300, a.skyBottom));
  drawScenery(img, a, rng);

  // Stands: five rows stepping down towards the pitch, back to front.
  const int rows = 5;
  for (int r = 0; r < rows; ++r) {
    float s = 0.68f + 0.09f * float(r);
    float top = 236 + float(r) * 56;
    float hazeAmt = 0.3f + 0.3f * float(rows - 1 - r) / float(rows - 1);
    Color band = mix(r % 2 ? a.stand : a.standDark, a.haze, hazeAmt * 0.6f);
    img.fill(rect(0, top, kW, kH - top), band);
    img.fill(rect(0, top, kW, 5), mix(lighten(band, 0.25f), a.haze, hazeAmt * 0.5f));
    float spacing = 44 * s;
    float x = -10 + (r % 2 ? spacing * 0.5f : 0) + rng.range(0, 8);
    while (x < kW + 30) {
      if (rng.below(100) >= 8) {
        // Nothing drawn later reaches a row's fans (the next band and the barrier start below
        // them), so they can live on their own layer and still look painted into the stands.
        Fan f = rollFan({x + rng.range(-3, 3), top + 30 * s}, s, rng, cheerRng, a.haze, hazeAmt);
        drawFan(out.crowd, f, f.hands);
        drawFan(out.cheer, f, f.cheerHands);
      }
      x += spacing * rng.range(0.92f, 1.1f);
    }
  }

  // The barrier with coloured boards.
  const float by = 508;
  img.fill(rect(0, by - 6, kW, 8), rgb(0x2b2b33));
  float x = -rng.range(0, 80);
  int k = 0;
  while (x < kW) {
    float w = rng.range(180, 260);
    Color c = rgb(a.boards[std::size_t(k) % a.boards.size()]);
    float bx = x;
    img.part(roundRect(bx + 2, by, w - 4, kFloorY - by + 2, 6), crowdStyle(c, 3), [&](Image& d) {
      Color ink = (c.r + c.g + c.b > 2.2f) ? rgb(0x2b2b33) : rgb(0xffffff);
      switch (k % 4) {
        case 0:  // chevrons
          for (int i = 0; i < 3; ++i) {
            float cx = bx + w * 0.5f - 30 + float(i) * 30;
            d.fill(polyline({{cx - 8, by + 14}, {cx + 6, by + 28}, {cx - 8, by + 42}}, 4), ink);
          }
          break;
        case 1:  // a ball and a stripe
          d.fill(circle({bx + 36, by + 28}, 14), ink);
          d.fill(roundRect(bx + 60, by + 22, w - 90, 12, 6), withAlpha(ink, 0.85f));
          break;
        case 2:  // two bars
          d.fill(roundRect(bx + 20, by + 14, w - 40, 9, 4), withAlpha(ink, 0.9f));
          d.fill(roundRect(bx + 20, by + 32, (w - 40) * 0.6f, 9, 4), withAlpha(ink, 0.9f));
          break;
        default:  // star
          d.fill(star({bx + w * 0.5f, by + 28}, 17, 7, 5), ink);
          break;
      }
    });
    x += w;
    ++k;
  }
  drawFloor(img, a, rng);
  return out;
}

}  // namespace

void makeArenas(Output& out) {
  const std::vector<ArenaLook> all = looks();
  const int count = int(all.size());
  // Three big pictures per arena, most of whose time goes into PNG compression: make the arenas side
  // by side. Each has its own random streams, so the files are the same whatever the thread order.
  inParallel(count, [&](int n) {
    ArenaPictures pics = makeArena(all[std::size_t(n)]);
    std::string num = std::to_string(n);
    out.png("arenas/arena_" + num + ".png", pics.backdrop);
    out.png("arenas/crowd_" + num + ".png", pics.crowd);
    out.png("arenas/crowd_cheer_" + num + ".png", pics.cheer);
  });
}

}  // namespace ag
