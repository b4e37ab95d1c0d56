// One physics step of the whole one-player match (behaviours, our physics layer, Box2D),
// side by side with the same bodies and joints stepped in a bare Box2D world.
#include "engine/engine.h"
#include "engine/physics2d.h"
#include "common/string_values.h"

#include <benchmark/benchmark.h>
#include <box2d/box2d.h>

#include <map>
#include <memory>

namespace {

constexpr float kStep = 0.02f;
constexpr int kWarmUpFrames = 150;

// One frame of exactly one physics step, whatever the scene set the time scale to.
void stepOnce(eng::Engine& engine) {
  float scale = engine.time().timeScale();
  if (scale <= 0.0f) engine.time().setTimeScale(scale = 1.0f);
  engine.frame(kStep / scale);
}

std::unique_ptr<eng::Engine> startedMatch() {
  auto engine = std::make_unique<eng::Engine>(7);
  engine->loadSceneNow("OnePlayer");
  StringValues::isStarted = true;  // the computer plays from the first frame
  // Bodies at rest would sleep in one world and not the other; both keep every body awake.
  engine->physics2d().world().SetAllowSleeping(false);
  for (int i = 0; i < kWarmUpFrames; ++i) stepOnce(*engine);
  return engine;
}

// A bare copy of the scene's world: every body with its fixtures, every hinge.
std::unique_ptr<b2World> copyWorld(b2World& from) {
  auto to = std::make_unique<b2World>(from.GetGravity());
  to->SetAllowSleeping(false);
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
    def.enabled = b->IsEnabled();
    b2Body* copy = to->CreateBody(&def);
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
    to->CreateJoint(&def);
  }
  return to;
}

void BM_MatchSceneStep(benchmark::State& state) {
  auto engine = startedMatch();
  for (auto _ : state) stepOnce(*engine);
}
BENCHMARK(BM_MatchSceneStep);

void BM_RawBox2DStep(benchmark::State& state) {
  auto engine = startedMatch();
  eng::Physics2D& physics = engine->physics2d();
  auto world = copyWorld(physics.world());
  for (auto _ : state) world->Step(kStep, physics.velocityIterations(), physics.positionIterations());
}
BENCHMARK(BM_RawBox2DStep);

}  // namespace

BENCHMARK_MAIN();
