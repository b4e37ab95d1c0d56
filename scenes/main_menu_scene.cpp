// "MainMenu": the 2D presentation's menu. The main panel springs in; one or two players lead to
// the arena, table and character screens, one screen up at a time, and on into the match.
#include "common/scene_build_order.h"
#include "common/selections.h"
#include "common/toast.h"
#include "engine/engine.h"
#include "engine/input.h"
#include "engine/scene.h"
#include "engine/ui.h"
#include "menus/main_panel_script.h"
#include "menus/select_arena.h"
#include "menus/select_character.h"
#include "menus/select_table.h"
#include "menus/side_panels.h"
#include "profile/achievements.h"
#include "scenes/character_screen.h"
#include "scenes/menu_layout.h"
#include "scenes/ui_kit.h"
#include "services/ads_script.h"
#include "services/outside_links.h"
#include "services/screenshot_share.h"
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

void alsoOnClick(eng::UiButton& button, std::function<void()> action) { button.onClick.push_back(std::move(action)); }

struct MainPanel {
  MainPanelScript* script = nullptr;
  PlayerOneFlowScript* flow = nullptr;
  GameObject* root = nullptr;
  eng::UiButton* onePlayer = nullptr;
  eng::UiButton* twoPlayers = nullptr;
  GameObject* toggles = nullptr;  // carries the panel toggles
};

// Everything starts off screen and springs to its placement.
MainPanel buildMainPanel(GameObject& canvas, GetCoins& coins) {
  MainPanel p;
  GameObject& root = canvas.addChild("MainPanel");
  p.root = &root;
  p.script = &root.add<MainPanelScript>();
  p.flow = &root.add<PlayerOneFlowScript>();
  MainPanelScript& m = *p.script;
  m.TitlePos = &placement(canvas, "TitlePos", {640.0f, 150.0f});
  m.P1Pos = &placement(canvas, "P1Pos", {640.0f, 330.0f});
  m.P2Pos = &placement(canvas, "P2Pos", {640.0f, 450.0f});
  m.SharingPos = &placement(canvas, "SharingPos", {640.0f, 620.0f});

  m.Title = &ui_kit::label(root, "Title", "KNOT RUMBLE", {640.0f, -120.0f}, {1000.0f, 140.0f}, 96, kGold).gameObject();
  p.onePlayer = &ui_kit::button(root, "openArenaPlayerOne", "ONE PLAYER", {-300.0f, 330.0f}, *p.flow,
                                "openArenaPlayerOne", {440.0f, 104.0f});
  m.P1 = &p.onePlayer->gameObject();
  p.onePlayer->focusFirst = true;
  p.twoPlayers = &ui_kit::button(root, "openArenaPlayerTwo", "TWO PLAYERS", {1580.0f, 450.0f}, *p.flow,
                                 "openArenaPlayerTwo", {440.0f, 104.0f});
  m.P2 = &p.twoPlayers->gameObject();

  GameObject& sharing = ui_kit::image(root, "SharingPanel", {640.0f, 860.0f}, {900.0f, 130.0f}, "ui/panel.png");
  m.SharingPanel = &sharing;
  const Vec2 size{200.0f, 90.0f};
  ui_kit::button(sharing, "loadbacktomainscene", "HOME", {-330.0f, 0.0f}, m, "loadbacktomainscene", size)
      .gameObject()
      .add<eng::KeyBinding>(SDLK_ESCAPE);  // the phone's back key
  ui_kit::button(sharing, "OpenShop", "SHOP", {-110.0f, 0.0f}, m, "OpenShop", size);
  p.toggles = &root.addChild("TogglePanels");
  ui_kit::button(sharing, "open.share", "SHARE", {110.0f, 0.0f}, p.toggles->add<ShareU>(), "open", size);
  eng::UiButton& freeCoins =
      ui_kit::button(sharing, "openPanel", "FREE COINS", {330.0f, 0.0f}, coins, "openPanel", size);
  // A badge on the offer until it has been opened once.
  coins.money = &ui_kit::image(freeCoins.gameObject(), "money", {95.0f, -40.0f}, {56.0f, 56.0f}, "ui/coin.png");
  return p;
}

template <class Screen>
struct Built {
  Screen& screen;
  menu_layout::SelectionScreen parts;
};

Built<SelectArena> buildArenaScreen(GameObject& canvas, Achievements& achieve, GameObject& shop) {
  GameObject& root = menu_layout::screenRoot(canvas, "arenaObj");
  auto& arena = root.add<SelectArena>();
  menu_layout::SelectionScreen a =
      menu_layout::selectionScreen(root, {"arena", "Select Arena", "unlockArena", "NEXT"}, arena);
  arena.CoinsText = &menu_layout::coinDisplay(root, "CoinsText", {470.0f, -300.0f});
  ui_kit::button(root, "Homescene", "HOME", {-320.0f, -300.0f}, arena, "Homescene", {190.0f, 76.0f});
  arena.arenaObj = &root;
  arena.arenasBG = menu_layout::pictures("arenas/arena_", SelectArena::kLastArena);
  menu_layout::wireSelection(arena, a, &achieve, &shop);
  return {arena, a};
}

Built<SelectTable> buildTableScreen(GameObject& canvas, Achievements& achieve, GameObject& shop) {
  GameObject& root = menu_layout::screenRoot(canvas, "tableObj");
  auto& table = root.add<SelectTable>();
  menu_layout::SelectionScreen t =
      menu_layout::selectionScreen(root, {"table", "Select Table", "unlockTable", "NEXT"}, table);
  table.CoinsText = &menu_layout::coinDisplay(root, "CoinsText.table", {470.0f, -300.0f});
  table.tableObj = &root;
  table.tablesBG = menu_layout::pictures("tables/table_", SelectTable::kLastTable);
  menu_layout::wireSelection(table, t, &achieve, &shop);
  table.sText = &ui_kit::label(root, "sText", "The table both sides hold on to", {0.0f, -235.0f}, {700.0f, 44.0f}, 28);
  return {table, t};
}

void buildCoinPanel(GameObject& canvas, GetCoins& coins) {
  GameObject& panel = ui_kit::modal(canvas, "CoinPanel", {640.0f, 360.0f});
  coins.obj = &panel;
  coins.coinText = &ui_kit::label(panel, "coinText", GetCoins::kAsk, {0.0f, -90.0f}, {580.0f, 80.0f}, 34);
  ui_kit::button(panel, "ShowVideoAd.coins", "WATCH VIDEO", {0.0f, 15.0f}, coins, "ShowVideoAd", {340.0f, 90.0f})
      .focusFirst = true;
  ui_kit::button(panel, "closePanel", "CLOSE", {0.0f, 110.0f}, coins, "closePanel", {220.0f, 70.0f})
      .gameObject()
      .add<eng::KeyBinding>(SDLK_ESCAPE);
  panel.setActive(false);
}

// A hidden question panel over the menu; its main answer (focused) and notNow's NOT NOW go on it.
GameObject& questionPanel(GameObject& canvas, const std::string& name, const std::string& question) {
  GameObject& panel = ui_kit::modal(canvas, name, {640.0f, 340.0f});
  ui_kit::label(panel, name + "Title", question, {0.0f, -90.0f}, {580.0f, 80.0f}, 38, kGold);
  panel.setActive(false);
  return panel;
}

eng::UiButton& notNow(GameObject& panel, const std::string& name, eng::Behaviour& toggle,
                      const std::string& operation) {
  eng::UiButton& b = ui_kit::button(panel, name, "NOT NOW", {150.0f, 60.0f}, toggle, operation, {240.0f, 84.0f});
  b.gameObject().add<eng::KeyBinding>(SDLK_ESCAPE);
  return b;
}

// The settings, like, rate and share panels: a column of icons at the menu's left edge (and the
// bar's SHARE) open them; each says what it will do before it leaves the game.
void buildTogglePanels(GameObject& canvas, MainPanel& main, GameObject& coinPanel) {
  GameObject& root = *main.root;
  GameObject& owner = *main.toggles;
  auto& settings = owner.add<SettingsP>();
  auto& like = owner.add<LikeU>();
  auto& rate = owner.add<RateU>();
  auto& share = *owner.get<ShareU>();
  auto corner = [&](const std::string& name, const char* icon, const char* caption, float y, eng::Behaviour& toggle,
                    const std::string& operation) -> eng::UiButton& {
    eng::UiButton& b = menu_layout::iconButton(root, name, icon, {80.0f, y}, 80.0f, toggle, operation);
    ui_kit::label(b.gameObject(), "Caption", caption, {0.0f, 54.0f}, {120.0f, 28.0f}, 20);
    return b;
  };

  GameObject& settingsPanel = questionPanel(canvas, "settingP", "SETTINGS");
  settings.settingP = &settingsPanel;
  auto& sound = settingsPanel.addChild("SoundSwitch").add<SoundSwitch>();
  eng::UiButton& soundButton =
      ui_kit::button(settingsPanel, "ChangeSound", "", {0.0f, 10.0f}, sound, "ChangeSound", {300.0f, 84.0f});
  soundButton.focusFirst = true;
  sound.soundImageOn =
      &ui_kit::label(soundButton.gameObject(), "SoundOn", "SOUND ON", {0.0f, 0.0f}, {280.0f, 84.0f}, 32).gameObject();
  sound.soundImageOff =
      &ui_kit::label(soundButton.gameObject(), "SoundOff", "SOUND OFF", {0.0f, 0.0f}, {280.0f, 84.0f}, 32).gameObject();
  ui_kit::button(settingsPanel, "closePanel.settings", "CLOSE", {0.0f, 110.0f}, settings, "closePanel", {220.0f, 76.0f})
      .gameObject()
      .add<eng::KeyBinding>(SDLK_ESCAPE);
  corner("openPanel.settings", "ui/icon_sound_on.png", "SETTINGS", 270.0f, settings, "openPanel");

  like.likeUS = &questionPanel(canvas, "likeUS", "Like Knot Rumble on our page?");
  like.likeUS1 = &corner("open.like", "ui/icon_like.png", "LIKE", 390.0f, like, "open").gameObject();
  eng::UiButton& likeNow =
      ui_kit::button(*like.likeUS, "likeUs.menu", "LIKE", {-150.0f, 60.0f}, like, "close", {240.0f, 84.0f});
  likeNow.onClick.push_back([] { outside_links::likeUs(); });
  likeNow.bind(like, "close1", eng::ButtonEvent::Click);
  likeNow.focusFirst = true;
  notNow(*like.likeUS, "close.like", like, "close");

  rate.likeUS = &questionPanel(canvas, "rateUS", "Rate Knot Rumble in the store?");
  eng::UiButton& openRate = corner("open.rate", "ui/icon_rate.png", "RATE", 510.0f, rate, "open");
  openRate.bind(rate, "close2", eng::ButtonEvent::Click);
  rate.likeUS1 = &openRate.gameObject();
  rate.moneyPanel = &coinPanel;
  eng::UiButton& rateNow =
      ui_kit::button(*rate.likeUS, "rateUs.menu", "RATE", {-150.0f, 60.0f}, rate, "close", {240.0f, 84.0f});
  rateNow.onClick.push_back([] { outside_links::rateStorePage(); });
  rateNow.bind(rate, "close1", eng::ButtonEvent::Click);
  rateNow.focusFirst = true;
  notNow(*rate.likeUS, "close.rate", rate, "close");

  share.likeUS = &questionPanel(canvas, "shareUS", "Share a picture of the game?");
  eng::UiButton& shareNow =
      ui_kit::button(*share.likeUS, "ShareUs", "SHARE", {-150.0f, 60.0f}, *main.script, "ShareUs", {240.0f, 84.0f});
  shareNow.bind(share, "close", eng::ButtonEvent::Click);
  shareNow.focusFirst = true;
  notNow(*share.likeUS, "close.share", share, "close");
}

void buildMainMenu(eng::Engine& engine) {
  createSoundService(engine);
  // Home makes it once per process; a run started here needs its own for the video offers.
  createAdService(engine);
  GameObject& canvas = engine.createObject("Canvas");
  canvas.add<eng::UiCanvas>();
  menu_layout::backdrop(canvas);
  auto& achieve = engine.createObject("achieve").add<Achievements>();
  engine.createObject("share").add<ShareUpdated>();

  auto& coins = engine.createObject("GetCoins").add<GetCoins>();
  MainPanel main = buildMainPanel(canvas, coins);

  // The slide-in shop of the main panel, and the one a refused buy opens over a screen.
  GameObject& shopPos = placement(canvas, "ShopPos", {640.0f, 360.0f});
  GameObject& hidePos = placement(canvas, "BottomHidePos", {640.0f, 1000.0f});
  GameObject& shopShade = ui_kit::shade(canvas, "ShopShade");
  shopShade.setActive(false);
  main.script->ShopShade = &shopShade;
  menu_layout::ShopPanel shop = menu_layout::shopPanel(canvas, "ShopPanel", {640.0f, 1000.0f});
  main.script->ShopPanel = shop.root;
  main.script->AppIcon = "icon.png";
  main.script->ShopPos = &shopPos;
  main.script->BottomHidePos = &hidePos;
  shop.close->bind(*main.script, "closeShop", eng::ButtonEvent::Click);
  shop.root->setActive(false);

  GameObject& refusedShade = ui_kit::shade(canvas, "ShopPanel.unlock");
  menu_layout::ShopPanel refused = menu_layout::shopPanel(refusedShade, "ShopPanel.refused", {0.0f, 0.0f});
  alsoOnClick(*refused.close, [&refusedShade] { refusedShade.setActive(false); });

  auto [arena, a] = buildArenaScreen(canvas, achieve, refusedShade);
  auto [table, t] = buildTableScreen(canvas, achieve, refusedShade);
  GameObject& arenaRoot = *a.root;
  SelectCharacter& character =
      buildCharacterScreen(canvas, {.achieve = &achieve, .ShopPanel = &refusedShade, .backtoarena = &arenaRoot});

  // One screen up at a time, so the back key (and the keyboard focus) only ever meets one.
  GameObject& mainRoot = *main.root;
  for (eng::UiButton* mode : {main.onePlayer, main.twoPlayers}) {
    mode->bind(arena, "openArenaScreen", eng::ButtonEvent::Click);
    alsoOnClick(*mode, [&mainRoot] { mainRoot.setActive(false); });
  }
  alsoOnClick(*a.back, [&mainRoot] { mainRoot.setActive(true); });
  a.confirm->bind(arena, "close", eng::ButtonEvent::Click);
  a.confirm->bind(table, "openArenaScreen", eng::ButtonEvent::Click);
  alsoOnClick(*t.back, [&arenaRoot] { arenaRoot.setActive(true); });
  t.confirm->bind(table, "backer", eng::ButtonEvent::Click);
  t.confirm->bind(character, "openArenaScreen", eng::ButtonEvent::Click);

  buildCoinPanel(canvas, coins);
  buildTogglePanels(canvas, main, *coins.obj);

  // Drawn over the screens it opens on.
  refusedShade.setSiblingIndex(canvas.childCount() - 1);
  refusedShade.setActive(false);
  main.script->ToastTemplate = [](GameObject* parent) -> GameObject& { return buildToast(*parent).gameObject(); };
  canvas.add<StoreFailureNotice>();
}

const eng::SceneRegistration kScene("MainMenu", scene_build_order::MainMenu, buildMainMenu);

}  // namespace
