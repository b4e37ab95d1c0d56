// Pictures for the 3D match. Characters: a kit for box faces laid out 3 x 2 (front, back, right
// on top; left, top, bottom below), 192 x 128, one per character, and a head in the same layout.
// Arenas: a floor that tiles and a wall for each arena, 128 x 128.
#include "assetgen.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>

namespace ag {

namespace {

constexpr int kCell = 128;

struct Kit {
  std::uint32_t shirt, trim, skin, hair;
};

// Eight looks that tell apart at a glance; the trim keeps each box's edges readable.
const Kit kKits[8] = {
    {0xe2463c, 0xffffff, 0xf7d2b4, 0x4a2f1f}, {0x3fbf6a, 0x1d1b26, 0xe6b087, 0x1c1b22},
    {0x7c5cff, 0xffd23f, 0x9b6442, 0x1c1b22}, {0xffd23f, 0x2b2b33, 0xfbe3cf, 0xc0502a},
    {0x28b5c8, 0xffffff, 0xc68757, 0xeac45c}, {0xff5fa2, 0xffffff, 0x6f452c, 0x1c1b22},
    {0x8a5a3a, 0xf2ead8, 0xf7d2b4, 0x9aa0aa}, {0x2b2b33, 0xf28a1e, 0xe6b087, 0x7a4a27},
};

Box cell(int index) {
  const float x = float(index % 3) * kCell, y = float(index / 3) * kCell;
  return {x, y, x + kCell, y + kCell};
}

void fillCell(Image& img, int index, Color c) {
  const Box b = cell(index);
  img.fill(rect(b.x0, b.y0, kCell, kCell), c);
}

// A darker band just inside the cell's edge, so box edges read in flat light.
void edge(Image& img, int index, Color c) {
  const Box b = cell(index);
  img.outline(rect(b.x0, b.y0, kCell, kCell), 6.0f, c);
}

Image kitPicture(const Kit& k, int number) {
  Image img(3 * kCell, 2 * kCell);
  const Color shirt = rgb(k.shirt), trim = rgb(k.trim), dark = darken(shirt, 0.35f);
  for (int face = 0; face < 6; ++face)
    fillCell(img, face, face == 5 ? dark : face == 4 ? lighten(shirt, 0.15f) : shirt);
  // Front and back: two bands across and a badge; the back's badge is the number's dots.
  for (int face : {0, 1}) {
    const Box b = cell(face);
    img.fill(rect(b.x0, b.y0 + 22, kCell, 12), trim);
    img.fill(rect(b.x0, b.y0 + 94, kCell, 12), trim);
    img.fill(circle({b.x0 + 64, b.y0 + 64}, face == 0 ? 20.0f : 14.0f), trim);
    img.fill(circle({b.x0 + 64, b.y0 + 64}, face == 0 ? 12.0f : 6.0f), dark);
  }
  if (number > 0) {
    const Box b = cell(1);
    for (int i = 0; i < number && i < 8; ++i)
      img.fill(circle({b.x0 + 22.0f + 12.0f * float(i), b.y0 + 118.0f}, 4.0f), trim);
  }
  // Sides: a stripe down the middle.
  for (int face : {2, 3}) {
    const Box b = cell(face);
    img.fill(rect(b.x0 + 52, b.y0, 24, kCell), trim);
  }
  const Box top = cell(4);
  img.stroke(circle({top.x0 + 64, top.y0 + 64}, 34.0f), 10.0f, trim);
  for (int face = 0; face < 6; ++face) edge(img, face, darken(shirt, 0.5f));
  return img;
}

Image headPicture(const Kit& k) {
  Image img(3 * kCell, 2 * kCell);
  const Color skin = rgb(k.skin), hair = rgb(k.hair), ink = rgb(0x1d1b26);
  for (int face = 0; face < 6; ++face) fillCell(img, face, face == 1 || face == 4 ? hair : skin);
  // Front: a fringe, two eyes and a grin.
  const Box f = cell(0);
  img.fill(rect(f.x0, f.y0, kCell, 30), hair);
  for (float x : {40.0f, 88.0f}) {
    img.fill(ellipse({f.x0 + x, f.y0 + 62}, 11.0f, 14.0f), rgb(0xffffff));
    img.fill(circle({f.x0 + x + 2, f.y0 + 64}, 6.0f), ink);
  }
  img.fill(intersect(circle({f.x0 + 64, f.y0 + 84}, 24.0f), rect(f.x0 + 30, f.y0 + 90, 68, 30)), ink);
  img.fill(ellipse({f.x0 + 30, f.y0 + 88}, 9.0f, 5.0f), withAlpha(rgb(0xff7a7a), 0.5f));
  img.fill(ellipse({f.x0 + 98, f.y0 + 88}, 9.0f, 5.0f), withAlpha(rgb(0xff7a7a), 0.5f));
  // Sides: hair over the top half, an ear below it.
  for (int face : {2, 3}) {
    const Box b = cell(face);
    img.fill(rect(b.x0, b.y0, kCell, 44), hair);
    img.fill(ellipse({b.x0 + 64, b.y0 + 72}, 12.0f, 16.0f), darken(skin, 0.15f));
  }
  for (int face = 0; face < 6; ++face) edge(img, face, darken(skin, 0.35f));
  return img;
}

// Half the size, each pixel the mean of four: the kits are drawn at 128 pixels a face and kept
// at 64, plenty for a box a hundred pixels tall on screen, and a quarter of the memory in each
// of the shades the 3D view keeps of them.
Image half(const Image& big) {
  Image small(big.width() / 2, big.height() / 2);
  for (int y = 0; y < small.height(); ++y)
    for (int x = 0; x < small.width(); ++x) {
      Color sum{0, 0, 0, 0};
      for (int dy = 0; dy < 2; ++dy)
        for (int dx = 0; dx < 2; ++dx) {
          const Color& c = big.at(2 * x + dx, 2 * y + dy);
          sum = {sum.r + c.r / 4, sum.g + c.g / 4, sum.b + c.b / 4, sum.a + c.a / 4};
        }
      small.at(x, y) = sum;
    }
  return small;
}

struct Surface {
  std::uint32_t floor, floorLine, wallTop, wallBottom, wallStripe;
};

// One per arena, in the arenas' order: hall, night, sunset, ice, neon, park, dojo.
const Surface kSurfaces[7] = {
    {0xe6b273, 0xc98b4c, 0xbfdcf2, 0x8fa7bd, 0xe2463c}, {0x4fae4a, 0x2f8a36, 0x0b1634, 0x2f3b5c, 0xffffff},
    {0xf5dca6, 0xe3bd7e, 0xff7f6a, 0xb5794a, 0x2f9fd8}, {0xf2fbff, 0xcfe9f7, 0xa9dcf7, 0x6f90b2, 0xe2463c},
    {0x2a1c46, 0x28f0ff, 0x1a0a36, 0x3a2464, 0xff3fc8}, {0xda7c48, 0xb85e32, 0x7fcaf7, 0x4f8a5a, 0xffffff},
    {0xdccb8c, 0xc4ae6a, 0xf3dfb8, 0x8a5a3a, 0xc23a32},
};

// Tiles seamlessly: every line sits on the picture's edges or repeats across them.
Image floorPicture(const Surface& s) {
  constexpr int kSize = 128;
  Image img(kSize, kSize, rgb(s.floor));
  const Color line = rgb(s.floorLine);
  for (float y : {0.0f, 64.0f}) img.fill(rect(0, y, kSize, 3), line);
  img.fill(rect(40, 0, 3, 64), line);
  img.fill(rect(100, 64, 3, 64), line);
  img.fill(rect(0, 126, kSize, 2), withAlpha(line, 0.6f));
  return img;
}

Image wallPicture(const Surface& s) {
  constexpr int kSize = 128;
  Image img(kSize, kSize);
  img.fill(rect(0, 0, kSize, kSize), vgradient(0, rgb(s.wallTop), kSize, rgb(s.wallBottom)));
  img.fill(rect(0, 92, kSize, 10), rgb(s.wallStripe));
  img.fill(rect(0, 106, kSize, 4), withAlpha(rgb(s.wallStripe), 0.6f));
  return img;
}

}  // namespace

std::uint32_t packed(Color c) {
  auto byte = [](float v) { return std::uint32_t(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); };
  return byte(c.r) << 16 | byte(c.g) << 8 | byte(c.b);
}

// Character n of a side in its 2D colours: the side's shirt, the character's skin and hair.
Kit sideKit(bool blue, int n) {
  const CharacterColours c = characterColours(blue, n);
  return {packed(c.shirt), 0xffffff, packed(c.skin), packed(c.hair)};
}

void makeTextures3D(Output& out) {
  for (int n = 0; n < 8; ++n) {
    out.png("3d/character_" + std::to_string(n) + ".png", half(kitPicture(kKits[n], n)));
    out.png("3d/character_" + std::to_string(n) + "_head.png", half(headPicture(kKits[n])));
    // The match's two sides: orange on the right, blue on the left, as on the 2D screens.
    for (const bool blue : {false, true}) {
      const std::string name = std::string("3d/character_") + (blue ? "blue_" : "orange_") + std::to_string(n);
      out.png(name + ".png", half(kitPicture(sideKit(blue, n), n)));
      out.png(name + "_head.png", half(headPicture(sideKit(blue, n))));
    }
  }
  for (int a = 0; a < 7; ++a) {
    out.png("3d/arena_" + std::to_string(a) + "_floor.png", floorPicture(kSurfaces[a]));
    out.png("3d/arena_" + std::to_string(a) + "_wall.png", wallPicture(kSurfaces[a]));
  }
}

}  // namespace ag
