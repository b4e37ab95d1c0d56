// The keyboard focus over on-screen buttons: which buttons can hold it, how arrows, Tab and the
// mouse move it, how Enter and Space press it, how a panel takes it, and keys grabbed by an
// overlay.
#include "button_scene.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

class FocusScene : public test::ButtonScene {
 protected:
  using ButtonScene::button;
  eng::UiButton& button(const std::string& name, eng::Vec2 centre, eng::GameObject* parent = nullptr) {
    return button(name, centre, {100, 60}, parent);
  }
  // A backdrop over the whole canvas, as a modal panel is built; its buttons go on it.
  eng::GameObject& modal(const std::string& name) { return image(name, {640, 360}, {1280, 720}); }
  void tap(SDL_Keycode key) {
    input().keyDown(key);
    input().keyUp(key);
    frame();
  }
  std::string focused() {
    eng::UiButton* b = input().focusedButton();
    return b ? b->gameObject().name() : "none";
  }
};

using Events = std::vector<std::string>;

// A 3 x 2 grid, with one button off the rows:
//   a(200,200)  b(500,200)  c(800,200)
//   d(200,400)        e(560,460)
TEST_F(FocusScene, ArrowsGoToTheNearestButtonThatWayAndTabGoesInOrder) {
  for (auto [name, at] : std::vector<std::pair<std::string, eng::Vec2>>{
           {"a", {200, 200}}, {"b", {500, 200}}, {"c", {800, 200}}, {"d", {200, 400}}, {"e", {560, 460}}})
    button(name, at);
  frame();
  EXPECT_EQ(focused(), "a");  // the first in drawing order

  struct Move {
    std::string from;
    SDL_Keycode key;
    std::string to;
  };
  const std::vector<Move> moves{
      {"a", SDLK_RIGHT, "b"}, {"b", SDLK_RIGHT, "c"}, {"c", SDLK_RIGHT, "c"},  // nothing further: it stays
      {"c", SDLK_DOWN, "e"},  {"e", SDLK_LEFT, "d"},  {"d", SDLK_UP, "a"},    {"a", SDLK_UP, "a"},
      {"a", SDLK_DOWN, "d"},  {"d", SDLK_RIGHT, "e"}, {"e", SDLK_UP, "b"},  // straight ahead beats aside
  };
  for (const Move& m : moves) {
    ASSERT_EQ(focused(), m.from);
    tap(m.key);
    EXPECT_EQ(focused(), m.to) << m.from << " key " << SDL_GetKeyName(m.key);
  }

  std::vector<std::string> tabbed;
  for (int i = 0; i < 5; ++i) {
    tap(SDLK_TAB);
    tabbed.push_back(focused());
  }
  EXPECT_EQ(tabbed, (Events{"c", "d", "e", "a", "b"}));  // from b, wrapping round
  input().keyDown(SDLK_LSHIFT);
  tap(SDLK_TAB);
  EXPECT_EQ(focused(), "a");
  EXPECT_TRUE(takeJournal().empty());  // moving presses nothing
}

TEST_F(FocusScene, OnlyShownClickableButtonsInFrontHoldTheFocus) {
  auto& locked = button("locked", {100, 100});
  locked.interactable = false;
  eng::UiButton& holdOnly = button("holdOnly", {300, 100});
  holdOnly.onClick.clear();  // a player's button: pressed and held, never clicked
  eng::GameObject& group = engine.createObject("LockedGroup", &canvas);
  group.add<eng::UiGroup>().interactable = false;
  button("inLockedGroup", {500, 100}, &group);
  button("hidden", {700, 100}).gameObject().setActive(false);
  button("covered", {900, 100});
  image("Cover", {900, 100}, {200, 200});
  button("ok", {1100, 100});
  button("slidAway", {640, 1000});  // a panel moved off the canvas
  button("ownKeys", {640, 600}).gameObject().add<eng::KeyBinding>(SDLK_ESCAPE);
  frame();

  std::vector<std::string> names;
  for (eng::UiButton* b : eng::focusableButtons(engine)) names.push_back(b->gameObject().name());
  EXPECT_EQ(names, (Events{"ok"}));
  EXPECT_EQ(focused(), "ok");
}

TEST_F(FocusScene, EnterAndSpacePressTheFocusedButtonUnlessABoundKeyTakesThem) {
  button("first", {200, 200});
  button("second", {500, 200});
  eng::UiButton& player = button("player", {900, 500});
  player.onClick.clear();
  player.gameObject().add<eng::KeyBinding>(SDLK_SPACE);
  frame();
  tap(SDLK_TAB);
  ASSERT_EQ(focused(), "second");

  input().keyDown(SDLK_RETURN);
  frame();
  EXPECT_EQ(takeJournal(), (Events{"second:press"}));
  EXPECT_TRUE(input().focusedButton()->isPressed());
  input().keyUp(SDLK_RETURN);
  frame();
  EXPECT_EQ(takeJournal(), (Events{"second:release", "second:click"}));
  tap(SDLK_KP_ENTER);
  EXPECT_EQ(takeJournal(), (Events{"second:press", "second:release", "second:click"}));

  tap(SDLK_SPACE);  // bound to the player's button while it is shown
  EXPECT_EQ(takeJournal(), (Events{"player:press", "player:release"}));
  player.gameObject().setActive(false);
  frame();
  tap(SDLK_SPACE);
  EXPECT_EQ(takeJournal(), (Events{"second:press", "second:release", "second:click"}));
  EXPECT_TRUE(input().keyPressed(SDLK_SPACE));  // the game still sees its keys
}

TEST_F(FocusScene, APanelThatComesUpTakesTheFocusAndGivesItBackWhereItWas) {
  button("back", {100, 60});
  eng::UiButton& play = button("play", {640, 400});
  play.focusFirst = true;
  eng::GameObject& panel = modal("Panel");
  button("yes", {-150, 0}, &panel);
  eng::UiButton& no = button("no", {150, 0}, &panel);
  panel.setActive(false);
  frame();
  EXPECT_EQ(focused(), "play");  // the screen's first choice

  panel.setActive(true);
  frame();
  EXPECT_EQ(focused(), "yes");  // the buttons below are covered
  for (int i = 0; i < 3; ++i) tap(SDLK_TAB);
  EXPECT_EQ(focused(), "no");  // Tab stays on the panel
  tap(SDLK_LEFT);
  EXPECT_EQ(focused(), "yes");

  // The focus comes back to the button the panel covered.
  tap(SDLK_ESCAPE);
  panel.setActive(false);
  frame();
  tap(SDLK_UP);
  ASSERT_EQ(focused(), "back");
  no.focusFirst = true;  // a panel's own first choice wins over the drawing order
  panel.setActive(true);
  frame();
  EXPECT_EQ(focused(), "no");
  panel.setActive(false);
  frame();
  EXPECT_EQ(focused(), "back");

  // A focused button that goes hands the focus to the screen's first choice.
  panel.setActive(true);
  frame();
  engine.destroy(*canvas.findChild("back"));
  panel.setActive(false);
  frame();
  EXPECT_EQ(focused(), "play");
  engine.destroy(play.gameObject());
  frame();
  EXPECT_EQ(focused(), "none");
}

// A panel smaller than the screen that keeps the focus: arrows and Tab stay on it though a
// button behind it is in plain view; the front one of two such panels wins; one slid off the
// canvas, or gone, lets the focus out again.
TEST_F(FocusScene, AFocusScopeKeepsArrowsAndTabOnTheFrontPanel) {
  button("pause", {1200, 100});
  eng::GameObject& panel = image("Panel", {640, 400}, {400, 300});
  panel.add<eng::UiFocusScope>();
  button("next", {0, 0}, &panel);
  eng::GameObject& front = image("Front", {640, 400}, {300, 200});
  front.add<eng::UiFocusScope>();
  button("resume", {0, -40}, &front);
  button("home", {0, 40}, &front);
  front.setActive(false);
  frame();
  ASSERT_EQ(focused(), "next");

  struct Step {
    bool frontShown;
    SDL_Keycode key;
    std::string stays;
  };
  for (const Step& s : {Step{false, SDLK_RIGHT, "next"}, Step{false, SDLK_UP, "next"}, Step{false, SDLK_TAB, "next"},
                        Step{true, SDLK_UP, "resume"}, Step{true, SDLK_RIGHT, "resume"}, Step{true, SDLK_DOWN, "home"},
                        Step{true, SDLK_TAB, "resume"}, Step{true, SDLK_UP, "resume"}}) {
    front.setActive(s.frontShown);
    frame();
    tap(s.key);
    EXPECT_EQ(focused(), s.stays) << SDL_GetKeyName(s.key) << (s.frontShown ? " over the front panel" : "");
  }
  // An overlay over everything, as a video shows, covers the panel and takes the focus.
  eng::GameObject& overlay = modal("Overlay");
  button("close", {0, 200}, &overlay);
  frame();
  EXPECT_EQ(focused(), "close");
  tap(SDLK_UP);
  EXPECT_EQ(focused(), "close");
  engine.destroy(overlay);
  front.setActive(false);
  panel.transform().localPosition = {2000, 400, 0};  // slid away
  frame();
  EXPECT_EQ(focused(), "pause");
  EXPECT_TRUE(takeJournal().empty());
}

TEST_F(FocusScene, TheMouseOverAButtonMovesTheFocusThere) {
  button("a", {200, 200});
  button("b", {500, 200});
  frame();
  ASSERT_EQ(focused(), "a");
  input().pointerMove(eng::kMousePointer, {510, 190});
  frame();
  EXPECT_EQ(focused(), "b");
  input().pointerMove(eng::kMousePointer, {900, 600});  // over nothing: the focus stays
  input().pointerMove(3, {200, 200});                   // a finger does not hover
  frame();
  EXPECT_EQ(focused(), "b");
}

TEST_F(FocusScene, GrabbedKeysReachTheOverlayOnlyWhileHeldKeysStillComeUp) {
  eng::UiButton& player = button("player", {900, 500});
  player.gameObject().add<eng::KeyBinding>(SDLK_l);
  frame();
  input().keyDown(SDLK_l);  // held when the overlay comes up
  frame();
  ASSERT_TRUE(player.isPressed());

  eng::GameObject& overlay = modal("Overlay");
  button("skip", {0, 200}, &overlay);
  std::vector<SDL_Keycode> grabbed;
  input().grabKeys([&](SDL_Keycode key) { grabbed.push_back(key); });
  frame();
  takeJournal();

  tap(SDLK_ESCAPE);
  EXPECT_FALSE(input().backPressed());
  tap(SDLK_a);
  EXPECT_FALSE(input().keyHeld(SDLK_a));
  input().keyUp(SDLK_l);
  frame();
  EXPECT_FALSE(player.isPressed());
  EXPECT_TRUE(input().keyReleased(SDLK_l));
  tap(SDLK_l);  // a bound key of a button below the overlay presses nothing
  EXPECT_FALSE(player.isPressed());
  tap(SDLK_RETURN);  // the focus works on the overlay
  EXPECT_EQ(grabbed, (std::vector<SDL_Keycode>{SDLK_ESCAPE, SDLK_a, SDLK_l}));
  EXPECT_EQ(takeJournal(), (Events{"player:release", "skip:press", "skip:release", "skip:click"}));

  input().releaseKeys();
  tap(SDLK_ESCAPE);
  EXPECT_TRUE(input().backPressed());
}

}  // namespace
