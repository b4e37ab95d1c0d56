// One drawn frame of the one-player match on the software renderer, mid-round.
#include "engine/display.h"
#include "engine/engine.h"
#include "engine/input.h"
#include "engine/ui.h"

#include <benchmark/benchmark.h>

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
  for (auto _ : state) display->draw(engine);
  state.counters["budget_share"] = benchmark::Counter(60.0 * state.iterations(), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_MatchFrameDrawn)->Unit(benchmark::kMillisecond);

}  // namespace
