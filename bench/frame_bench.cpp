// Drawn frames on the software renderer, headless, as a window without GL draws them: the
// one-player match mid-round, Home and the main menu, each next to the cheapest frame there is,
// one full-canvas opaque picture copied to the same output.
#include "engine/assets.h"
#include "engine/display.h"
#include "engine/engine.h"
#include "engine/input.h"
#include "engine/render3d.h"
#include "engine/settings_store.h"
#include "engine/state_registry.h"
#include "engine/ui.h"
#include "match2d/how_to_play.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <functional>
#include <memory>
#include <string>

namespace {

constexpr double kFrame = 1.0 / 60.0;

// The 3D view wired in as the game wires it: a 2D frame must not pay for the 3D pass.
struct Headless {
  explicit Headless(benchmark::State& state) {
    std::string error;
    display = eng::Display::open({.headless = true}, error);
    if (!display) {
      state.SkipWithError(error.c_str());
      return;
    }
    display->setWorldPass(
        [this](SDL_Renderer& renderer, eng::Assets& assets) { view3d.draw(*engine, renderer, assets); });
  }
  std::unique_ptr<eng::Display> display;
  eng::View3D view3d;  // ends before the display, whose renderer holds its pictures
  eng::Engine* engine = nullptr;
};

// Every frame of the game is drawn, as a window draws them, and one in kSampledEvery is timed:
// a run times frames spread over half a minute of play, round ends and all (a frame that
// repeats the last costs nothing, so the game must move on between two). Reports the share of
// a 60 Hz frame one drawn frame takes. `play` is told the frame's number before it runs.
constexpr int kSampledEvery = 15;

void timeDrawn(benchmark::State& state, eng::Display& display, eng::Engine& engine,
               const std::function<void(long)>& play = {}) {
  display.draw(engine);  // pictures and texts loaded once
  long frame = 0;
  const auto advance = [&] {
    if (play) play(frame);
    engine.frame(kFrame);
    ++frame;
  };
  double seconds = 0.0;
  for (auto _ : state) {
    state.PauseTiming();
    for (int i = 1; i < kSampledEvery; ++i) {
      advance();
      display.draw(engine);
    }
    advance();
    state.ResumeTiming();
    const auto start = std::chrono::steady_clock::now();
    display.draw(engine);
    seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  }
  state.counters["of_60Hz_frame"] = seconds * 60.0 / double(state.iterations());
}

void BM_MatchFrameDrawn(benchmark::State& state) {
  Headless headless(state);
  if (!headless.display) return;
  eng::Display* display = headless.display.get();
  eng::StateRegistry::instance().resetAll();
  eng::Engine engine(7);
  headless.engine = &engine;
  engine.settings().setInt(HowToPlay::kSeenKey, 1);  // the round in play, not the first match's how-to
  engine.loadSceneNow("OnePlayer");
  for (int i = 0; i < 80; ++i) engine.frame(kFrame);
  if (eng::GameObject* banner = engine.find("startPanel")) {
    const eng::Vec2 at = eng::canvasRect(*banner).centre();
    engine.input().pointerDown(1, at);
    engine.input().pointerUp(1, at);
  }
  for (int i = 0; i < 120; ++i) engine.frame(kFrame);
  // The person pushes in a 0.6 s rhythm: both sides, the table and the HUD move, rounds end.
  timeDrawn(state, *display, engine, [&](long frame) {
    if (frame % 36 == 0) engine.input().keyDown(SDLK_l);
    if (frame % 36 == 18) engine.input().keyUp(SDLK_l);
  });
}
BENCHMARK(BM_MatchFrameDrawn)->Unit(benchmark::kMillisecond);

// A menu scene once its entrance animations have settled.
void menuFrame(benchmark::State& state, const char* scene) {
  Headless headless(state);
  if (!headless.display) return;
  eng::Display* display = headless.display.get();
  eng::StateRegistry::instance().resetAll();
  eng::Engine engine(7);
  headless.engine = &engine;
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
  Headless headless(state);
  if (!headless.display) return;
  eng::Display* display = headless.display.get();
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
