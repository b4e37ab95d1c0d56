// Drawn frames on the software renderer, headless, as a window without GL draws them: the
// one-player match mid-round, Home and the main menu, each next to the cheapest frame there is,
// one full-canvas opaque picture copied to the same output.
#include "engine/assets.h"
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

std::unique_ptr<eng::Display> headless(benchmark::State& state) {
  std::string error;
  auto display = eng::Display::open({.headless = true}, error);
  if (!display) state.SkipWithError(error.c_str());
  return display;
}

// Times display.draw and reports the share of a 60 Hz frame one drawn frame takes.
void timeDrawn(benchmark::State& state, eng::Display& display, eng::Engine& engine) {
  display.draw(engine);  // pictures and texts loaded once
  const auto start = std::chrono::steady_clock::now();
  for (auto _ : state) display.draw(engine);
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  state.counters["of_60Hz_frame"] = seconds * 60.0 / double(state.iterations());
}

void BM_MatchFrameDrawn(benchmark::State& state) {
  auto display = headless(state);
  if (!display) return;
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
  timeDrawn(state, *display, engine);
}
BENCHMARK(BM_MatchFrameDrawn)->Unit(benchmark::kMillisecond);

// A menu scene once its entrance animations have settled.
void menuFrame(benchmark::State& state, const char* scene) {
  auto display = headless(state);
  if (!display) return;
  eng::StateRegistry::instance().resetAll();
  eng::Engine engine(7);
  engine.loadSceneNow(scene);
  for (int i = 0; i < 180; ++i) engine.frame(kFrame);
  timeDrawn(state, *display, engine);
}

void BM_HomeFrameDrawn(benchmark::State& state) { menuFrame(state, "Home"); }
BENCHMARK(BM_HomeFrameDrawn)->Unit(benchmark::kMillisecond);

void BM_MainMenuFrameDrawn(benchmark::State& state) { menuFrame(state, "MainMenu"); }
BENCHMARK(BM_MainMenuFrameDrawn)->Unit(benchmark::kMillisecond);

// The baseline: one opaque picture the size of the canvas copied to the output and presented.
void BM_FullCanvasPictureFrame(benchmark::State& state) {
  auto display = headless(state);
  if (!display) return;
  SDL_Renderer& renderer = display->renderer();
  SDL_Texture* picture = display->assets().texture("arenas/arena_0");
  if (display->assets().isPlaceholder(picture)) return state.SkipWithError("no arena picture");
  SDL_SetTextureBlendMode(picture, SDL_BLENDMODE_NONE);
  SDL_SetRenderTarget(&renderer, nullptr);
  for (auto _ : state) {
    SDL_RenderCopy(&renderer, picture, nullptr, nullptr);
    SDL_RenderPresent(&renderer);
  }
}
BENCHMARK(BM_FullCanvasPictureFrame)->Unit(benchmark::kMillisecond);

}  // namespace
