// A frame is drawn again only where it changed since the last one, over a kept picture of the
// layers below what moves. Played for a while, every frame must be the one drawn from nothing.
#include "engine/assets.h"
#include "engine/display.h"
#include "engine/engine.h"
#include "engine/input.h"
#include "engine/render3d.h"
#include "engine/settings_store.h"
#include "engine/state_registry.h"
#include "engine/ui.h"
#include "match2d/how_to_play.h"
#include "tests/support/canvas_pixels.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

// The pixels that differ between two reads of the canvas.
int differing(const test::CanvasPixels& a, const test::CanvasPixels& b) {
  int count = 0;
  for (int y = 0; y < eng::kCanvasHeight; ++y)
    for (int x = 0; x < eng::kCanvasWidth; ++x) count += a.at(x, y) == b.at(x, y) ? 0 : 1;
  return count;
}

class KeptFrame : public ::testing::TestWithParam<const char*> {};

TEST_P(KeptFrame, EveryFrameDrawnWhereItChangedIsTheFrameDrawnWhole) {
  std::string error;
  std::unique_ptr<eng::Display> display = eng::Display::open({.headless = true}, error);
  ASSERT_TRUE(display) << error;
  eng::StateRegistry::instance().resetAll();
  eng::Engine engine(11);
  eng::View3D view3d;  // wired in as the game wires it
  display->setWorldPass([&](SDL_Renderer& renderer, eng::Assets& assets) { view3d.draw(engine, renderer, assets); });
  engine.settings().setInt(HowToPlay::kSeenKey, 1);
  engine.loadSceneNow(GetParam());
  test::CanvasPixels kept, whole;
  for (int frame = 1; frame <= 420; ++frame) {
    if (frame == 60)
      if (eng::GameObject* banner = engine.find("startPanel")) {
        engine.input().pointerDown(1, eng::canvasRect(*banner).centre());
        engine.input().pointerUp(1, eng::canvasRect(*banner).centre());
      }
    // A push in a 0.7 s rhythm: both sides, the table, the crowd and the HUD move.
    if (frame % 42 == 0) engine.input().keyDown(SDLK_l);
    if (frame % 42 == 21) engine.input().keyUp(SDLK_l);
    engine.frame(1.0 / 60.0);
    display->draw(engine);
    if (frame % 30 != 0) continue;
    kept.read(display->renderer());
    display->assets().releaseTextures();  // nothing kept: the next frame is drawn from nothing
    display->draw(engine);
    whole.read(display->renderer());
    EXPECT_EQ(differing(kept, whole), 0) << GetParam() << ", frame " << frame;
  }
}

INSTANTIATE_TEST_SUITE_P(Scenes, KeptFrame, ::testing::Values("OnePlayer", "Home", "MainMenu"));

}  // namespace
