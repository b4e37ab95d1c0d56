// Tables: 640x200 side views. A thick top slab across the full width (top ~30%), two legs near the ends.
#include <string>

#include "assetgen.h"

namespace ag {

namespace {

enum class Finish { Wood, Lacquer, Metal, Felt, Marble };

struct TableLook {
  Finish finish;
  Color top, leg, trim;
  Color grain;
  std::uint64_t seed;
};

const TableLook kTables[7] = {
    {Finish::Wood, rgb(0xc98540), rgb(0xa9662c), rgb(0x8a4e1e), rgb(0x8f5322), 11},     // warm wood
    {Finish::Wood, rgb(0x6f4327), rgb(0x5a331c), rgb(0x3e2212), rgb(0x9a6a45), 12},     // walnut
    {Finish::Wood, rgb(0xead09a), rgb(0xd3b27a), rgb(0xb28c55), rgb(0xc8a46a), 13},     // birch
    {Finish::Lacquer, rgb(0xd23b34), rgb(0x2a2a32), rgb(0xf2c94c), rgb(0xffffff), 14},  // red lacquer
    {Finish::Metal, rgb(0x9ea8b4), rgb(0x4b525c), rgb(0xf2c230), rgb(0x7e8894), 15},    // steel bench
    {Finish::Felt, rgb(0x2f9a57), rgb(0x7a4a28), rgb(0x8b5a30), rgb(0x247a44), 16},     // card table
    {Finish::Marble, rgb(0xeeeef2), rgb(0xd4a93c), rgb(0xc29a36), rgb(0xb8bcc8), 17},   // marble & gold
};

Style tableStyle(Color c, float shift = 10) {
  Style s = style(c, 4.5f);
  s.shadowShift = shift;
  s.shadow = 0.3f;
  s.highlightShift = 6;
  s.highlightInset = 2;
  s.highlight = 0.5f;
  s.highlightSoft = 3;
  return s;
}

void woodGrain(Image& d, const TableLook& t, Box area, Rng& rng) {
  for (int i = 0; i < 9; ++i) {
    float y = area.y0 + 6 + float(i) * (area.y1 - area.y0 - 8) / 9.0f + rng.range(-2, 2);
    float amp = rng.range(1.0f, 3.5f), freq = rng.range(0.008f, 0.02f), ph = rng.range(0, 6.28f);
    std::vector<Vec> pts;
    for (float x = area.x0 - 10; x <= area.x1 + 10; x += 12) pts.push_back({x, y + amp * std::sin(x * freq + ph)});
    d.fill(polyline(pts, rng.range(0.9f, 1.7f)), withAlpha(t.grain, rng.range(0.35f, 0.7f)));
  }
  for (int k = 0; k < 3; ++k) {
    Vec c{rng.range(area.x0 + 60, area.x1 - 60), rng.range(area.y0 + 14, area.y1 - 12)};
    float rx = rng.range(9, 16), ry = rng.range(3.5f, 6);
    d.stroke(ellipse(c, rx, ry), 2.0f, withAlpha(t.grain, 0.75f));
    d.stroke(ellipse(c, rx * 0.5f, ry * 0.45f), 1.6f, withAlpha(t.grain, 0.75f));
  }
}

Image makeTable(const TableLook& t) {
  Image img(640, 200);
  Rng rng(t.seed);
  const float topH = 60;

  // Legs first (behind the slab), tapered, with a darker foot.
  for (int side = 0; side < 2; ++side) {
    float cx = side == 0 ? 78.0f : 562.0f;
    Shape leg = offset(polygon({{cx - 24, topH - 10}, {cx + 24, topH - 10}, {cx + 17, 190}, {cx - 17, 190}}), 4);
    Color lc = t.leg;
    img.part(leg, tableStyle(lc, 8), [&](Image& d) {
      if (t.finish == Finish::Wood || t.finish == Finish::Felt)
        for (int i = 0; i < 3; ++i)
          d.fill(capsule({cx - 8 + float(i) * 8, topH + 10}, {cx - 6 + float(i) * 6, 180}, 1.1f),
                 withAlpha(darken(lc, 0.45f), 0.45f));
      if (t.finish == Finish::Metal) d.fill(rect(cx - 30, 120, 60, 8), withAlpha(darken(lc, 0.4f), 0.8f));
      d.fill(rect(cx - 40, 176, 80, 30), t.finish == Finish::Marble ? darken(lc, 0.25f) : darken(lc, 0.35f));
    });
  }
  // Apron: a rail under the slab between the legs.
  if (t.finish != Finish::Marble)
    img.part(roundRect(92, topH - 8, 456, 26, 6), tableStyle(darken(t.leg, 0.1f), 6), [&](Image& d) {
      if (t.finish == Finish::Lacquer) d.fill(rect(0, topH + 6, 640, 3), t.trim);
    });

  // The slab.
  Shape slab = roundRect(1.5f, 1.5f, 637, topH, 11);
  Style ss = tableStyle(t.top, 10);
  img.part(slab, ss, [&](Image& d) {
    switch (t.finish) {
      case Finish::Wood: woodGrain(d, t, {0, 2, 640, topH}, rng); break;
      case Finish::Lacquer:
        d.fill(rect(0, 8, 640, 4), withAlpha(t.grain, 0.5f));
        d.fill(rect(0, topH - 14, 640, 6), t.trim);
        for (int i = 0; i < 5; ++i) d.part(circle({120 + float(i) * 100, 30}, 6), tableStyle(t.trim, 3));
        break;
      case Finish::Metal: {
        d.fill(rect(0, 0, 640, 16), lighten(t.top, 0.25f));
        // Hazard stripes along the lower edge.
        d.fill(rect(0, topH - 16, 640, 16), t.trim);
        for (int i = -2; i < 40; ++i) {
          float x = float(i) * 24;
          d.fill(polygon({{x, topH}, {x + 12, topH}, {x + 28, topH - 16}, {x + 16, topH - 16}}), rgb(0x2a2a30));
        }
        for (int i = 0; i < 8; ++i) {
          Vec c{30 + float(i) * 82.9f, 28};
          d.part(circle(c, 4.5f), tableStyle(lighten(t.top, 0.3f), 2));
        }
        break;
      }
      case Finish::Felt:
        d.fill(rect(0, 0, 640, 20), t.top);
        d.fill(rect(0, 20, 640, topH), t.trim);
        woodGrain(d, TableLook{Finish::Wood, t.trim, t.trim, t.trim, darken(t.trim, 0.4f), t.seed}, {0, 22, 640, topH},
                  rng);
        d.fill(rect(0, 18, 640, 4), darken(t.top, 0.5f));
        for (int i = 0; i < 6; ++i) {
          float x = 60 + float(i) * 104;
          d.part(polygon({{x, 32}, {x + 8, 40}, {x, 48}, {x - 8, 40}}), tableStyle(rgb(0xf2e6c8), 2));
        }
        break;
      case Finish::Marble:
        for (int i = 0; i < 7; ++i) {
          std::vector<Vec> pts;
          float y = rng.range(6, topH - 6), x = rng.range(-40, 560);
          for (int k = 0; k < 8; ++k) {
            pts.push_back({x, y});
            x += rng.range(14, 30);
            y += rng.range(-7, 7);
            y = std::fmin(std::fmax(y, 4.0f), topH - 4);
          }
          d.fill(polyline(pts, rng.range(0.7f, 1.6f)), withAlpha(t.grain, 0.8f));
        }
        d.fill(rect(0, topH - 12, 640, 5), t.trim);
        break;
    }
  });
  // A bright top edge: the table surface catching the light.
  img.fill(roundRect(12, 5, 616, 4, 2), withAlpha(rgb(0xffffff), 0.35f));
  return img;
}

}  // namespace

void makeTables(Output& out) {
  for (int n = 0; n < 7; ++n) out.png("tables/table_" + std::to_string(n) + ".png", makeTable(kTables[n]));
}

}  // namespace ag
