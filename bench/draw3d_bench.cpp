// One drawn frame of a 3D arena on the software renderer, headless: the whole 3D path
// (projection, clipping, ordering, drawing) next to the same triangles handed straight to SDL,
// and the same frame while the bodies move, and while the camera moves.
#include "arena3d.h"

#include "engine/display.h"
#include "engine/engine.h"
#include "engine/render3d.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace {

struct Stage {
  Stage() {
    std::string error;
    display = eng::Display::open({.headless = true}, error);
    if (!display) return;
    bench3d::buildArena(engine);
    engine.frame(1.0 / 60);                                     // wakes the scene
    view.draw(engine, display->renderer(), display->assets());  // loads and shades the pictures once
  }
  std::unique_ptr<eng::Display> display;
  eng::Engine engine;
  eng::View3D view;
};

void BM_Draw3DFrame(benchmark::State& state) {
  Stage stage;
  if (!stage.display) return state.SkipWithError("no headless display");
  eng::Frame3DStats stats;
  for (auto _ : state) stats = stage.view.draw(stage.engine, stage.display->renderer(), stage.display->assets());
  state.counters["triangles"] = stats.triangles;
  state.counters["batches"] = stats.batches;
}
BENCHMARK(BM_Draw3DFrame)->Unit(benchmark::kMillisecond);

// Draws the stage every iteration, `move` changing it first (told the frame's number), and
// reports the last frame's figures.
template <typename Move>
void drawWhileMoving(benchmark::State& state, Stage& stage, Move move) {
  eng::Frame3DStats stats;
  long frame = 0;
  for (auto _ : state) {
    move(++frame);
    stats = stage.view.draw(stage.engine, stage.display->renderer(), stage.display->assets());
  }
  state.counters["triangles"] = stats.triangles;
  state.counters["redrawn"] = stats.keptRedrawn;
}

// The characters sway and bob every frame, as bodies in play do, their shadows with them; the
// hall stays kept.
void BM_Draw3DFrameBodiesMoving(benchmark::State& state) {
  Stage stage;
  if (!stage.display) return state.SkipWithError("no headless display");
  std::vector<std::pair<eng::GameObject*, glm::vec3>> bodies;
  for (const char* name : {"Player1", "Player2"})
    if (eng::GameObject* body = stage.engine.find(name)) bodies.emplace_back(body, body->position3D());
  drawWhileMoving(state, stage, [&](long frame) {
    const float t = float(frame) / 60.0f;
    for (auto& [body, home] : bodies)
      body->setPosition3D(home + glm::vec3{0.0f, 0.2f * std::sin(5.0f * t), 0.1f * std::sin(3.0f * t)});
  });
}
BENCHMARK(BM_Draw3DFrameBodiesMoving)->Unit(benchmark::kMillisecond);

// The camera sways a little every frame, so the kept picture of the hall is drawn again each time:
// what a frame costs while the view moves.
void BM_Draw3DFrameCameraMoving(benchmark::State& state) {
  Stage stage;
  if (!stage.display) return state.SkipWithError("no headless display");
  eng::GameObject& camera = eng::Camera3D::active(stage.engine)->gameObject();
  const glm::vec3 home = camera.position3D();
  drawWhileMoving(state, stage, [&](long frame) {
    camera.setPosition3D(home + glm::vec3{0.0f, 0.01f * float(frame % 2), 0.0f});
  });
}
BENCHMARK(BM_Draw3DFrameCameraMoving)->Unit(benchmark::kMillisecond);

// The baseline: the rasteriser's share alone, the triangles collected once.
void BM_Raster3DFrame(benchmark::State& state) {
  Stage stage;
  if (!stage.display) return state.SkipWithError("no headless display");
  stage.view.collect(stage.engine, stage.display->renderer(), stage.display->assets());
  for (auto _ : state) stage.view.present(stage.display->renderer());
}
BENCHMARK(BM_Raster3DFrame)->Unit(benchmark::kMillisecond);

}  // namespace
