// Pointers and keys reaching on-screen buttons: which button a press goes to, what the
// release and click do, and how several pointers and bound keys stay independent.
#include "button_scene.h"
#include "support/log_capture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using test::ButtonScene;

using Events = std::vector<std::string>;

TEST_F(ButtonScene, PressReleaseInsideClicksAndOutsideDoesNot) {
  auto& ok = button("ok", {200, 200}, {100, 60});
  frame();
  input().pointerDown(eng::kMousePointer, {200, 200});
  frame();
  EXPECT_EQ(takeJournal(), (Events{"ok:press"}));
  EXPECT_TRUE(ok.isPressed());
  input().pointerUp(eng::kMousePointer, {240, 220});
  frame();
  EXPECT_EQ(takeJournal(), (Events{"ok:release", "ok:click"}));
  EXPECT_FALSE(ok.isPressed());

  // Dragged off before lifting: released, but no click.
  input().pointerDown(eng::kMousePointer, {200, 200});
  input().pointerMove(eng::kMousePointer, {400, 400});
  input().pointerUp(eng::kMousePointer, {400, 400});
  frame();
  EXPECT_EQ(takeJournal(), (Events{"ok:press", "ok:release"}));
}

TEST_F(ButtonScene, RectEdgesCountAsInsideOnTheTopLeftOnly) {
  button("b", {150, 125}, {100, 50});  // covers x 100..200, y 100..150
  frame();
  for (eng::Vec2 p : {eng::Vec2{100, 100}, eng::Vec2{199.5f, 149.5f}}) {
    input().pointerDown(1, p);
    input().pointerUp(1, p);
  }
  for (eng::Vec2 p : {eng::Vec2{99.5f, 120}, eng::Vec2{200, 120}, eng::Vec2{150, 150}}) {
    input().pointerDown(2, p);
    input().pointerUp(2, p);
  }
  frame();
  EXPECT_EQ(takeJournal(), (Events{"b:press", "b:release", "b:click", "b:press", "b:release", "b:click"}));
}

TEST_F(ButtonScene, ReleaseGoesToThePressedButtonNotTheOneUnderThePointer) {
  button("a", {100, 100}, {80, 80});
  button("b", {300, 100}, {80, 80});
  frame();
  input().pointerDown(3, {100, 100});
  input().pointerUp(3, {300, 100});
  frame();
  EXPECT_EQ(takeJournal(), (Events{"a:press", "a:release"}));
}

TEST_F(ButtonScene, TopmostButtonWins) {
  auto& under = button("under", {200, 200}, {200, 200});
  button("over", {220, 200}, {100, 100});
  button("child", {0, 0}, {20, 20}, &under.gameObject());  // drawn after its parent, before "over"
  frame();
  input().pointerDown(1, {220, 200});  // under "over" and "under"
  input().pointerDown(2, {130, 200});  // only "under"
  input().pointerDown(4, {200, 200});  // "child" and "over": "over" comes later
  frame();
  EXPECT_EQ(takeJournal(), (Events{"over:press", "under:press", "over:press"}));
}

TEST_F(ButtonScene, HiddenOrLockedButtonsTakeNoPressAndLetTheOneBelowHaveIt) {
  button("below", {200, 200}, {200, 200});
  auto& top = button("top", {200, 200}, {50, 50});
  top.gameObject().setActive(false);
  frame();
  input().pointerDown(1, {200, 200});
  input().pointerUp(1, {200, 200});
  frame();
  EXPECT_EQ(takeJournal(), (Events{"below:press", "below:release", "below:click"}));

  // A shown button that refuses presses still covers the one below it.
  top.gameObject().setActive(true);
  top.interactable = false;
  input().pointerDown(1, {200, 200});
  input().pointerUp(1, {200, 200});
  frame();
  EXPECT_TRUE(takeJournal().empty());
}

TEST_F(ButtonScene, APictureDrawnOverButtonsBlocksThem) {
  button("play", {640, 360}, {200, 100});
  eng::GameObject& panel = image("panel", {640, 360}, {1280, 720});
  frame();
  input().pointerDown(1, {640, 360});
  frame();
  EXPECT_TRUE(takeJournal().empty());
  input().pointerUp(1, {640, 360});

  // The same panel no longer blocks once it stops catching presses, is faded out, or hidden.
  auto tryPress = [&] {
    input().pointerDown(1, {640, 360});
    input().pointerUp(1, {640, 360});
    frame();
    return takeJournal().size() == 3;
  };
  panel.get<eng::UiImage>()->raycastTarget = false;
  EXPECT_TRUE(tryPress());
  panel.get<eng::UiImage>()->raycastTarget = true;
  auto& group = panel.add<eng::UiGroup>();
  group.alpha = 0.0f;
  EXPECT_TRUE(tryPress());
  group.alpha = 1.0f;
  EXPECT_FALSE(tryPress());
  panel.setActive(false);
  EXPECT_TRUE(tryPress());
}

TEST_F(ButtonScene, APictureOnAButtonPressesTheButton) {
  auto& b = button("shop", {300, 300}, {120, 120});
  eng::GameObject& icon = engine.createObject("icon", &b.gameObject());
  icon.add<eng::UiRect>(eng::Vec2{60, 60});
  icon.add<eng::UiImage>();
  frame();
  input().pointerDown(1, {300, 300});
  frame();
  EXPECT_EQ(takeJournal(), (Events{"shop:press"}));
}

TEST_F(ButtonScene, LockedGroupKeepsItsButtonsFromPresses) {
  eng::GameObject& panel = engine.createObject("panel", &canvas);
  panel.transform().localPosition = {640, 360, 0};
  auto& group = panel.add<eng::UiGroup>();
  group.interactable = false;
  button("inside", {0, 0}, {100, 100}, &panel);
  frame();
  input().pointerDown(1, {640, 360});
  input().pointerUp(1, {640, 360});
  frame();
  EXPECT_TRUE(takeJournal().empty());
  group.interactable = true;
  input().pointerDown(1, {640, 360});
  frame();
  EXPECT_EQ(takeJournal(), (Events{"inside:press"}));
}

TEST_F(ButtonScene, TwoFingersHoldTwoButtonsIndependently) {
  auto& blue = button("blue", {200, 600}, {200, 200});
  auto& orange = button("orange", {1080, 600}, {200, 200});
  frame();
  input().pointerDown(10, {200, 600});
  input().pointerDown(11, {1080, 600});
  frame();
  EXPECT_EQ(takeJournal(), (Events{"blue:press", "orange:press"}));
  input().pointerUp(10, {200, 600});
  frame();
  EXPECT_EQ(takeJournal(), (Events{"blue:release", "blue:click"}));
  EXPECT_FALSE(blue.isPressed());
  EXPECT_TRUE(orange.isPressed());
  EXPECT_EQ(input().heldButton(11), &orange);

  // The mouse is one more pointer of its own.
  input().pointerDown(eng::kMousePointer, {200, 600});
  input().pointerUp(11, {1080, 600});
  frame();
  EXPECT_EQ(takeJournal(), (Events{"blue:press", "orange:release", "orange:click"}));
  EXPECT_TRUE(blue.isPressed());
}

TEST_F(ButtonScene, EventsOfOneFrameArriveInOrderAtDispatch) {
  button("b", {100, 100}, {50, 50});
  frame();
  input().pointerDown(1, {100, 100});
  input().pointerUp(1, {100, 100});
  input().pointerDown(1, {100, 100});
  EXPECT_TRUE(journal.empty());  // nothing before the frame hands them out
  frame();
  EXPECT_EQ(takeJournal(), (Events{"b:press", "b:release", "b:click", "b:press"}));
}

TEST_F(ButtonScene, HiddenWhilePressedReleasesWithoutClick) {
  auto& b = button("hold", {100, 100}, {50, 50});
  frame();
  input().pointerDown(1, {100, 100});
  frame();
  takeJournal();
  b.gameObject().setActive(false);
  EXPECT_FALSE(b.isPressed());
  frame();
  EXPECT_EQ(takeJournal(), (Events{"hold:release"}));
  // Shown again, the finger that still rests there no longer holds it.
  b.gameObject().setActive(true);
  input().pointerUp(1, {100, 100});
  frame();
  EXPECT_TRUE(takeJournal().empty());
}

TEST_F(ButtonScene, HidingTheParentReleasesToo) {
  eng::GameObject& panel = engine.createObject("panel", &canvas);
  button("inner", {100, 100}, {50, 50}, &panel);
  frame();
  input().pointerDown(1, {100, 100});
  frame();
  panel.setActive(false);
  frame();
  EXPECT_EQ(takeJournal(), (Events{"inner:press", "inner:release"}));
}

TEST_F(ButtonScene, DestroyedWhilePressedIsForgotten) {
  auto& b = button("gone", {100, 100}, {50, 50});
  frame();
  input().pointerDown(1, {100, 100});
  frame();
  engine.destroy(b.gameObject());
  frame();
  input().pointerUp(1, {100, 100});
  frame();
  EXPECT_EQ(takeJournal(), (Events{"gone:press"}));
  EXPECT_EQ(input().heldButton(1), nullptr);
}

TEST_F(ButtonScene, AListenerThatHidesItsButtonOnPressStillGetsTheRelease) {
  auto& banner = button("banner", {640, 360}, {400, 200});
  banner.onPress.push_back([&] { banner.gameObject().setActive(false); });
  frame();
  input().pointerDown(1, {640, 360});
  frame();
  frame();
  EXPECT_EQ(takeJournal(), (Events{"banner:press", "banner:release"}));
}

class Counter : public eng::Behaviour {
 public:
  ENG_BEHAVIOUR(Counter)
  Counter() {
    expose("Down", [this] { ++downs; });
    expose("Up", [this] { ++ups; });
  }
  int downs = 0;
  int ups = 0;
};

TEST_F(ButtonScene, BoundOperationsRunOnTheirEvent) {
  auto& counter = engine.createObject("Controller").add<Counter>();
  auto& b = button("OrangeButton", {100, 100}, {50, 50});
  b.bind(counter, "Down", eng::ButtonEvent::Press);
  b.bind(counter, "Up", eng::ButtonEvent::Release);
  b.bind(counter, "Up", eng::ButtonEvent::Click);
  frame();
  input().pointerDown(1, {100, 100});
  frame();
  EXPECT_EQ(counter.downs, 1);
  EXPECT_EQ(counter.ups, 0);
  input().pointerUp(1, {100, 100});
  frame();
  EXPECT_EQ(counter.ups, 2);
}

// A typo in a binding shows in the log when the scene is built, naming all three; pressing the
// button then logs again and the game goes on.
TEST_F(ButtonScene, BindingToAMissingOperationIsLoggedAtBindAndPressingDoesNotCrash) {
  test::LogCapture log;
  auto& counter = engine.createObject("Controller").add<Counter>();
  auto& b = button("OrangeButton", {100, 100}, {50, 50});
  b.bind(counter, "Down", eng::ButtonEvent::Press);
  b.bind(counter, "Dwon", eng::ButtonEvent::Release);
  const std::string broken =
      "error|button \"OrangeButton\" is bound to \"Dwon\" on Counter \"Controller\", which has no such operation";
  EXPECT_EQ(log.count(broken), 1);
  EXPECT_EQ(log.lines().size(), 1u) << "the operation that exists is not reported";
  ASSERT_EQ(b.bindings().size(), 2u);
  EXPECT_EQ(b.bindings()[1].operation, "Dwon");
  EXPECT_EQ(b.bindings()[1].target, &counter);

  frame();
  input().pointerDown(1, {100, 100});
  input().pointerUp(1, {100, 100});
  frame();
  EXPECT_EQ(counter.downs, 1);
  EXPECT_EQ(log.count("error|Counter on \"Controller\" has no operation named \"Dwon\""), 1);
}

TEST_F(ButtonScene, KeyStateFollowsTheFrames) {
  frame();
  input().keyDown(SDLK_a);
  frame();
  EXPECT_TRUE(input().keyPressed(SDLK_a));
  EXPECT_TRUE(input().keyHeld(SDLK_a));
  EXPECT_FALSE(input().keyReleased(SDLK_a));
  frame();
  EXPECT_FALSE(input().keyPressed(SDLK_a));
  EXPECT_TRUE(input().keyHeld(SDLK_a));
  input().keyUp(SDLK_a);
  frame();
  EXPECT_TRUE(input().keyReleased(SDLK_a));
  EXPECT_FALSE(input().keyHeld(SDLK_a));

  // A tap within one frame is seen as both.
  input().keyDown(SDLK_ESCAPE);
  input().keyUp(SDLK_ESCAPE);
  frame();
  EXPECT_TRUE(input().backPressed());
  EXPECT_TRUE(input().keyReleased(SDLK_ESCAPE));
  EXPECT_FALSE(input().keyHeld(SDLK_ESCAPE));
  frame();
  EXPECT_FALSE(input().backPressed());
}

TEST_F(ButtonScene, BoundKeysPressAndReleaseLikeAFinger) {
  auto& b = button("OrangeButton", {1080, 600}, {200, 200});
  b.gameObject().add<eng::KeyBinding>(std::initializer_list<SDL_Keycode>{SDLK_l, SDLK_SPACE});
  frame();
  input().keyDown(SDLK_l);
  frame();
  EXPECT_EQ(takeJournal(), (Events{"OrangeButton:press"}));
  EXPECT_TRUE(b.isPressed());
  input().keyDown(SDLK_SPACE);  // a second key is a second holder
  input().keyUp(SDLK_l);
  frame();
  EXPECT_EQ(takeJournal(), (Events{"OrangeButton:press", "OrangeButton:release", "OrangeButton:click"}));
  EXPECT_TRUE(b.isPressed());
  input().keyUp(SDLK_SPACE);
  input().keyDown(SDLK_a);  // not bound
  frame();
  EXPECT_EQ(takeJournal(), (Events{"OrangeButton:release", "OrangeButton:click"}));
  EXPECT_FALSE(b.isPressed());
}

TEST_F(ButtonScene, BoundKeysAreIgnoredWhileTheButtonIsHiddenOrLocked) {
  auto& b = button("BlueButton", {200, 600}, {200, 200});
  b.gameObject().add<eng::KeyBinding>(SDLK_a);
  b.gameObject().setActive(false);
  frame();
  input().keyDown(SDLK_a);
  input().keyUp(SDLK_a);
  frame();
  EXPECT_TRUE(takeJournal().empty());

  b.gameObject().setActive(true);
  b.interactable = false;
  input().keyDown(SDLK_a);
  input().keyUp(SDLK_a);
  frame();
  EXPECT_TRUE(takeJournal().empty());

  // Held, then hidden: one release, and the key coming up later adds nothing.
  b.interactable = true;
  input().keyDown(SDLK_a);
  frame();
  b.gameObject().setActive(false);
  frame();
  input().keyUp(SDLK_a);
  frame();
  EXPECT_EQ(takeJournal(), (Events{"BlueButton:press", "BlueButton:release"}));
}

TEST_F(ButtonScene, AKeyPressesItsButtonOnlyWhileNoPanelCoversIt) {
  // A panel over the player's button takes the keys to its own buttons; a see-through picture does not.
  auto& b = button("BlueButton", {200, 600}, {200, 200});
  b.gameObject().add<eng::KeyBinding>(SDLK_a);
  eng::GameObject& cover = image("cover", {640, 360}, {1280, 720});
  cover.get<eng::UiImage>()->raycastTarget = false;
  frame();
  input().keyDown(SDLK_a);
  frame();
  EXPECT_EQ(takeJournal(), (Events{"BlueButton:press"}));
  input().keyUp(SDLK_a);
  cover.get<eng::UiImage>()->raycastTarget = true;
  frame();
  EXPECT_EQ(takeJournal(), (Events{"BlueButton:release"})) << "no click once covered";
  input().keyDown(SDLK_a);
  frame();
  EXPECT_TRUE(takeJournal().empty());
}

}  // namespace
