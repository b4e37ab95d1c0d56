// One physics step of the whole one-player match (behaviours, our physics layer, Box2D),
// side by side with the same bodies and joints stepped in a bare Box2D world from the same
// state, both in play for the whole run. Every heap allocation of the process is counted, so
// a step that allocates shows up as allocs_per_step (steps with no input event).
#include "common/canvas_script_state.h"
#include "common/string_values.h"
#include "engine/engine.h"
#include "engine/input.h"
#include "engine/physics2d.h"
#include "engine/state_registry.h"
#include "engine/ui.h"

#include <SDL_keycode.h>
#include <benchmark/benchmark.h>
#include <box2d/box2d.h>

#include <chrono>
#include <cstdlib>
#include <map>
#include <memory>
#include <new>
#include <utility>
#include <vector>

namespace {
std::size_t allocations = 0;
}

void* operator new(std::size_t size) {
  ++allocations;
  if (void* p = std::malloc(size ? size : 1)) return p;
  throw std::bad_alloc();
}
// GCC 12 takes the malloc inside the replaced new for a mismatch; it is the pair it belongs to.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
#pragma GCC diagnostic pop

namespace {

constexpr float kStep = 0.02f;
constexpr double kBannerFrame = 1.0 / 60.0;
// Orange holds its key this many steps, then lets go as long: a steady push against the computer.
constexpr int kPushSteps = 18;

// One frame of exactly one physics step, whatever the scene set the time scale to.
void stepOnce(eng::Engine& engine) {
  float scale = engine.time().timeScale();
  if (scale <= 0.0f) engine.time().setTimeScale(scale = 1.0f);
  engine.frame(kStep / scale);
}

bool inPlay() { return StringValues::isStarted && !CanvasScriptState::playerScored && !CanvasScriptState::gameEnd; }

void tap(eng::Engine& engine, const char* name) {
  if (eng::GameObject* object = engine.find(name)) {
    const eng::Vec2 at = eng::canvasRect(*object).centre();
    engine.input().pointerDown(1, at);
    engine.input().pointerUp(1, at);
  }
}

// A fresh match as a fresh launch has it, the how-to card and then the start banner tapped
// away as a player does; null when play never began.
std::unique_ptr<eng::Engine> startedMatch() {
  eng::StateRegistry::instance().resetAll();
  auto engine = std::make_unique<eng::Engine>(7);
  engine->loadSceneNow("OnePlayer");
  // Bodies at rest would sleep in one world and not the other; both keep every body awake.
  engine->physics2d().world().SetAllowSleeping(false);
  for (int frame = 0; !StringValues::isStarted && frame < 600; ++frame) {
    if (frame == 60) tap(*engine, "howTo.panel");
    if (frame == 90) tap(*engine, "startPanel");
    engine->frame(kBannerFrame);
  }
  return inPlay() ? std::move(engine) : nullptr;
}

// A bare copy of the scene's world, every body with its fixtures and every hinge, paired with
// the originals so it can take their state before each step.
struct BareWorld {
  std::unique_ptr<b2World> world;
  std::vector<std::pair<b2Body*, b2Body*>> bodies;                    // match, copy
  std::vector<std::pair<b2RevoluteJoint*, b2RevoluteJoint*>> hinges;  // match, copy

  explicit BareWorld(b2World& from);
  // Poses, speeds and the rigs' motors and limits as the match has them now.
  void takeStateOf() const;
};

BareWorld::BareWorld(b2World& from) : world(std::make_unique<b2World>(from.GetGravity())) {
  world->SetAllowSleeping(false);
  std::map<const b2Body*, b2Body*> copies;
  for (b2Body* b = from.GetBodyList(); b; b = b->GetNext()) {
    b2BodyDef def;
    def.type = b->GetType();
    def.position = b->GetPosition();
    def.angle = b->GetAngle();
    def.linearVelocity = b->GetLinearVelocity();
    def.angularVelocity = b->GetAngularVelocity();
    def.linearDamping = b->GetLinearDamping();
    def.angularDamping = b->GetAngularDamping();
    def.gravityScale = b->GetGravityScale();
    def.fixedRotation = b->IsFixedRotation();
    def.bullet = b->IsBullet();
    def.enabled = b->IsEnabled();
    b2Body* copy = world->CreateBody(&def);
    for (b2Fixture* f = b->GetFixtureList(); f; f = f->GetNext()) {
      b2FixtureDef fd;
      fd.shape = f->GetShape();
      fd.density = f->GetDensity();
      fd.friction = f->GetFriction();
      fd.restitution = f->GetRestitution();
      fd.isSensor = f->IsSensor();
      fd.filter = f->GetFilterData();
      copy->CreateFixture(&fd);
    }
    b2MassData mass;
    b->GetMassData(&mass);
    copy->SetMassData(&mass);
    copies[b] = copy;
    bodies.emplace_back(b, copy);
  }
  for (b2Joint* j = from.GetJointList(); j; j = j->GetNext()) {
    auto* hinge = static_cast<b2RevoluteJoint*>(j);
    b2RevoluteJointDef def;
    def.bodyA = copies[hinge->GetBodyA()];
    def.bodyB = copies[hinge->GetBodyB()];
    def.localAnchorA = hinge->GetLocalAnchorA();
    def.localAnchorB = hinge->GetLocalAnchorB();
    def.referenceAngle = hinge->GetReferenceAngle();
    def.enableLimit = hinge->IsLimitEnabled();
    def.lowerAngle = hinge->GetLowerLimit();
    def.upperAngle = hinge->GetUpperLimit();
    def.enableMotor = hinge->IsMotorEnabled();
    def.motorSpeed = hinge->GetMotorSpeed();
    def.maxMotorTorque = hinge->GetMaxMotorTorque();
    hinges.emplace_back(hinge, static_cast<b2RevoluteJoint*>(world->CreateJoint(&def)));
  }
}

void BareWorld::takeStateOf() const {
  for (auto [match, copy] : bodies) {
    if (copy->GetType() == b2_staticBody) continue;
    copy->SetEnabled(match->IsEnabled());
    copy->SetTransform(match->GetPosition(), match->GetAngle());
    copy->SetLinearVelocity(match->GetLinearVelocity());
    copy->SetAngularVelocity(match->GetAngularVelocity());
  }
  for (auto [match, copy] : hinges) {
    copy->EnableMotor(match->IsMotorEnabled());
    copy->SetMotorSpeed(match->GetMotorSpeed());
    copy->SetMaxMotorTorque(match->GetMaxMotorTorque());
    copy->EnableLimit(match->IsLimitEnabled());
    copy->SetLimits(match->GetLowerLimit(), match->GetUpperLimit());
  }
}

int touchingContacts(b2World& world) {
  int touching = 0;
  for (b2Contact* c = world.GetContactList(); c; c = c->GetNext()) touching += c->IsTouching() ? 1 : 0;
  return touching;
}

double secondsSince(std::chrono::steady_clock::time_point start) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

enum class Timed { Match, BareBox2D };

// Both benchmarks do the same work and time one side of it: before each step of the match the
// bare copy takes the match's state and steps too, so both solve the same bodies in the same
// poses. The match is played on, orange pushing against the computer; a decided round gives way
// to a fresh match.
void runMatchAndBareCopy(benchmark::State& state, Timed timed) {
  auto engine = startedMatch();
  if (!engine) return state.SkipWithError("the match never got into play");
  auto bare = std::make_unique<BareWorld>(engine->physics2d().world());
  // A key going down or up calls the game's handlers, which may allocate; the steps between are
  // the ones that must not.
  std::size_t allocated = 0;
  long quietSteps = 0;
  double touching = 0.0;
  long steps = 0;
  bool pushing = false;
  double matchTotal = 0.0, bareTotal = 0.0;
  for (auto _ : state) {
    bare->takeStateOf();
    auto start = std::chrono::steady_clock::now();
    bare->world->Step(kStep, engine->physics2d().velocityIterations(), engine->physics2d().positionIterations());
    const double bareSeconds = secondsSince(start);

    const bool keyChanges = steps++ % kPushSteps == 0;
    if (keyChanges) {
      pushing = !pushing;
      pushing ? engine->input().keyDown(SDLK_l) : engine->input().keyUp(SDLK_l);
    }
    const std::size_t before = allocations;
    start = std::chrono::steady_clock::now();
    stepOnce(*engine);
    const double matchSeconds = secondsSince(start);
    if (!keyChanges) {
      allocated += allocations - before;
      ++quietSteps;
    }
    state.SetIterationTime(timed == Timed::Match ? matchSeconds : bareSeconds);
    matchTotal += matchSeconds;
    bareTotal += bareSeconds;
    touching += touchingContacts(timed == Timed::Match ? engine->physics2d().world() : *bare->world);
    if (!inPlay()) {
      bare.reset();
      engine = startedMatch();
      if (!engine) return state.SkipWithError("the match never got into play");
      bare = std::make_unique<BareWorld>(engine->physics2d().world());
      pushing = false;
    }
  }
  if (timed == Timed::Match) {
    state.counters["allocs_per_step"] = quietSteps ? double(allocated) / double(quietSteps) : 0.0;
    // Timed step by step side by side, so the machine's ups and downs fall on both alike.
    if (bareTotal > 0.0) state.counters["vs_bare"] = matchTotal / bareTotal;
  }
  state.counters["contacts"] = benchmark::Counter(touching, benchmark::Counter::kAvgIterations);
}

void BM_MatchSceneStep(benchmark::State& state) { runMatchAndBareCopy(state, Timed::Match); }
BENCHMARK(BM_MatchSceneStep)->UseManualTime();

void BM_RawBox2DStep(benchmark::State& state) { runMatchAndBareCopy(state, Timed::BareBox2D); }
BENCHMARK(BM_RawBox2DStep)->UseManualTime();

}  // namespace

BENCHMARK_MAIN();
