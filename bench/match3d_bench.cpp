// The 3D match: one physics step of the whole one-player match (behaviours, our physics layer,
// Bullet; the computer and a beat on the person's key keep it in play) next to the same bodies
// and hinges stepped in a bare Bullet world; and one drawn frame of the match on the software
// renderer.
#include "raw_bullet.h"

#include "services/home_offer.h"
#include "engine/display.h"
#include "engine/engine.h"
#include "engine/physics3d.h"
#include "engine/render3d.h"
#include "match3d/player_control.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

namespace {

constexpr float kStep = 0.02f;
constexpr int kWarmUpSteps = 100;
// The person's key on this beat, so the match never comes to rest.
constexpr int kBeatSteps = 20;

void stepOnce(eng::Engine& engine) {
  // A point freezes the match: the benchmark plays on regardless.
  if (engine.time().timeScale() <= 0.0f) engine.time().setTimeScale(1.0f);
  engine.frame(kStep / engine.time().timeScale());
}

std::unique_ptr<eng::Engine> startedMatch() {
  PlayerControl::restartGame = true;
  PlayerControl::onePlayerPlaying = true;
  HomeScriptState::twoD = false;
  auto engine = std::make_unique<eng::Engine>(7);
  engine->loadSceneNow("GameScene");
  for (int i = 0; i < kWarmUpSteps; ++i) stepOnce(*engine);
  return engine;
}

// The blue character's legs on the beat; the computer plays orange on its own.
void beat(eng::Engine& engine, long step) {
  if (step % kBeatSteps != 0) return;
  auto* blue = engine.find("BluePlayer")->get<PlayerControl>();
  (step / kBeatSteps) % 2 ? blue->ButtonPressedUp() : blue->ButtonPressedDown();
}

void BM_Match3DStep(benchmark::State& state) {
  auto engine = startedMatch();
  long step = 0;
  for (auto _ : state) {
    beat(*engine, step++);
    stepOnce(*engine);
  }
}
BENCHMARK(BM_Match3DStep);

// The same bodies and hinges as the match, stepped bare.
void BM_Match3DRawBulletStep(benchmark::State& state) {
  auto engine = startedMatch();
  eng::Physics3D& physics = engine->physics3d();
  bench3d::RawBulletWorld raw(physics.world(), [&physics](const btCollisionObject& a, const btCollisionObject& b) {
    const eng::GameObject* oa = eng::Physics3D::ownerOf(a);
    const eng::GameObject* ob = eng::Physics3D::ownerOf(b);
    return !oa || !ob || physics.layersCollide(oa->layer(), ob->layer());
  });
  for (auto _ : state) raw.step(kStep);
}
BENCHMARK(BM_Match3DRawBulletStep);

void BM_Match3DFrameDrawn(benchmark::State& state) {
  std::string error;
  auto display = eng::Display::open({.headless = true}, error);
  if (!display) {
    state.SkipWithError(error.c_str());
    return;
  }
  auto engine = startedMatch();
  eng::View3D view;
  display->setWorldPass([&](SDL_Renderer& renderer, eng::Assets& assets) { view.draw(*engine, renderer, assets); });
  display->draw(*engine);
  for (auto _ : state) display->draw(*engine);
}
BENCHMARK(BM_Match3DFrameDrawn)->Unit(benchmark::kMillisecond);

}  // namespace
