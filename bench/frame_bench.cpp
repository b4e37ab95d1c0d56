// One drawn frame of the one-player match on the software renderer, mid-round: the canvas, then
// its copy to the output, as a window without GL draws it.
#include "engine/display.h"
#include "engine/engine.h"
#include "engine/input.h"
#include "engine/state_registry.h"
#include "engine/ui.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <string>

namespace {

constexpr double kFrame = 1.0 / 60.0;

void BM_MatchFrameDrawn(benchmark::State& state) {
  std::string error;
  auto display = eng::Display::open({.headless = true}, error);
  if (!display) {
    state.SkipWithError(error.c_str());
    return;
  }
  eng::StateRegistry::instance().resetAll();
  eng::Engine engine(7);
  engine.loadSceneNow("OnePlayer");
  for (int i = 0; i < 80; ++i) engine.frame(kFrame);
  if (eng::GameObject* banner = engine.find("startPanel")) {
    const eng::Vec2 at = eng::canvasRect(*banner).centre();
    engine.input().pointerDown(1, at);
    engine.input().pointerUp(1, at);
  }
  for (int i = 0; i < 120; ++i) engine.frame(kFrame);
  display->draw(engine);
  const auto start = std::chrono::steady_clock::now();
  for (auto _ : state) display->draw(engine);
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  // The share of a 60 Hz frame one drawn frame takes.
  state.counters["of_60Hz_frame"] = seconds * 60.0 / double(state.iterations());
}
BENCHMARK(BM_MatchFrameDrawn)->Unit(benchmark::kMillisecond);

}  // namespace
