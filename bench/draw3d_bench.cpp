// One drawn frame of a 3D arena on the software renderer, headless: the whole 3D path
// (projection, clipping, ordering, drawing) next to the same triangles handed straight to SDL.
#include "arena3d.h"

#include "engine/display.h"
#include "engine/engine.h"
#include "engine/render3d.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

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

// The baseline: the rasteriser's share alone, the triangles collected once.
void BM_Raster3DFrame(benchmark::State& state) {
  Stage stage;
  if (!stage.display) return state.SkipWithError("no headless display");
  stage.view.collect(stage.engine, stage.display->renderer(), stage.display->assets());
  for (auto _ : state) stage.view.present(stage.display->renderer());
}
BENCHMARK(BM_Raster3DFrame)->Unit(benchmark::kMillisecond);

}  // namespace
