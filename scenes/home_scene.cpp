// "Home": the entry screen. The title, the play buttons, the coin display and the bottom bar
// slide in; panels for a quick match, rating, the shop and the characters open over it.
#include "common/scene_build_order.h"
#include "common/toast.h"
#include "engine/engine.h"
#include "engine/input.h"
#include "engine/scene.h"
#include "engine/ui.h"
#include "menus/home_script.h"
#include "menus/main_panel_script.h"
#include "menus/side_panels.h"
#include "menus/unlocker.h"
#include "profile/achievements.h"
#include "scenes/cross_promotion_panel.h"
#include "scenes/menu_layout.h"
#include "scenes/ui_kit.h"
#include "services/sound_manager.h"
#include "services/sound_switch.h"
#include "services/store_failure_notice.h"

#include <SDL_keycode.h>

#include <string>
#include <vector>

namespace {

using eng::GameObject;
using eng::Vec2;

using ui_kit::kGold;
using ui_kit::placement;

void closesOnBack(eng::UiButton& button) { button.gameObject().add<eng::KeyBinding>(SDLK_ESCAPE); }

// The play buttons; the 3D choice only when this build has the 3D scene.
void buildPlayButtons(GameObject& canvas, HomeScript& home) {
  struct Choice {
    const char* operation;
    const char* caption;
  };
  std::vector<Choice> choices{{"twoDemensionalplatform", "PLAY 2D"}};
  if (eng::SceneRegistry::instance().find("GameScene")) choices.push_back({"threeDemensionalplatform", "PLAY 3D"});
  choices.push_back({"openselectionpanel", "QUICK MATCH"});
  const float gap = 115.0f;
  float y = -gap * static_cast<float>(choices.size() - 1) / 2.0f;
  // The first choice starts just inside the bottom edge: out of reach, it would hand the focus
  // (and a quick Enter) to a promotion tile.
  home.Playbuttons = &placement(canvas, "Playbuttons", {640.0f, 700.0f - y});
  home.buttonsin = &placement(canvas, "buttonsin", {640.0f, 400.0f});
  for (const Choice& c : choices) {
    ui_kit::button(*home.Playbuttons, c.operation, c.caption, {0.0f, y}, home, c.operation, {460.0f, 100.0f});
    y += gap;
  }
  home.Playbuttons->child(0)->get<eng::UiButton>()->focusFirst = true;
}

void buildCoin(GameObject& canvas, HomeScript& home) {
  home.Coin = &placement(canvas, "Coin", {1500.0f, 56.0f});
  home.Coinin = &placement(canvas, "Coinin", {900.0f, 60.0f});
  home.coinsText = &menu_layout::coinDisplay(*home.Coin, "coinsText", {0.0f, 0.0f});
  menu_layout::iconButton(*home.Coin, "OpenShopPanel", "ui/icon_plus.png", {140.0f, 0.0f}, 60.0f, home,
                          "OpenShopPanel");
}

eng::UiButton& bottomButton(GameObject& bar, const std::string& name, const std::string& icon,
                            const std::string& caption, float x, eng::Behaviour& target, const std::string& operation) {
  eng::UiButton& b = menu_layout::iconButton(bar, name, icon, {x, 0.0f}, 104.0f, target, operation);
  ui_kit::label(b.gameObject(), "Caption", caption, {0.0f, 70.0f}, {150.0f, 34.0f}, 24);
  return b;
}

struct BottomTargets {
  SoundSwitch& sound;
  Settings& shop;
  Unlocker& characters;
};

void buildBottomBar(GameObject& canvas, HomeScript& home, const BottomTargets& t) {
  home.bottomUI = &placement(canvas, "bottomUI", {640.0f, 860.0f});
  home.bottomAnimIn = &placement(canvas, "bottomAnimIn", {640.0f, 625.0f});
  GameObject& bar = *home.bottomUI;
  eng::UiButton& sound = bottomButton(bar, "ChangeSound", "", "SOUND", -375.0f, t.sound, "ChangeSound");
  sound.gameObject().get<eng::UiImage>()->tint = eng::Color::rgb(0x000000, 0);
  t.sound.soundImageOn =
      &ui_kit::image(sound.gameObject(), "soundImageOn", {0.0f, 0.0f}, {104.0f, 104.0f}, "ui/icon_sound_on.png");
  t.sound.soundImageOff =
      &ui_kit::image(sound.gameObject(), "soundImageOff", {0.0f, 0.0f}, {104.0f, 104.0f}, "ui/icon_sound_off.png");
  bottomButton(bar, "ShowRateusPanel", "ui/icon_rate.png", "RATE", -225.0f, home, "ShowRateusPanel");
  bottomButton(bar, "likeUs", "ui/icon_like.png", "LIKE", -75.0f, home, "likeUs");
  bottomButton(bar, "watchAd", "ui/icon_video.png", "+100", 75.0f, home, "watchAd");
  bottomButton(bar, "openPanel", "ui/icon_shop.png", "SHOP", 225.0f, t.shop, "openPanel");
  bottomButton(bar, "showPanel", "ui/icon_characters.png", "HEROES", 375.0f, t.characters, "showPanel");
}

GameObject& buildSelectionPanel(GameObject& canvas, HomeScript& home) {
  GameObject& panel = ui_kit::modal(canvas, "selection", {640.0f, 440.0f});
  ui_kit::label(panel, "selectionTitle", "QUICK MATCH", {0.0f, -150.0f}, {560.0f, 70.0f}, 48, kGold);
  ui_kit::button(panel, "PlayOnePlayer", "ONE PLAYER", {0.0f, -50.0f}, home, "PlayOnePlayer", {420.0f, 96.0f})
      .focusFirst = true;
  ui_kit::button(panel, "PlayTwoPlayer", "TWO PLAYERS", {0.0f, 60.0f}, home, "PlayTwoPlayer", {420.0f, 96.0f});
  closesOnBack(ui_kit::button(panel, "closeselectionpanel", "CLOSE", {0.0f, 160.0f}, home, "closeselectionpanel",
                              {240.0f, 76.0f}));
  panel.setActive(false);
  return panel;
}

GameObject& buildRatePanel(GameObject& canvas, HomeScript& home) {
  GameObject& panel = ui_kit::modal(canvas, "RateusPanel", {700.0f, 400.0f});
  ui_kit::label(panel, "rateText", "Enjoying Knot Rumble?\nRate it on the store!", {0.0f, -70.0f}, {620.0f, 140.0f},
                40);
  ui_kit::button(panel, "OKRateNow", "RATE NOW", {-120.0f, 90.0f}, home, "OKRateNow", {260.0f, 90.0f}).focusFirst =
      true;
  closesOnBack(
      ui_kit::button(panel, "HideRateusPanel", "LATER", {120.0f, 90.0f}, home, "HideRateusPanel", {200.0f, 90.0f}));
  panel.setActive(false);
  return panel;
}

GameObject& buildShop(GameObject& canvas, Settings& settings) {
  GameObject& shade = ui_kit::shade(canvas, "ShopPanel");
  menu_layout::ShopPanel shop = menu_layout::shopPanel(shade, "Shop", {0.0f, 0.0f});
  shop.close->bind(settings, "closePanel", eng::ButtonEvent::Click);
  settings.panel = &shade;
  shade.setActive(false);
  return shade;
}

// Characters 2 to 7, each under a lock with its buy button until owned.
Unlocker& buildCharacterPanel(GameObject& canvas, Achievements& achieve) {
  GameObject& panel = ui_kit::modal(canvas, "sPanel", {1180.0f, 520.0f});
  // On the panel, so its checks (and their log lines) run only while it is open.
  auto& unlocker = panel.add<Unlocker>();
  unlocker.achieve = &achieve;
  unlocker.sPanel = &panel;
  ui_kit::label(panel, "sPanelTitle", "HEROES", {0.0f, -210.0f}, {500.0f, 70.0f}, 48, kGold);
  for (int i = Unlocker::kFirstCharacter; i <= 7; ++i) {
    const float x = (static_cast<float>(i) - 4.5f) * 180.0f;
    const std::string n = std::to_string(i);
    GameObject& portrait =
        ui_kit::image(panel, "portrait." + n, {x, -30.0f}, {150.0f, 220.0f}, "characters/orange_" + n + "_body.png");
    portrait.get<eng::UiImage>()->preserveAspect = true;
    portrait.add<ToastKeepsClear>();
    GameObject& lock =
        ui_kit::image(panel, "lockedCHaracters." + n, {x, 20.0f}, {170.0f, 330.0f}, "", eng::Color::rgb(0x000000, 140));
    unlocker.lockedCHaracters.push_back(lock.get<eng::UiImage>());
    ui_kit::image(lock, "lock." + n, {0.0f, -60.0f}, {80.0f, 80.0f}, "ui/lock.png");
    const char* buy = Unlocker::kBuyOperations[i - Unlocker::kFirstCharacter];
    ui_kit::button(lock, buy, std::to_string(Achievements::playerPrice(i)), {0.0f, 110.0f}, unlocker, buy,
                   {160.0f, 64.0f});
  }
  eng::GameObject& close = ui_kit::image(panel, "close.sPanel", {550.0f, -220.0f}, {76.0f, 76.0f}, "ui/close.png");
  auto& b = close.add<eng::UiButton>();
  b.onClick.push_back([&panel] { panel.setActive(false); });
  closesOnBack(b);
  panel.setActive(false);
  return unlocker;
}

GameObject& buildLoadingPanel(GameObject& canvas) {
  GameObject& panel = ui_kit::shade(canvas, "loadingpanel", eng::Color::rgb(ui_kit::kNightBlue, 235));
  eng::UiText& text = ui_kit::label(panel, "loadingText", "Loading", {0.0f, 0.0f}, {600.0f, 90.0f}, 60, kGold);
  text.gameObject().add<loadingTextAnim>();
  return panel;
}

void buildHome(eng::Engine& engine) {
  createSoundService(engine);
  GameObject& canvas = engine.createObject("Canvas");
  canvas.add<eng::UiCanvas>();
  menu_layout::backdrop(canvas);
  auto& achieve = engine.createObject("achieve").add<Achievements>();
  auto& home = engine.createObject("HomeScript").add<HomeScript>();
  auto& sound = engine.createObject("SoundSwitch").add<SoundSwitch>();
  auto& settings = engine.createObject("Settings").add<Settings>();

  home.title =
      &ui_kit::label(canvas, "title", "KNOT RUMBLE", {640.0f, -120.0f}, {1000.0f, 140.0f}, 104, kGold).gameObject();
  home.titlein = &placement(canvas, "titlein", {640.0f, 150.0f});
  buildPlayButtons(canvas, home);
  buildCoin(canvas, home);
  Unlocker& unlocker = buildCharacterPanel(canvas, achieve);
  buildBottomBar(canvas, home, {sound, settings, unlocker});

  // Under every panel that opens over Home, which hide it while they are up.
  home.customadpanel = &buildCrossPromotionPanel(canvas);
  home.selection = &buildSelectionPanel(canvas, home);
  home.RateusPanel = &buildRatePanel(canvas, home);
  home.ShopPanel = &buildShop(canvas, settings);
  // Drawn over the bottom bar that opens it.
  unlocker.sPanel->setSiblingIndex(canvas.childCount() - 1);
  home.overlays = {home.selection, home.RateusPanel, home.ShopPanel, unlocker.sPanel};
  // The heroes panel covers the screen like the others, so the promotion panel steps aside too.
  GameObject& promotion = *home.customadpanel;
  canvas.findChild("showPanel")->get<eng::UiButton>()->onClick.push_back([&promotion] { promotion.setActive(false); });
  unlocker.sPanel->findChild("close.sPanel")->get<eng::UiButton>()->onClick.push_back([&promotion] {
    promotion.setActive(true);
  });
  home.loadingpanel = &buildLoadingPanel(canvas);
  settings.loadingPanel = home.loadingpanel;
  buildToast(canvas);
  canvas.add<StoreFailureNotice>();
}

const eng::SceneRegistration kScene("Home", scene_build_order::Home, buildHome);

}  // namespace
