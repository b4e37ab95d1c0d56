// Drawn UI on the headless canvas: texts shrink into their boxes, the focused button wears a
// frame, and the window events the game acts on (focus loss, the full-screen key) reach it.
#include "engine/assets.h"
#include "engine/display.h"
#include "engine/engine.h"
#include "engine/input.h"
#include "engine/render2d.h"
#include "engine/ui.h"
#include "support/canvas_pixels.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace {

class DrawnUi : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string error;
    display = eng::Display::open({.headless = true}, error);
    ASSERT_TRUE(display) << error;
    canvas = &engine.createObject("Canvas");
    canvas->add<eng::UiCanvas>();
    // A black ground, so every drawn text pixel shows.
    eng::GameObject& ground = box("Ground", {640, 360}, {1280, 720});
    ground.add<eng::UiImage>("", eng::Color{0, 0, 0, 255});
  }
  eng::GameObject& box(const std::string& name, eng::Vec2 centre, eng::Vec2 size) {
    eng::GameObject& o = engine.createObject(name, canvas);
    o.transform().localPosition = {centre.x, centre.y, 0.0f};
    o.add<eng::UiRect>(size);
    return o;
  }
  eng::GameObject& label(const std::string& text, eng::Vec2 centre, eng::Vec2 size, int fontSize) {
    eng::GameObject& o = box(text, centre, size);
    auto& t = o.add<eng::UiText>(text, fontSize);
    t.bold = true;
    t.outlineThickness = 2;
    t.outlineColor = {255, 255, 255, 255};
    return o;
  }
  eng::TextImage drawnAt(const eng::GameObject& o, int size) {
    const eng::UiText& t = *o.get<eng::UiText>();
    return display->assets().text(t.text(), {size, t.bold, t.color, t.align, t.outlineThickness, t.outlineColor});
  }
  void frame() {
    engine.frame(1.0 / 60);
    display->draw(engine);
    pixels.read(display->renderer());
  }
  eng::Color pixel(int x, int y) const { return pixels.at(x, y); }
  // The lit pixels' bounds within a canvas area.
  SDL_Rect litBounds(SDL_Rect area) const {
    int left = area.x + area.w, right = -1, top = area.y + area.h, bottom = -1;
    for (int y = area.y; y < area.y + area.h; ++y)
      for (int x = area.x; x < area.x + area.w; ++x)
        if (eng::Color c = pixel(x, y); c.r + c.g + c.b > 60) {
          left = std::min(left, x);
          right = std::max(right, x);
          top = std::min(top, y);
          bottom = std::max(bottom, y);
        }
    return {left, top, right - left + 1, bottom - top + 1};
  }

  eng::Engine engine;
  std::unique_ptr<eng::Display> display;
  eng::GameObject* canvas = nullptr;
  test::CanvasPixels pixels;
};

TEST_F(DrawnUi, ATextShrinksToFitItsBoxAndKeepsItsSizeWhenItFits) {
  struct Case {
    std::string text;
    eng::Vec2 box;
    int fontSize;
    bool shrinks;
  };
  const std::vector<Case> cases{
      {"SOUND OFF", {150, 84}, 24, true},            // too wide
      {"YOU WIN THE MATCH!", {540, 60}, 40, false},  // fits
      {"TALL", {400, 30}, 40, true},                 // too high
      {"two\nlines", {400, 60}, 30, true},           // lines count in the height
  };
  for (const Case& c : cases) {
    eng::GameObject& o = label(c.text, {640, 360}, c.box, c.fontSize);
    const int fitted = eng::fittedFontSize(o, display->assets());
    const eng::TextImage image = drawnAt(o, fitted);
    EXPECT_LE(image.width, c.box.x) << c.text;
    EXPECT_LE(image.height, c.box.y) << c.text;
    EXPECT_EQ(fitted < c.fontSize, c.shrinks) << c.text << " drawn at " << fitted;
    if (c.shrinks) {
      // The largest size that fits: one point more would not.
      const eng::TextImage larger = drawnAt(o, fitted + 1);
      EXPECT_TRUE(larger.width > c.box.x || larger.height > c.box.y) << c.text;
    }
    engine.destroy(o);
  }
  // Without a box there is nothing to fit.
  eng::GameObject& loose = engine.createObject("loose", canvas);
  loose.add<eng::UiText>("A LONG LONG TEXT", 40);
  EXPECT_EQ(eng::fittedFontSize(loose, display->assets()), 40);
}

TEST_F(DrawnUi, AShrunkTextStaysInsideItsBoxOnTheCanvasAndFollowsANewText) {
  eng::GameObject& o = label("SOUND OFF", {640, 360}, {150, 84}, 40);
  frame();
  const SDL_Rect lit = litBounds({400, 250, 480, 220});
  EXPECT_GE(lit.x, 640 - 75);
  EXPECT_LE(lit.x + lit.w, 640 + 75);
  EXPECT_GT(lit.w, 120);  // shrunk to fit, not to nothing

  o.get<eng::UiText>()->setText("ON");
  frame();
  EXPECT_EQ(eng::fittedFontSize(o, display->assets()), 40);
}

TEST_F(DrawnUi, TheFocusedButtonWearsAFrameThatMovesWithTheFocus) {
  auto button = [&](const std::string& name, eng::Vec2 centre) -> eng::UiButton& {
    eng::GameObject& o = box(name, centre, {200, 80});
    o.add<eng::UiImage>("", eng::Color{40, 40, 160, 255});
    auto& b = o.add<eng::UiButton>();
    b.onClick.push_back([] {});
    return b;
  };
  button("left", {300, 300});
  button("right", {900, 300});
  frame();
  const eng::Color frameColour = pixel(300, 300 - 40 - 6);  // just above the left button
  EXPECT_GT(frameColour.r, 200);
  EXPECT_GT(frameColour.g, 180);
  EXPECT_EQ(pixel(900, 300 - 40 - 6), (eng::Color{0, 0, 0, 255}));

  engine.input().keyDown(SDLK_RIGHT);
  frame();
  EXPECT_EQ(pixel(300, 300 - 40 - 6), (eng::Color{0, 0, 0, 255}));
  EXPECT_EQ(pixel(900, 300 - 40 - 6), frameColour);
}

void pushF11() {
  SDL_Event f11{};
  f11.type = SDL_KEYDOWN;
  f11.key.keysym.sym = SDLK_F11;
  SDL_PushEvent(&f11);
}

TEST_F(DrawnUi, LosingTheWindowsKeyboardIsToldAndTheFullScreenKeyIsNoGameKey) {
  SDL_Event lost{};
  lost.type = SDL_WINDOWEVENT;
  lost.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
  SDL_Event background{};
  background.type = SDL_APP_WILLENTERBACKGROUND;
  for (SDL_Event event : {lost, background}) {
    SDL_PushEvent(&event);
    pushF11();
    bool quit = false;
    display->pollEvents(engine.input(), quit);
    engine.frame(1.0 / 60);
    EXPECT_TRUE(engine.input().focusLost()) << event.type;
    EXPECT_FALSE(engine.input().keyPressed(SDLK_F11));
    engine.frame(1.0 / 60);
    EXPECT_FALSE(engine.input().focusLost()) << "one frame only";
  }
}

// Needs a display; the suite runs without one, so this runs by hand (xvfb-run with SDL_VIDEODRIVER=x11).
TEST(WindowKeys, F11SwitchesBetweenTheWindowAndDesktopFullScreen) {
  std::string error;
  auto display = eng::Display::open({}, error);
  if (!display) GTEST_SKIP() << error;
  eng::Engine engine;
  auto pressF11 = [&] {
    pushF11();
    bool quit = false;
    display->pollEvents(engine.input(), quit);
  };
  ASSERT_FALSE(display->fullscreen());
  pressF11();
  EXPECT_TRUE(display->fullscreen());
  pressF11();
  EXPECT_FALSE(display->fullscreen());
}

}  // namespace
