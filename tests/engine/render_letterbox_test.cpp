// The canvas fitted into windows of any shape, and the camera's world-to-canvas mapping.
#include "engine/display.h"
#include "engine/engine.h"
#include "engine/render2d.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

TEST(Letterbox, WindowPointsMapToCanvasPoints) {
  struct Case {
    int windowW, windowH;
    eng::Vec2 window;
    eng::Vec2 canvas;
  };
  const std::vector<Case> cases{
      {1280, 720, {0, 0}, {0, 0}},  // same size: identity
      {1280, 720, {1279, 719}, {1279, 719}},
      {640, 360, {320, 180}, {640, 360}},       // half size
      {2560, 1440, {2560, 1440}, {1280, 720}},  // double size
      {1280, 1024, {0, 152}, {0, 0}},           // taller: bars of 152 above and below
      {1280, 1024, {640, 872}, {640, 720}},
      {1280, 1024, {640, 100}, {640, -52}},  // in the bar: off the canvas
      {1920, 720, {320, 0}, {0, 0}},         // wider: bars of 320 left and right
      {1920, 720, {1600, 360}, {1280, 360}},
      {1920, 720, {100, 360}, {-220, 360}},
      {800, 800, {400, 400}, {640, 360}},  // square: scale 0.625, bars of 175
      {800, 800, {0, 175}, {0, 0}},
  };
  for (const Case& c : cases) {
    const eng::Vec2 got = eng::windowToCanvas(c.window, c.windowW, c.windowH);
    EXPECT_NEAR(got.x, c.canvas.x, 1e-3) << c.windowW << "x" << c.windowH << " at " << c.window.x << "," << c.window.y;
    EXPECT_NEAR(got.y, c.canvas.y, 1e-3) << c.windowW << "x" << c.windowH << " at " << c.window.x << "," << c.window.y;
  }
}

TEST(Letterbox, CanvasFillsOneSideAndIsCentredOnTheOther) {
  const eng::Letterbox tall = eng::letterbox(1280, 1024);
  EXPECT_FLOAT_EQ(tall.scale, 1.0f);
  EXPECT_FLOAT_EQ(tall.x, 0.0f);
  EXPECT_FLOAT_EQ(tall.y, 152.0f);
  EXPECT_FLOAT_EQ(tall.h, 720.0f);
  const eng::Letterbox wide = eng::letterbox(3000, 1080);
  EXPECT_FLOAT_EQ(wide.scale, 1.5f);
  EXPECT_FLOAT_EQ(wide.x, (3000 - 1920) / 2.0f);
  EXPECT_FLOAT_EQ(wide.w, 1920.0f);
  // A minimised window has no size; nothing may divide by zero.
  const eng::Vec2 p = eng::windowToCanvas({10, 10}, 0, 0);
  EXPECT_TRUE(std::isfinite(p.x) && std::isfinite(p.y));
}

TEST(Camera2D, WorldYUpLandsAboveTheCanvasCentre) {
  eng::Engine engine;
  eng::GameObject& eye = engine.createObject("Main Camera");
  eye.transform().localPosition = {1.0f, 2.0f, -10.0f};
  auto& camera = eye.add<eng::Camera2D>();
  camera.pixelsPerUnit = 50.0f;
  struct Case {
    eng::Vec2 world;
    eng::Vec2 canvas;
  };
  const std::vector<Case> cases{
      {{1, 2}, {640, 360}},
      {{3, 2}, {740, 360}},
      {{1, 4}, {640, 260}},
      {{-1, 0}, {540, 460}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(camera.worldToCanvas(c.world), c.canvas);
    EXPECT_EQ(camera.canvasToWorld(c.canvas), c.world);
  }
}

TEST(Camera2D, TheFirstShownOneIsUsed) {
  eng::Engine engine;
  eng::GameObject& off = engine.createObject("Off");
  off.add<eng::Camera2D>();
  off.setActive(false);
  auto& on = engine.createObject("On").add<eng::Camera2D>();
  engine.createObject("Later").add<eng::Camera2D>();
  EXPECT_EQ(eng::Camera2D::active(engine), &on);
  on.setEnabled(false);
  EXPECT_EQ(eng::Camera2D::active(engine)->gameObject().name(), "Later");
}

}  // namespace
