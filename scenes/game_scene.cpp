// "GameScene": the three-dimensional match. Two jointed characters at a table, a controller on
// each, the scoring zones, and the canvas: selection panel, score, buttons and the panels.
#include "engine/audio.h"
#include "engine/engine.h"
#include "engine/input.h"
#include "engine/scene.h"
#include "engine/ui.h"
#include "common/home_offer.h"
#include "common/toast.h"
#include "menus/select_character.h"
#include "profile/achievements.h"
#include "scenes/character_screen.h"
#include "scenes/menu_layout.h"
#include "common/selections.h"
#include "match3d/player_control.h"
#include "scenes/ui_kit.h"
#include "services/ads_script.h"
#include "services/sound_manager.h"
#include "services/store_failure_notice.h"

#include <SDL_keycode.h>

#include <string>

using eng::Color;
using eng::GameObject;
using eng::Vec2;

namespace {

const Color kYellow = Color::rgb(0xffd23f);
const Color kBlueText = Color::rgb(0x8fc3ff);
const Color kOrangeText = Color::rgb(0xffc27a);
const Color kClear{0, 0, 0, 0};
constexpr int kResultStars = 5;

struct Canvas {
  GameObject& root;
  PlayerControl& c;  // the instance holding the panels
};

GameObject& placement(GameObject& canvas, const std::string& name, Vec2 at) {
  GameObject& p = canvas.addChild(name);
  p.transform().localPosition = {at.x, at.y, 0.0f};
  return p;
}

void buildPlacements(Canvas& k) {
  PlayerControl& c = k.c;
  c.PausePos = &placement(k.root, "PausePos", {640.0f, 360.0f});
  c.GameOverPos = &placement(k.root, "GameOverPos", {640.0f, 380.0f});
  c.CycleRoundPos = &placement(k.root, "CycleRoundPos", {640.0f, 330.0f});
  c.AnotherChancePanelPos = &placement(k.root, "AnotherChancePanelPos", {640.0f, 360.0f});
  c.AnotherChanceReadyPanelPos = &placement(k.root, "AnotherChanceReadyPanelPos", {640.0f, 360.0f});
  c.LeftHidePos = &placement(k.root, "LeftHidePos", {-700.0f, 360.0f});
  c.TopHidePos = &placement(k.root, "TopHidePos", {640.0f, -420.0f});
  c.RightHidePos = &placement(k.root, "RightHidePos", {1980.0f, 360.0f});
}

// A panel that waits off screen, at its hidden placement, until it slides in.
GameObject& slidingPanel(Canvas& k, const std::string& name, const GameObject* hiddenAt, Vec2 size) {
  const eng::Vec3 at = hiddenAt->transform().localPosition;
  GameObject& panel = ui_kit::image(k.root, name, {at.x, at.y}, size, "ui/panel.png");
  panel.setActive(false);
  return panel;
}

void buildScore(Canvas& k) {
  PlayerControl& c = k.c;
  GameObject& score = k.root.addChild("scorePanel");
  c.scorePanel = &score;
  GameObject& bar = ui_kit::image(score, "TopBar", {640.0f, 48.0f}, {1280.0f, 96.0f}, "", Color::rgb(0x000000, 70));
  bar.get<eng::UiImage>()->raycastTarget = false;
  // Orange sits on the left of the screen, blue on the right; each row above its character.
  c.orangeDullStars = &ui_kit::image(score, "orangeDullStars", {250.0f, 40.0f}, {320.0f, 60.0f}, "", kClear);
  c.BlueRedStars = &ui_kit::image(score, "BlueRedStars", {1010.0f, 40.0f}, {320.0f, 60.0f}, "", kClear);
  c.P2Title = &ui_kit::label(score, "P2Title", "", {250.0f, 82.0f}, {320.0f, 28.0f}, 22, kOrangeText);
  c.P1Title = &ui_kit::label(score, "P1Title", "", {1010.0f, 82.0f}, {320.0f, 28.0f}, 22, kBlueText);
  ui_kit::image(score, "CoinIcon", {590.0f, 46.0f}, {44.0f, 44.0f}, "ui/coin.png");
  c.coinText = &ui_kit::label(score, "coinText", "0", {670.0f, 46.0f}, {140.0f, 44.0f}, 34, kYellow);
  c.coinText->align = eng::TextAlign::Left;
  score.setActive(false);

  c.greyStarTemplate = ui_kit::starPrefab("GreyStar", "ui/star_grey.png");
  c.blueStarTemplate = ui_kit::starPrefab("BlueStar", "ui/star_blue.png");
  c.orangeStarTemplate = ui_kit::starPrefab("OrangeStar", "ui/star_orange.png");
  // The blue row fills with the orange picture and the orange row with the blue one, the
  // colours of the points each side took from the other.
  c.orangeSpr = "ui/star_orange.png";
  c.blueSpr = "ui/star_blue.png";
  c.dullSprite = "ui/star_grey.png";
}

// Each character's button on its own side of the screen, held while the finger stays on it.
GameObject& legButton(GameObject& parent, const std::string& name, Vec2 centre, const std::string& texture,
                      PlayerControl& control, const std::string& down, const std::string& up,
                      const std::string& hint) {
  GameObject& button = ui_kit::image(parent, name, centre, {210.0f, 210.0f}, texture);
  auto& ui = button.add<eng::UiButton>();
  ui.bind(control, down, eng::ButtonEvent::Press);
  ui.bind(control, up, eng::ButtonEvent::Release);
  ui_kit::label(button, name + "Key", hint, {0.0f, -122.0f}, {300.0f, 34.0f}, 24);
  return button;
}

void buildControls(Canvas& k, PlayerControl& orange) {
  PlayerControl& c = k.c;
  GameObject& controls = k.root.addChild("controlPanel");
  c.controlPanel = &controls;
  // Space goes to the person's button as a finger would, never to the focused pause button.
  legButton(controls, "playerOnedown", {1130.0f, 590.0f}, "ui/button_blue.png", c, "playerOnedown", "playerOneUp",
            "L / SPACE")
      .add<eng::KeyBinding>(SDLK_SPACE);
  c.playerTBtn = &legButton(controls, "playerTBtn", {150.0f, 590.0f}, "ui/button_orange.png", orange,
                            "playerTwodown", "playerTwoUp", "A");
  c.playerTBtn->setActive(false);
  GameObject& pause = ui_kit::image(controls, "showPause", {1236.0f, 140.0f}, {72.0f, 72.0f}, "ui/button_pause.png");
  pause.add<eng::UiButton>().bind(c, "showPause", eng::ButtonEvent::Click);
  pause.add<eng::KeyBinding>(SDLK_ESCAPE);  // the phone's back key pauses the match
  controls.setActive(false);
}

// The title and the way home, under the selection panel until play begins.
void buildMainPanel(Canvas& k) {
  PlayerControl& c = k.c;
  GameObject& main = ui_kit::image(k.root, "mainPanel", {640.0f, 360.0f}, {1280.0f, 720.0f}, "",
                                   Color::rgb(0x0b1830, 150));
  c.mainPanel = &main;
  ui_kit::label(main, "Title3D", "KNOT RUMBLE 3D", {0.0f, -290.0f}, {900.0f, 90.0f}, 66, kYellow);
  ui_kit::button(main, "gobackHomeScene", "HOME", {0.0f, 290.0f}, c, "gobackHomeScene", {260.0f, 76.0f});
}

// The selection panel: the mode buttons, then the shared character screen, whose confirmation
// hands the match over to the controller.
void buildSelection(Canvas& k, Achievements& achieve, GameObject& refusedShop) {
  PlayerControl& c = k.c;
  // Under the main panel, so that it goes when play begins, in either mode.
  GameObject& selection = c.mainPanel->addChild("Arenapanel");
  c.Arenapanel = &selection;
  selection.transform().localPosition = {-640.0f, -360.0f, 0.0f};  // its children in canvas pixels
  GameObject& modes = selection.addChild("modeButtons");
  modes.transform().localPosition = {640.0f, 360.0f, 0.0f};
  modes.add<eng::UiRect>(Vec2{900.0f, 400.0f});
  auto& flow = modes.add<PlayerOneFlowScript>();
  ui_kit::label(modes, "ModeTitle", "CHOOSE A MODE", {0.0f, -130.0f}, {800.0f, 70.0f}, 56, kYellow);
  eng::UiButton& one = ui_kit::button(modes, "openArenaPlayerOne", "ONE PLAYER", {0.0f, -10.0f}, flow,
                                      "openArenaPlayerOne", {440.0f, 104.0f});
  eng::UiButton& two = ui_kit::button(modes, "openArenaPlayerTwo", "TWO PLAYERS", {0.0f, 120.0f}, flow,
                                      "openArenaPlayerTwo", {440.0f, 104.0f});
  SelectCharacter& character = buildCharacterScreen(
      selection, {.achieve = &achieve, .ShopPanel = &refusedShop, .backtoarena = &modes, .playerControl = &c});
  // One screen up at a time, so the back key and the keyboard focus only ever meet one.
  for (eng::UiButton* mode : {&one, &two}) {
    mode->bind(character, "openArenaScreen", eng::ButtonEvent::Click);
    mode->onClick.push_back([&modes] { modes.setActive(false); });
  }
}

void buildRoundPanel(Canvas& k) {
  PlayerControl& c = k.c;
  GameObject& panel = slidingPanel(k, "cycleScorePanel", c.RightHidePos, {720.0f, 360.0f});
  c.cycleScorePanel = &panel;
  c.cycleText = &ui_kit::label(panel, "cycleText", "", {0.0f, -70.0f}, {660.0f, 90.0f}, 64, kYellow);
  ui_kit::button(panel, "continueGame", "NEXT ROUND", {0.0f, 80.0f}, c, "continueGame", {380.0f, 90.0f});
}

void buildPausePanel(Canvas& k) {
  PlayerControl& c = k.c;
  GameObject& panel = slidingPanel(k, "pausePanel", c.LeftHidePos, {640.0f, 520.0f});
  c.pausePanel = &panel;
  ui_kit::label(panel, "PausedTitle", "PAUSED", {0.0f, -190.0f}, {500.0f, 70.0f}, 60, kYellow);
  ui_kit::button(panel, "resume", "RESUME", {0.0f, -90.0f}, c, "resume", {380.0f, 84.0f});
  ui_kit::button(panel, "restart.pause", "RESTART MATCH", {0.0f, 5.0f}, c, "restart", {380.0f, 84.0f});
  ui_kit::button(panel, "home.pause", "HOME", {0.0f, 100.0f}, c, "home", {380.0f, 84.0f});
  ui_kit::button(panel, "rateUs", "RATE", {-100.0f, 195.0f}, c, "rateUs", {180.0f, 80.0f});
  ui_kit::button(panel, "likeUs", "LIKE", {100.0f, 195.0f}, c, "likeUs", {180.0f, 80.0f});
}

void buildResultPanel(Canvas& k) {
  PlayerControl& c = k.c;
  GameObject& panel = slidingPanel(k, "gameoverPanel", c.TopHidePos, {760.0f, 600.0f});
  c.gameoverPanel = &panel;
  // The result elements, by index: one-player win and loss, blue and orange two-player wins,
  // the coin line of the one-player result.
  GameObject& elements = panel.addChild("ResultElements");
  elements.add<eng::UiRect>(Vec2{700.0f, 560.0f});
  auto element = [&](const std::string& name, const std::string& text, float y, Color color) -> GameObject& {
    GameObject& e = ui_kit::label(elements, name, text, {0.0f, y}, {660.0f, 70.0f}, 52, color).gameObject();
    e.setActive(false);
    return e;
  };
  element("OnePlayerWin", "YOU WIN!", -220.0f, kYellow);
  element("OnePlayerLose", "YOU LOSE", -220.0f, Color::rgb(0xff6a5a));
  element("BlueWins", "BLUE WINS!", -220.0f, kBlueText);
  element("OrangeWins", "ORANGE WINS!", -220.0f, kOrangeText);
  ui_kit::label(elements, "MatchOver", "MATCH OVER", {0.0f, -270.0f}, {600.0f, 40.0f}, 30);
  ui_kit::label(elements, "Reward", "+200 coins for a win", {0.0f, 50.0f}, {600.0f, 40.0f}, 28, kYellow);
  GameObject& coins = elements.addChild("CoinLine");
  coins.add<eng::UiRect>(Vec2{300.0f, 60.0f});
  coins.transform().localPosition = {0.0f, 100.0f, 0.0f};
  ui_kit::image(coins, "FinalCoinIcon", {-60.0f, 0.0f}, {48.0f, 48.0f}, "ui/coin.png");
  c.CoinsText = &ui_kit::label(coins, "CoinsText", "0", {40.0f, 0.0f}, {160.0f, 50.0f}, 40, kYellow);
  c.CoinsText->align = eng::TextAlign::Left;
  c.WinTitle = &ui_kit::label(panel, "WinTitle", "", {0.0f, -150.0f}, {600.0f, 50.0f}, 40);

  GameObject& stars = panel.addChild("ResultStars");
  stars.add<eng::UiRect>(Vec2{400.0f, 80.0f});
  stars.transform().localPosition = {0.0f, -60.0f, 0.0f};
  for (int i = 0; i < kResultStars; ++i) {
    GameObject& star = ui_kit::starPrefab("ResultStar", "ui/star_orange.png")(&stars);
    star.get<eng::Animator>()->setEnabled(false);
    star.setActive(false);
    c.Stars.push_back(&star);
  }
  ui_kit::button(panel, "restart.final", "PLAY AGAIN", {-170.0f, 220.0f}, c, "restart");
  ui_kit::button(panel, "home.final", "HOME", {170.0f, 220.0f}, c, "home");
  ui_kit::button(panel, "OpenShopPanel", "SHOP", {0.0f, 140.0f}, c, "OpenShopPanel", {220.0f, 70.0f});
}

void buildAnotherChance(Canvas& k) {
  PlayerControl& c = k.c;
  GameObject& offer = slidingPanel(k, "AnotherChancePanel", c.RightHidePos, {720.0f, 420.0f});
  c.AnotherChancePanel = &offer;
  ui_kit::label(offer, "AnotherChanceTitle", "ANOTHER CHANCE?", {0.0f, -130.0f}, {660.0f, 70.0f}, 52, kYellow);
  ui_kit::label(offer, "AnotherChanceDetail", "Watch a video: the CPU goes back to 4 points.", {0.0f, -45.0f},
                {660.0f, 50.0f}, 26);
  ui_kit::button(offer, "ShowVideoAd", "WATCH VIDEO", {-170.0f, 90.0f}, c, "ShowVideoAd");
  ui_kit::button(offer, "closePanel", "NO THANKS", {170.0f, 90.0f}, c, "closePanel");

  GameObject& ready = slidingPanel(k, "AnotherChanceReadyPanel", c.RightHidePos, {640.0f, 240.0f});
  c.AnotherChanceReadyPanel = &ready;
  ui_kit::label(ready, "AnotherChanceReadyText", "PLAY ON!", {0.0f, 0.0f}, {560.0f, 90.0f}, 64, kYellow);
}

void buildShopAndRate(Canvas& k) {
  PlayerControl& c = k.c;
  GameObject& shade = ui_kit::modal(k.root, "shoppanel", {10.0f, 10.0f});
  c.shoppanel = &shade;
  menu_layout::ShopPanel shop = menu_layout::shopPanel(shade, "ShopPanel", {0.0f, 0.0f});
  shop.close->onClick.push_back([&shade] { shade.setActive(false); });
  shade.setActive(false);

  GameObject& rate = ui_kit::modal(k.root, "ratepanel", {720.0f, 400.0f});
  c.ratepanel = &rate;
  ui_kit::label(rate, "RateTitle", "ENJOYING THE GAME?", {0.0f, -120.0f}, {660.0f, 70.0f}, 48, kYellow);
  ui_kit::label(rate, "RateDetail", "Tell others with a rating in the store.", {0.0f, -40.0f}, {660.0f, 50.0f}, 26);
  ui_kit::button(rate, "onrateclickyes", "RATE US", {-170.0f, 90.0f}, c, "onrateclickyes");
  ui_kit::button(rate, "onrateclickno", "LATER", {170.0f, 90.0f}, c, "onrateclickno");
  rate.setActive(false);
}

PlayerControl& seat(eng::Engine& engine, const std::string& name, Player side, SDL_Keycode key) {
  GameObject& root = engine.createObject(name);
  auto& control = root.add<PlayerControl>();
  control.playerType = side;
  control.btnJump = key;
  return control;
}

void buildGameScene(eng::Engine& engine) {
  // A direct launch into the match has not been through Home, which starts the services.
  createSoundService(engine);
  createAdService(engine);
  // The character screen hosted here hands over to this match, however the scene was entered.
  HomeScriptState::twoD = false;

  PlayerControl& blue = seat(engine, "BluePlayer", Player::Right, SDLK_l);
  PlayerControl& orange = seat(engine, "OrangePlayer", Player::Left, SDLK_a);

  GameObject& canvasRoot = engine.createObject("Canvas");
  canvasRoot.add<eng::UiCanvas>();
  Canvas k{canvasRoot, blue};
  auto& whistle = canvasRoot.add<eng::AudioSource>();
  whistle.clip = eng::AudioClip::load("sounds/whistle.wav");
  whistle.playOnAwake = false;
  blue.whistleSound = &whistle;
  auto& music = canvasRoot.add<eng::AudioSource>();
  music.clip = eng::AudioClip::load("sounds/music.wav");
  music.loop = true;
  music.playOnAwake = false;
  blue.bgSound = &music;

  buildPlacements(k);
  buildScore(k);
  buildControls(k, orange);
  buildMainPanel(k);
  buildShopAndRate(k);
  buildSelection(k, canvasRoot.add<Achievements>(), *blue.shoppanel);
  buildRoundPanel(k);
  buildPausePanel(k);
  buildResultPanel(k);
  buildAnotherChance(k);
  // The shop and the rating request over every panel.
  blue.shoppanel->setSiblingIndex(canvasRoot.childCount() - 1);
  blue.ratepanel->setSiblingIndex(canvasRoot.childCount() - 1);
  buildToast(canvasRoot);
  canvasRoot.add<StoreFailureNotice>();
}

const eng::SceneRegistration kScene("GameScene", 4, buildGameScene);

}  // namespace
