#include "scenes/cross_promotion_panel.h"

#include "engine/object.h"
#include "engine/ui.h"
#include "scenes/ui_kit.h"
#include "services/custom_ads.h"

#include <string>

namespace {

constexpr eng::Vec2 kPanelCentre{1214.0f, 360.0f};  // canvas pixels
constexpr eng::Vec2 kPanelSize{120.0f, 690.0f};
constexpr float kTileSize = 96.0f;
constexpr float kTileStep = 102.0f;
constexpr float kFirstTileY = -242.0f;  // from the panel's centre
constexpr float kHeaderY = -318.0f;

}  // namespace

eng::GameObject& buildCrossPromotionPanel(eng::GameObject& canvas) {
  eng::GameObject& panel =
      ui_kit::image(canvas, "customadpanel", kPanelCentre, kPanelSize, "", eng::Color::rgb(ui_kit::kNightBlue, 170));
  ui_kit::label(panel, "MoreGames", "MORE\nGAMES", {0.0f, kHeaderY}, {kPanelSize.x, 44.0f}, 16);
  CustomAds& ads = panel.add<CustomAds>();
  for (std::size_t k = 0; k < CustomAds::kTiles; ++k) {
    // Names are read as app indices before the first fill: negative ones are none.
    eng::GameObject& tile =
        ui_kit::image(panel, std::to_string(-1 - static_cast<int>(k)),
                      {0.0f, kFirstTileY + kTileStep * static_cast<float>(k)}, {kTileSize, kTileSize}, "");
    tile.add<eng::UiButton>();
    ui_kit::label(tile, CustomAds::kTileName, "", {0.0f, kTileSize / 2.0f - 9.0f}, {kTileSize, 18.0f}, 13)
        .outlineThickness = 2;
    ads.Ad_Holder[k] = &tile;
  }
  return panel;
}
