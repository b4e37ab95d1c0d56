#include "scenes/match2d_hud.h"

#include "common/pad_controls.h"
#include "common/selections.h"
#include "common/side_names.h"
#include "common/toast.h"
#include "common/tug_meter.h"
#include "engine/animator.h"
#include "engine/audio.h"
#include "engine/engine.h"
#include "engine/physics2d.h"
#include "engine/render2d.h"
#include "engine/tween.h"
#include "engine/ui.h"
#include "match2d/canvas_script.h"
#include "match2d/game_end.h"
#include "match2d/how_to_play.h"
#include "match2d/match_dressing.h"
#include "match2d/test_button.h"
#include "scenes/match2d_scene.h"
#include "scenes/ui_kit.h"
#include "services/ads_script.h"
#include "services/sound_manager.h"
#include "services/sound_switch.h"
#include "services/store_failure_notice.h"

#include <SDL_keycode.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <tuple>

using eng::Color;
using eng::GameObject;
using eng::Vec2;

namespace {

constexpr int kArenas = 7;
constexpr int kTables = 7;
constexpr int kBlueCharacters = 12;
constexpr int kOrangeCharacters = 8;
// The shadows' frame sits this far left, so the follower's +76 lands each shadow under its body.
constexpr float kShadowFrameX = -76.0f;

using ui_kit::kGold;
const char* const kBlueStar = "ui/star_blue.png";
const char* const kOrangeStar = "ui/star_orange.png";
// The scoreboard's bar; the start banner stays below it, so the pause and back buttons answer.
constexpr float kTopBarHeight = 96.0f;
constexpr float kHudBottom = 138.0f;  // the scoreboard and the tug meter under it
constexpr float kResultRibbonWidth = 660.0f;
constexpr float kResultTextWidth = 460.0f;
// The meter's ends mean a decided round: the table's travel alone stops short of them.
constexpr float kUndecidedEnd = 0.95f;

std::vector<std::string> numbered(const std::string& prefix, int count, const std::string& suffix) {
  std::vector<std::string> out;
  for (int n = 0; n < count; ++n) out.push_back(prefix + std::to_string(n) + suffix);
  return out;
}

// ---- The hall ---------------------------------------------------------------------------

// The camera comes this much closer than the play area's scale, so that the characters stand
// a quarter of the canvas high. It closes in on the floor line: the floor stays where the
// hall pictures draw it. It stays still, on the middle line: far enough out that both sides
// stay in view as they are dragged about, so the line and both zones never slide away.
constexpr float kCloser = 1.31f;
// Walls at the view's edges and a ceiling under the scoreboard: a character flung by the end
// of a round stays on the screen.
constexpr float kWallInset = 0.15f;
constexpr float kBoundThickness = 1.0f;

struct View {
  float pixelsPerUnit;
  Vec2 centre;
};

View matchView(const MatchTuning& t) {
  return {t.pixelsPerUnit * kCloser, {t.cameraCentre.x, t.cameraCentre.y / kCloser}};
}

void buildHallBounds(GameObject& playArea, const View& view) {
  const float halfWidth = eng::kCanvasWidth * 0.5f / view.pixelsPerUnit - kWallInset;
  const float ceiling = view.centre.y + (eng::kCanvasHeight * 0.5f - kHudBottom) / view.pixelsPerUnit;
  const float wallX = halfWidth + kBoundThickness * 0.5f;
  const Vec2 wall{kBoundThickness, (ceiling + 1.0f) * 2.0f};
  struct Bound {
    const char* name;
    Vec2 centre, size;
  };
  for (const Bound& b :
       {Bound{"WallLeft", {-wallX, wall.y * 0.25f}, wall}, Bound{"WallRight", {wallX, wall.y * 0.25f}, wall},
        Bound{"Ceiling", {0.0f, ceiling + kBoundThickness * 0.5f}, {halfWidth * 2.0f, kBoundThickness}}}) {
    GameObject& bound = playArea.addChild(b.name);
    bound.setPosition(b.centre);
    auto& box = bound.add<eng::BoxCollider2D>(b.size);
    box.setFriction(0.0f);
    box.setFilter({0x1, 0xFFFF, 0});  // the floor's layer: the characters and the table meet it
  }
}

// The crowd bobs; its states 0 to 5 differ in pace and height, the last two cheer.
void addCrowdStates(eng::Animator& anim, int arena) {
  struct Mood {
    float pace, height;
    bool cheer;
  };
  const Mood moods[] = {{1.2f, 0.02f, false}, {2.0f, 0.03f, false}, {0.8f, 0.015f, false},
                        {2.6f, 0.04f, false}, {3.0f, 0.05f, true},  {2.2f, 0.06f, true}};
  const std::string calm = "arenas/crowd_" + std::to_string(arena) + ".png";
  const std::string cheer = "arenas/crowd_cheer_" + std::to_string(arena) + ".png";
  // The crowd's panels are there before its animator: found once, not every frame.
  std::vector<eng::SpriteRenderer*> panels;
  for (auto& panel : anim.gameObject().children())
    if (auto* sprite = panel->get<eng::SpriteRenderer>()) panels.push_back(sprite);
  for (int state = 0; state < 6; ++state) {
    const Mood mood = moods[state];
    eng::AnimationClip clip;
    clip.length = 12.0f;
    clip.loop = true;
    clip.pose = [mood, calm, cheer, panels](GameObject& crowd, float t) {
      crowd.transform().localPosition.y = mood.height * std::abs(std::sin(t * mood.pace * eng::kPi));
      for (eng::SpriteRenderer* sprite : panels) sprite->setTexture(mood.cheer ? cheer : calm);
    };
    anim.addState({"Crowd" + std::to_string(state),
                   [state](const eng::Animator& a) { return a.getInteger("animNum") == state; }, clip});
  }
}

// Three copies of each hall side by side, so it goes on when the camera follows the play.
std::vector<GameObject*> buildArenas(eng::Engine& engine, const View& view) {
  const Vec2 size{eng::kCanvasWidth / view.pixelsPerUnit, eng::kCanvasHeight / view.pixelsPerUnit};
  GameObject& halls = engine.createObject("Arenas");
  halls.setPosition(view.centre);
  std::vector<GameObject*> arenas;
  for (int n = 0; n < kArenas; ++n) {
    GameObject& arena = halls.addChild("Arena" + std::to_string(n));
    GameObject& crowd = arena.addChild("Crowd" + std::to_string(n));
    for (int panel = -1; panel <= 1; ++panel) {
      const float x = static_cast<float>(panel) * size.x;
      GameObject& hall = arena.addChild("Hall" + std::to_string(panel + 1));
      hall.transform().localPosition = {x, 0.0f, 0.0f};
      hall.add<eng::SpriteRenderer>("arenas/arena_" + std::to_string(n) + ".png", size).sortingOrder = -100;
      GameObject& people = crowd.addChild("People" + std::to_string(panel + 1));
      people.transform().localPosition = {x, 0.0f, 0.0f};
      people.add<eng::SpriteRenderer>("arenas/crowd_" + std::to_string(n) + ".png", size).sortingOrder = -99;
    }
    addCrowdStates(crowd.add<eng::Animator>(), n);
    crowd.add<Audience>();
    arenas.push_back(&arena);
  }
  return arenas;
}

// The end zones' stripes on the floor, beyond which a side loses.
void buildZoneMarks(GameObject& playArea, const MatchTuning& t) {
  for (float side : {-1.0f, 1.0f}) {
    GameObject& mark = playArea.addChild(side < 0 ? "ZoneMarkLeft" : "ZoneMarkRight");
    mark.setPosition({side * (t.endZoneInnerX + 2.0f), -0.18f});
    // Each side's colour marks its own end: an opponent dragged in there loses.
    auto& sprite =
        mark.add<eng::SpriteRenderer>(side < 0 ? "ui/zone_blue.png" : "ui/zone_orange.png", Vec2{4.0f, 0.5f});
    sprite.flipX = side > 0;
    sprite.sortingOrder = -50;
  }
}

void buildShadow(GameObject& playArea, GameObject& body, const std::string& name) {
  GameObject& frame = playArea.addChild(name + "Frame");
  frame.transform().localPosition = {kShadowFrameX, 0.0f, 0.0f};
  GameObject& shadow = frame.addChild(name);
  shadow.transform().localPosition = {0.0f, 0.04f, 0.0f};
  shadow.add<eng::SpriteRenderer>("ui/shadow.png", Vec2{1.5f, 0.3f}).sortingOrder = -40;
  auto& follow = playArea.addChild(name + "Follower").add<GameShadow>();
  follow.playerBlue = &body;
  follow.blueShadow = &shadow;
}

// ---- The canvas -------------------------------------------------------------------------

// A side's button and the operations it presses and releases, written out so a search finds them.
struct CommandButton {
  const char* name;
  const char* pressed;
  const char* released;
  const char* picture;
  const char* keyLabel;
  int padPlayer;  // player 1 plays orange, player 2 blue
};
const CommandButton kBlueCommand{"BlueButton",         "OnBlueButtonPressed", "OnBlueButtonReleased",
                                 "ui/button_blue.png", "BlueButtonKey",       1};
const CommandButton kOrangeCommand{"OrangeButton",         "OnOrangeButtonPressed", "OnOrangeButtonReleased",
                                   "ui/button_orange.png", "OrangeButtonKey",       0};

void buildCommandButton(GameObject& canvas, testButton& input, const CommandButton& side, Vec2 centre,
                        std::initializer_list<SDL_Keycode> keys, const std::string& hint) {
  GameObject& button = ui_kit::image(canvas, side.name, centre, {180.0f, 180.0f}, side.picture);
  auto& ui = button.add<eng::UiButton>();
  ui.bind(input, side.pressed, eng::ButtonEvent::Press);
  ui.bind(input, side.released, eng::ButtonEvent::Release);
  button.add<eng::KeyBinding>(keys);
  button.add<eng::PadBinding>(side.padPlayer, playerPadButtons(), eng::PadBinding::When::TimeRuns);
  ui_kit::label(button, side.keyLabel, hint, {0.0f, -108.0f}, {240.0f, 34.0f}, 24);
}

struct Hud {
  CanvasScript& c;
  GameObject& canvas;
  bool onePlayer;
};

void buildScoreboard(Hud& h) {
  CanvasScript& c = h.c;
  GameObject& bar = ui_kit::image(h.canvas, "TopBar", {640.0f, kTopBarHeight / 2.0f}, {1280.0f, kTopBarHeight}, "",
                                  Color::rgb(0x000000, 70));
  bar.get<eng::UiImage>()->raycastTarget = false;
  c.blueStars = &ui_kit::image(h.canvas, "blueStars", {250.0f, 44.0f}, {320.0f, 60.0f}, "", Color{0, 0, 0, 0});
  c.orangeStars = &ui_kit::image(h.canvas, "orangeStars", {1010.0f, 44.0f}, {320.0f, 60.0f}, "", Color{0, 0, 0, 0});
  const SideNames names = SideNames::of(h.onePlayer);
  ui_kit::label(h.canvas, "BlueName", names.left, {250.0f, 84.0f}, {320.0f, 28.0f}, 22, ui_kit::kBlueText);
  ui_kit::label(h.canvas, "OrangeName", names.right, {1010.0f, 84.0f}, {320.0f, 28.0f}, 22, ui_kit::kOrangeText);
  ui_kit::image(h.canvas, "CoinIcon", {590.0f, 46.0f}, {44.0f, 44.0f}, "ui/coin.png");
  c.coinText = &ui_kit::label(h.canvas, "coinText", "0", {690.0f, 46.0f}, {140.0f, 44.0f}, 34, kGold);
  c.coinText->align = eng::TextAlign::Left;
  c.pauseBTN = &ui_kit::image(h.canvas, "pauseGame", {1236.0f, 46.0f}, {72.0f, 72.0f}, "ui/button_pause.png");
  c.pauseBTN->add<eng::UiButton>().bind(c, "pauseGame", eng::ButtonEvent::Click);
  // The phone's back key (Escape) goes through the controller, which closes a panel first.
  GameObject& back = ui_kit::image(h.canvas, "quitgame", {44.0f, 46.0f}, {64.0f, 64.0f}, "ui/button_wide.png");
  back.add<eng::UiButton>().bind(c, "quitgame", eng::ButtonEvent::Click);
  ui_kit::label(back, "Caption", "<", {0.0f, 0.0f}, {64.0f, 64.0f}, 34);

  c.greyStarTemplate = ui_kit::starPrefab("GreyStar", "ui/star_grey.png");
  c.blueStarTemplate = ui_kit::starPrefab("BlueStar", kBlueStar);
  c.orangeStarTemplate = ui_kit::starPrefab("OrangeStar", kOrangeStar);
  c.blueStarPicture = kBlueStar;
  c.orangeStarPicture = kOrangeStar;
}

void buildBanners(Hud& h) {
  CanvasScript& c = h.c;
  c.WonText = &ui_kit::image(h.canvas, "WonText", {640.0f, 250.0f}, {820.0f, 164.0f}, "ui/banner.png");
  auto& scored = ui_kit::label(*c.WonText, "playerScoreedText", "", {0.0f, -6.0f}, {620.0f, 100.0f}, 64);
  scored.outlineThickness = 5;
  c.roundReasonText = &ui_kit::label(*c.WonText, "roundReasonText", "", {0.0f, 112.0f}, {900.0f, 44.0f}, 34);
  c.roundReasonText->outlineThickness = 3;
  c.WonText->setActive(false);

  const float bannerHeight = eng::kCanvasHeight - kTopBarHeight;
  const float bannerCentreY = kTopBarHeight + bannerHeight / 2.0f;
  c.startPanel = &ui_kit::image(h.canvas, "startPanel", {640.0f, bannerCentreY}, {1280.0f, bannerHeight}, "",
                                Color::rgb(0x000000, 110));
  c.startPanel->add<eng::UiButton>().bind(c, "ShowStartHide", eng::ButtonEvent::Click);
  // Enter, Space or a player's own key starts the round too.
  if (h.onePlayer)
    c.startPanel->add<eng::KeyBinding>(
        std::initializer_list<SDL_Keycode>{SDLK_RETURN, SDLK_KP_ENTER, SDLK_SPACE, SDLK_l});
  else
    c.startPanel->add<eng::KeyBinding>(
        std::initializer_list<SDL_Keycode>{SDLK_RETURN, SDLK_KP_ENTER, SDLK_SPACE, SDLK_l, SDLK_a});
  c.startPanel->add<eng::PadBinding>(eng::kAnyPad, bannerPadButtons());
  // The texts by canvas height, all above the characters' heads.
  auto at = [bannerCentreY](float canvasY) { return Vec2{0.0f, canvasY - bannerCentreY}; };
  ui_kit::label(*c.startPanel, "HowToPlay",
                h.onePlayer ? "Hold L or Space: your character stands up and pushes. Let go: it sits"
                            : "P1 holds L, P2 holds A: stand up and push, let go to sit",
                at(158.0f), {1160.0f, 40.0f}, 28);
  c.readyText = &ui_kit::label(*c.startPanel, "readyText", "READY?", at(236.0f), {900.0f, 116.0f}, 110, kGold);
  c.readyText->outlineThickness = 5;
  c.ClickToPlayText = &ui_kit::label(*c.startPanel, "ClickToPlayText",
                                     h.onePlayer ? "TAP, ENTER OR L TO PLAY" : "TAP, ENTER, A OR L TO PLAY", at(318.0f),
                                     {900.0f, 56.0f}, 44);
  c.ClickToPlayText->gameObject().setActive(false);
}

// One screen over the start banner of a profile's first match: the rule, and the keys. The
// panel leaves a message's height free below it, so a message never covers what it teaches.
void buildHowTo(Hud& h) {
  GameObject& panel = ui_kit::modal(h.canvas, "howTo", {1000.0f, 480.0f});
  auto& howTo = h.canvas.add<HowToPlay>();
  howTo.panel = &panel;
  // The focus sits on the card a player reads; a tap on the shade around it goes on as well.
  GameObject& card = *panel.child(0);
  for (GameObject* target : {&panel, &card})
    target->add<eng::UiButton>().bind(howTo, "Dismiss", eng::ButtonEvent::Click);
  card.get<eng::UiButton>()->focusFirst = true;
  ui_kit::label(panel, "howToTitle", "HOW TO PLAY", {0.0f, -195.0f}, {900.0f, 70.0f}, 56, kGold);
  const SideNames names = SideNames::of(h.onePlayer);
  const std::vector<std::string> lines{
      h.onePlayer ? "YOU are orange, on the right: your button is L or Space"
                  : names.right + " is orange, on the right, on L; " + names.left + " is blue, on the left, on A",
      "HOLD the button: the character stands up and pushes",
      "LET GO: it sits back down",
      "Drag the other side over the middle line, into its end zone",
      "First to 5 rounds wins the match",
  };
  float y = -115.0f;
  for (std::size_t i = 0; i < lines.size(); ++i, y += 54.0f)
    ui_kit::label(panel, "howToLine" + std::to_string(i), lines[i], {0.0f, y}, {920.0f, 46.0f}, 32);
  ui_kit::label(panel, "howToDismiss", "PRESS ANY KEY OR TAP TO GO ON", {0.0f, 190.0f}, {900.0f, 50.0f}, 34, kGold);
  panel.setActive(false);
}

// The continue offer: a row at the foot of the result, shown instead of its buttons, so the
// result stays readable above it.
void buildContinueOffer(Hud& h, GameObject& result) {
  CanvasScript& c = h.c;
  GameObject& offer = result.addChild("watchVidePanel");
  offer.add<eng::UiRect>(Vec2{700.0f, 150.0f});
  offer.transform().localPosition = {0.0f, 180.0f, 0.0f};
  c.watchVidePanel = &offer;
  ui_kit::label(offer, "watchVidePanelTitle", "ONE MORE CHANCE? Watch a video to play on.", {0.0f, -34.0f},
                {700.0f, 34.0f}, 24, kGold);
  ui_kit::button(offer, "WatchVideo", "WATCH VIDEO", {-170.0f, 20.0f}, c, "WatchVideo").focusFirst = true;
  ui_kit::button(offer, "cancelAd", "NO THANKS", {170.0f, 20.0f}, c, "cancelAd");
  offer.setActive(false);
}

void buildResultPanel(Hud& h) {
  CanvasScript& c = h.c;
  GameObject& panel = ui_kit::image(h.canvas, "finalWonText", {640.0f, 390.0f}, {760.0f, 540.0f}, "ui/panel.png");
  c.finalWonText = &panel;
  // The first child holds the markers; child 2 tells an orange win, child 3 a blue one.
  GameObject& markers = panel.addChild("ResultMarkers");
  markers.add<eng::UiRect>(Vec2{700.0f, 120.0f});
  markers.transform().localPosition = {0.0f, -200.0f, 0.0f};
  ui_kit::label(markers, "Congrats", "MATCH OVER", {0.0f, -24.0f}, {700.0f, 50.0f}, 40, kGold);
  // The ribbon's tails take a tenth of its width on each side: the words stay on the flat band.
  ui_kit::image(markers, "ResultRibbon", {0.0f, 44.0f}, {kResultRibbonWidth, 84.0f}, "ui/banner.png");
  const SideNames names = SideNames::of(h.onePlayer);
  for (const auto& [name, side, colour] : {std::tuple{"OrangeWins", names.right, Color::rgb(0xffb060)},
                                           std::tuple{"BlueWins", names.left, ui_kit::kBlueText}})
    ui_kit::label(markers, name, SideNames::winsMatch(side), {0.0f, 40.0f}, {kResultTextWidth, 60.0f}, 40, colour)
        .gameObject()
        .setActive(false);
  if (h.onePlayer) {
    GameObject& box = panel.addChild("ResultBox");
    box.add<eng::UiRect>(Vec2{400.0f, 80.0f});
    box.transform().localPosition = {0.0f, -70.0f, 0.0f};
    ui_kit::label(box, "ResultLabel", "YOU", {-80.0f, 0.0f}, {160.0f, 70.0f}, 52);
    c.WinText = &ui_kit::label(box, "WinText", "", {80.0f, 0.0f}, {200.0f, 70.0f}, 60, kGold);
  }
  GameObject& stars = panel.addChild("FinalStars");
  stars.add<eng::UiRect>(Vec2{400.0f, 80.0f});
  stars.transform().localPosition = {0.0f, 20.0f, 0.0f};
  for (int i = 0; i < CanvasScript::kRoundsToWin; ++i) {
    GameObject& star = ui_kit::starPrefab("FinalStar", "ui/star_orange.png")(&stars);
    star.get<eng::Animator>()->setEnabled(false);
    star.setActive(false);
    c.Stars.push_back(&star);
  }
  ui_kit::image(panel, "FinalCoinIcon", {-50.0f, 100.0f}, {48.0f, 48.0f}, "ui/coin.png");
  c.CoinText = &ui_kit::label(panel, "CoinText", "0", {64.0f, 100.0f}, {160.0f, 50.0f}, 40, kGold);
  c.CoinText->align = eng::TextAlign::Left;
  // The result's buttons in a row of their own: the continue offer takes that row's place.
  GameObject& buttons = panel.addChild("FinalButtons");
  buttons.add<eng::UiRect>(Vec2{700.0f, 150.0f});
  buttons.transform().localPosition = {0.0f, 180.0f, 0.0f};
  c.finalButtons = &buttons;
  ui_kit::button(buttons, "loadAgain.final", "PLAY AGAIN", {-170.0f, 20.0f}, c, "loadAgain").focusFirst = true;
  ui_kit::button(buttons, "goToHome.final", "HOME", {170.0f, 20.0f}, c, "goToHome");
  buildContinueOffer(h, panel);
  panel.setActive(false);
}

void buildPausePanel(Hud& h) {
  CanvasScript& c = h.c;
  GameObject& pause = ui_kit::modal(h.canvas, "pausePanel", {640.0f, 560.0f});
  c.pausePanel = &pause;
  ui_kit::label(pause, "PausedTitle", "PAUSED", {0.0f, -220.0f}, {500.0f, 70.0f}, 60, kGold);
  ui_kit::button(pause, "resume", "RESUME", {0.0f, -130.0f}, c, "resume", {380.0f, 84.0f}).focusFirst = true;
  ui_kit::button(pause, "loadAgain.pause", "RESTART MATCH", {0.0f, -35.0f}, c, "loadAgain", {380.0f, 84.0f});
  ui_kit::button(pause, "GoHomeEnable", "HOME", {0.0f, 60.0f}, c, "GoHomeEnable", {380.0f, 84.0f});

  auto& sound = pause.addChild("SoundSwitch").add<SoundSwitch>();
  ui_kit::button(pause, "ChangeSound", "", {-200.0f, 170.0f}, sound, "ChangeSound", {150.0f, 84.0f});
  GameObject& soundButton = *pause.findChild("ChangeSound");
  sound.soundImageOn =
      &ui_kit::label(soundButton, "SoundOn", "SOUND ON", {0.0f, 0.0f}, {130.0f, 84.0f}, 24).gameObject();
  sound.soundImageOff =
      &ui_kit::label(soundButton, "SoundOff", "SOUND OFF", {0.0f, 0.0f}, {130.0f, 84.0f}, 24).gameObject();
  ui_kit::button(pause, "rateUs", "RATE", {0.0f, 170.0f}, c, "rateUs", {150.0f, 84.0f});
  ui_kit::button(pause, "likeUs", "LIKE", {200.0f, 170.0f}, c, "likeUs", {150.0f, 84.0f});
  pause.setActive(false);
}

void buildQuestions(Hud& h) {
  CanvasScript& c = h.c;
  c.goHome = &ui_kit::leaveMatchQuestion(h.canvas, c, "goToHome");
  c.ratepanel =
      &ui_kit::question(h.canvas, "ratepanel", "ENJOYING THE GAME?", "Tell others with a rating in the store.");
  ui_kit::button(*c.ratepanel, "onrateclickyes", "RATE US", ui_kit::answerAt(-1.0f), c, "onrateclickyes").focusFirst =
      true;
  ui_kit::button(*c.ratepanel, "onrateclickno", "LATER", ui_kit::answerAt(1.0f), c, "onrateclickno");
}

// Where the tug stands, from the table's travel; once a zone decides the round, the winner's end.
std::function<float()> tableFeed(const GameObject& table, float reach) {
  return [&table, reach] {
    if (GameEnd::value != 0) return GameEnd::value > 0 ? -1.0f : 1.0f;
    return std::clamp(table.position().x / reach, -kUndecidedEnd, kUndecidedEnd);
  };
}

void dressingLists(CanvasScript& c, const MatchPlayArea& play) {
  c.tableSprite = numbered("tables/table_", kTables, ".png");
  c.tableImg = play.tableSprite;
  c.blue = play.blue;
  c.orange = play.orange;
  auto blue = [](const char* part) { return numbered("characters/blue_", kBlueCharacters, part); };
  auto orange = [](const char* part) { return numbered("characters/orange_", kOrangeCharacters, part); };
  c.blueBody = blue("_body.png");
  c.blueArm = blue("_arm.png");
  c.blueThigh = blue("_leg.png");
  c.blueFoot = blue("_boot.png");
  c.orangeBody = orange("_body.png");
  c.orangeArm = orange("_arm.png");
  c.orangeThigh = orange("_leg.png");
  c.orangeFoot = orange("_boot.png");
  c.blueFist = blue("_hand.png");
  c.orangeFist = orange("_hand.png");
  // Colour pairs, one per hall: the banner outline of each side.
  c.player1Colors = {Color::rgb(0x2f7de1), Color::rgb(0x1f5fbf), Color::rgb(0x3aa0ff), Color::rgb(0x5468ff),
                     Color::rgb(0x2a9df4), Color::rgb(0x3b5bdb), Color::rgb(0x1c7ed6)};
  c.player2Colors = {Color::rgb(0xf28a1e), Color::rgb(0xe5601a), Color::rgb(0xffa63d), Color::rgb(0xff7a45),
                     Color::rgb(0xf76707), Color::rgb(0xfd7e14), Color::rgb(0xe8590c)};
  c.player1Color = c.player1Colors.front();
  c.player2Color = c.player2Colors.front();
}

}  // namespace

void buildMatchSurroundings(eng::Engine& engine, MatchMode mode, const MatchTuning& tuning, const MatchPlayArea& play) {
  const bool onePlayer = mode == MatchMode::OnePlayer;
  // A direct launch into the match has not been through Home, which starts the services.
  createSoundService(engine);
  createAdService(engine);

  const View view = matchView(tuning);
  GameObject& camera = engine.createObject("Main Camera");
  camera.setPosition(view.centre);
  camera.add<eng::Camera2D>().pixelsPerUnit = view.pixelsPerUnit;
  buildHallBounds(*play.playerTable, view);
  std::vector<GameObject*> arenas = buildArenas(engine, view);
  buildZoneMarks(*play.playerTable, tuning);
  buildShadow(*play.playerTable, *play.blueBody, "blueShadow");
  buildShadow(*play.playerTable, *play.orangeBody, "orangeShadow");

  auto& input = engine.createObject("testButton").add<testButton>();
  GameObject& canvas = engine.createObject("Canvas");
  canvas.add<eng::UiCanvas>();
  auto& controller = canvas.add<CanvasScript>();
  controller.playerTable = play.playerTable;
  controller.arenaSprite = arenas;
  controller.Backgrounds = arenas;  // one colour pair per hall
  dressingLists(controller, play);
  auto& whistle = canvas.add<eng::AudioSource>();
  whistle.clip = eng::AudioClip::load("sounds/whistle.wav");
  whistle.playOnAwake = false;
  controller.whistleSound = &whistle;

  if (onePlayer) {
    buildCommandButton(canvas, input, kOrangeCommand, {1160.0f, 610.0f}, {SDLK_l, SDLK_SPACE}, "L / SPACE");
  } else {
    buildCommandButton(canvas, input, kBlueCommand, {120.0f, 610.0f}, {SDLK_a}, "P2: A");
    buildCommandButton(canvas, input, kOrangeCommand, {1160.0f, 610.0f}, {SDLK_l}, "P1: L");
  }
  controller.OrangeButton = canvas.findChild("OrangeButton");
  controller.BlueButton = canvas.findChild("BlueButton");

  Hud hud{controller, canvas, onePlayer};
  buildScoreboard(hud);
  // Blue's end on the left, orange's on the right, as the zones on the floor.
  buildTugMeter(canvas, {640.0f, 118.0f}, 520.0f, Color::rgb(0x2f7de1), Color::rgb(0xf28a1e)).feed =
      tableFeed(*play.table, tuning.tugReach);
  buildBanners(hud);
  buildHowTo(hud);
  buildResultPanel(hud);
  buildPausePanel(hud);
  buildQuestions(hud);
  controller.allGrats = {"Awesome!",   "Very Nice!",  "Great!",     "Excellent!",   "Outstanding!", "Brilliant!",
                         "Fantastic!", "Amazing!",    "Wonderful!", "Perfect!",     "Super!",       "Smashing!",
                         "Beautiful!", "Classic!",    "Marvelous!", "Sensational!", "Stellar!",     "Terrific!",
                         "Premium!",   "Crazy!",      "Supreme!",   "Royal!",       "Gorgeous!",    "Exquisite!",
                         "Glorious!",  "Impressive!", "Splendid!",  "Epic!"};
  buildToast(canvas);
  canvas.add<StoreFailureNotice>();
  auto& pads = canvas.add<ControllerWatch>();
  pads.pause = [&controller] {
    if (!controller.pausePanel->activeSelf()) controller.pauseGame();
  };
  pads.onePlayer = [] { return PlayerOneFlowScript::playerOne; };
}
