// One 3D physics step of a match-sized rig (two seated characters whose legs are driven by six
// hinge motors each, a table, a floor and two zones) through the engine, next to the same bodies
// and hinges stepped in a bare Bullet world. Both worlds stay in play for the whole run.
#include "raw_bullet.h"

#include "engine/engine.h"
#include "engine/physics3d.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

namespace {

constexpr float kStep = 0.02f;
constexpr int kWarmUpSteps = 100;

eng::GameObject& body(eng::Engine& e, eng::GameObject* parent, const std::string& name, glm::vec3 at,
                      glm::vec3 size, float mass, eng::BodyType3D type = eng::BodyType3D::Dynamic) {
  eng::GameObject& o = parent ? parent->addChild(name) : e.createObject(name);
  o.setPosition3D(at);
  auto& rb = o.add<eng::Rigidbody3D>();
  rb.setBodyType(type);
  rb.setMass(mass);
  o.add<eng::BoxCollider3D>(size);
  o.setTag("Player");
  return o;
}

void hinge(eng::GameObject& own, eng::GameObject& to, glm::vec3 anchor, float speed, float lo, float hi) {
  auto& h = own.add<eng::HingeJoint3D>();
  h.connectedBody = to.get<eng::Rigidbody3D>();
  h.anchor = anchor;
  h.setUseLimits(true);
  h.setLimits({lo, hi});
  h.setUseMotor(true);
  h.setMotor({speed, 300.0f});
}

void character(eng::Engine& e, const std::string& name, float z, float facing) {
  eng::GameObject& root = e.createObject(name);
  eng::GameObject& torso = body(e, &root, "MidRig", {0.0f, 1.5f, z}, {0.8f, 1.0f, 0.5f}, 8.0f);
  for (float side : {-1.0f, 1.0f}) {
    eng::GameObject& thigh = body(e, &root, "Thigh", {0.22f * side, 0.95f, z + 0.35f * facing}, {0.3f, 0.3f, 0.7f}, 2.0f);
    eng::GameObject& shin = body(e, &root, "Shin", {0.22f * side, 0.55f, z + 0.7f * facing}, {0.26f, 0.7f, 0.26f}, 1.5f);
    eng::GameObject& foot = body(e, &root, side < 0 ? "Foot" : (facing > 0 ? "rightFootO" : "leftFootB"),
                                 {0.22f * side, 0.12f, z + 0.85f * facing}, {0.3f, 0.2f, 0.45f}, 0.8f);
    hinge(thigh, torso, {0.0f, 0.0f, -0.35f * facing}, 120.0f, -30.0f, 60.0f);
    hinge(shin, thigh, {0.0f, 0.35f, 0.0f}, -90.0f, -60.0f, 20.0f);
    hinge(foot, shin, {0.0f, 0.1f, -0.1f * facing}, 60.0f, -20.0f, 30.0f);
  }
}

// The rig after a settling second, every body awake.
std::unique_ptr<eng::Engine> startedRig() {
  auto e = std::make_unique<eng::Engine>(7);
  body(*e, nullptr, "Floor", {0.0f, -0.5f, 0.0f}, {16.0f, 1.0f, 24.0f}, 1.0f, eng::BodyType3D::Static);
  body(*e, nullptr, "Table", {0.0f, 1.1f, 0.0f}, {1.6f, 0.15f, 2.4f}, 10.0f);
  for (float z : {-5.0f, 5.0f}) {
    auto& zone = e->createObject("Zone");
    zone.setPosition3D({0.0f, 0.5f, z});
    zone.add<eng::BoxCollider3D>(glm::vec3{6.0f, 1.0f, 1.0f}).setTrigger(true);
  }
  character(*e, "Blue", -2.2f, 1.0f);
  character(*e, "Orange", 2.2f, -1.0f);
  for (int i = 0; i < kWarmUpSteps; ++i) e->frame(kStep);
  return e;
}

void BM_Rig3DStep(benchmark::State& state) {
  auto engine = startedRig();
  for (auto _ : state) engine->frame(kStep);
}
BENCHMARK(BM_Rig3DStep);

void BM_RawBulletStep(benchmark::State& state) {
  auto engine = startedRig();
  eng::Physics3D& physics = engine->physics3d();
  bench3d::RawBulletWorld raw(physics.world(), [&physics](const btCollisionObject& a, const btCollisionObject& b) {
    const eng::GameObject* oa = eng::Physics3D::ownerOf(a);
    const eng::GameObject* ob = eng::Physics3D::ownerOf(b);
    return !oa || !ob || physics.layersCollide(oa->layer(), ob->layer());
  });
  for (auto _ : state) raw.step(kStep);
  state.counters["bodies"] = raw.bodies();
  state.counters["hinges"] = raw.hinges();
}
BENCHMARK(BM_RawBulletStep);

}  // namespace
