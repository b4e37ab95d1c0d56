// One 3D physics step of the whole one-player match in "GameScene" (behaviours, our 3D layer,
// Bullet) next to the same bodies and hinges stepped in a bare Bullet world; and a drawn frame
// of it on the software renderer next to its rasterising alone.
#include "raw_bullet.h"

#include "engine/display.h"
#include "engine/engine.h"
#include "engine/input.h"
#include "engine/physics3d.h"
#include "engine/render3d.h"
#include "match3d/player_control.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <string>

namespace {

constexpr float kStep = 0.02f;
constexpr int kWarmUpSteps = 150;
constexpr int kPushSteps = 25;  // the person's key goes down or up every half second

// One frame of exactly one physics step, whatever the scene set the time scale to: a point
// freezes play, and the benchmark plays on.
void stepOnce(eng::Engine& engine) {
  float scale = engine.time().timeScale();
  if (scale <= 0.0f) engine.time().setTimeScale(scale = 1.0f);
  engine.frame(kStep / scale);
}

// A one-player match begun from the selection screen, the computer playing, a second in.
std::unique_ptr<eng::Engine> startedMatch() {
  auto engine = std::make_unique<eng::Engine>(7);
  PlayerControl::onePlayerPlaying = true;
  PlayerControl::restartGame = true;
  engine->loadSceneNow("GameScene");
  for (int i = 0; i < kWarmUpSteps; ++i) stepOnce(*engine);
  return engine;
}

bool layersMeet(const eng::Physics3D& physics, const btCollisionObject& a, const btCollisionObject& b) {
  const eng::GameObject* oa = eng::Physics3D::ownerOf(a);
  const eng::GameObject* ob = eng::Physics3D::ownerOf(b);
  return !oa || !ob || physics.layersCollide(oa->layer(), ob->layer());
}

double secondsSince(std::chrono::steady_clock::time_point start) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

enum class Timed { Match, BareBullet };

// Both benchmarks do the same work and time one side of it: before each step of the match the
// bare copy takes the match's state and steps too, so both solve the same bodies in the same
// poses, while the person's key goes down and up.
void runMatchAndBareCopy(benchmark::State& state, Timed timed) {
  auto engine = startedMatch();
  eng::Physics3D& physics = engine->physics3d();
  bench3d::RawBulletWorld bare(physics.world(), [&physics](const btCollisionObject& a, const btCollisionObject& b) {
    return layersMeet(physics, a, b);
  });
  long steps = 0;
  bool pushing = false;
  double matchTotal = 0.0, bareTotal = 0.0;
  for (auto _ : state) {
    bare.takeStateOf();
    auto start = std::chrono::steady_clock::now();
    bare.step(kStep);
    const double bareSeconds = secondsSince(start);
    if (steps++ % kPushSteps == 0) {
      pushing = !pushing;
      pushing ? engine->input().keyDown(SDLK_l) : engine->input().keyUp(SDLK_l);
    }
    start = std::chrono::steady_clock::now();
    stepOnce(*engine);
    const double matchSeconds = secondsSince(start);
    state.SetIterationTime(timed == Timed::Match ? matchSeconds : bareSeconds);
    matchTotal += matchSeconds;
    bareTotal += bareSeconds;
  }
  // Timed step by step side by side, so the machine's ups and downs fall on both alike.
  if (timed == Timed::Match && bareTotal > 0.0) state.counters["vs_bare"] = matchTotal / bareTotal;
  state.counters["bodies"] = bare.bodies();
  state.counters["hinges"] = bare.hinges();
}

void BM_Match3DStep(benchmark::State& state) { runMatchAndBareCopy(state, Timed::Match); }
BENCHMARK(BM_Match3DStep)->UseManualTime();

void BM_RawBulletStep(benchmark::State& state) { runMatchAndBareCopy(state, Timed::BareBullet); }
BENCHMARK(BM_RawBulletStep)->UseManualTime();

struct DrawnMatch {
  DrawnMatch() {
    std::string error;
    display = eng::Display::open({.headless = true}, error);
    if (!display) return;
    engine = startedMatch();
    view.draw(*engine, display->renderer(), display->assets());  // pictures loaded and shaded once
  }
  std::unique_ptr<eng::Display> display;
  std::unique_ptr<eng::Engine> engine;
  eng::View3D view;
};

// The whole 3D pass of a match frame: projection, clipping, ordering and drawing.
void BM_DrawMatch3DFrame(benchmark::State& state) {
  DrawnMatch m;
  if (!m.display) return state.SkipWithError("no headless display");
  eng::Frame3DStats stats;
  for (auto _ : state) stats = m.view.draw(*m.engine, m.display->renderer(), m.display->assets());
  state.counters["triangles"] = stats.triangles;
}
BENCHMARK(BM_DrawMatch3DFrame)->Unit(benchmark::kMillisecond);

// The whole drawn frame of the match, its HUD and panels included, as the program draws it;
// beside BM_FullCanvasPictureFrame. Every step is drawn and one in kSampledEvery timed, so a run
// times frames spread over half a minute of play, the person pushing in a rhythm.
void BM_Match3DFrameDrawn(benchmark::State& state) {
  constexpr int kSampledEvery = 12;
  DrawnMatch m;
  if (!m.display) return state.SkipWithError("no headless display");
  m.display->setWorldPass(
      [&](SDL_Renderer& renderer, eng::Assets& assets) { m.view.draw(*m.engine, renderer, assets); });
  m.display->draw(*m.engine);
  long steps = 0;
  bool pushing = false;
  const auto advance = [&] {
    if (steps++ % kPushSteps == 0) {
      pushing = !pushing;
      pushing ? m.engine->input().keyDown(SDLK_l) : m.engine->input().keyUp(SDLK_l);
    }
    stepOnce(*m.engine);
  };
  for (auto _ : state) {
    state.PauseTiming();
    for (int i = 1; i < kSampledEvery; ++i) {
      advance();
      m.display->draw(*m.engine);
    }
    advance();
    state.ResumeTiming();
    m.display->draw(*m.engine);
  }
}
BENCHMARK(BM_Match3DFrameDrawn)->Unit(benchmark::kMillisecond);

// The baseline: the same triangles, collected once, handed to SDL.
void BM_RasterMatch3DFrame(benchmark::State& state) {
  DrawnMatch m;
  if (!m.display) return state.SkipWithError("no headless display");
  m.view.collect(*m.engine, m.display->renderer(), m.display->assets());
  for (auto _ : state) m.view.present(m.display->renderer());
}
BENCHMARK(BM_RasterMatch3DFrame)->Unit(benchmark::kMillisecond);

}  // namespace
