// The 3D match: one physics step of the whole one-player match (behaviours, our physics layer,
// Bullet) next to the same bodies and hinges stepped in a bare Bullet world, both kept in play
// by legs that stand and sit; and one drawn frame of the match on the software renderer.
#include "common/home_offer.h"
#include "engine/display.h"
#include "engine/engine.h"
#include "engine/physics3d.h"
#include "engine/render3d.h"
#include "match3d/motor_contol.h"
#include "match3d/player_control.h"

#include <benchmark/benchmark.h>
#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace {

constexpr float kStep = 0.02f;
constexpr int kWarmUpSteps = 100;
// Both worlds stand their legs up and sit them down on this beat, so neither comes to rest.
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

// A bare copy of the match's world: every collision object and rigid body on its shape (the
// same shapes), every hinge with its limits and motor, and the layers that may meet.
class RawWorld {
 public:
  explicit RawWorld(btDiscreteDynamicsWorld& from)
      : dispatcher_(&config_), world_(&dispatcher_, &broadphase_, &solver_, &config_) {
    world_.setGravity(from.getGravity());
    world_.getPairCache()->setOverlapFilterCallback(&filter_);
    std::map<const btCollisionObject*, btCollisionObject*> copies;
    btCollisionObjectArray& objects = from.getCollisionObjectArray();
    for (int i = 0; i < objects.size(); ++i) {
      btCollisionObject* o = objects[i];
      const btBroadphaseProxy* proxy = o->getBroadphaseHandle();
      if (const btRigidBody* b = btRigidBody::upcast(o)) {
        const btScalar mass = b->getInvMass() > 0 ? 1 / b->getInvMass() : 0;
        const btVector3 inertia = b->getLocalInertia();
        btRigidBody::btRigidBodyConstructionInfo info(mass, nullptr, o->getCollisionShape(), inertia);
        info.m_startWorldTransform = b->getWorldTransform();
        info.m_friction = b->getFriction();
        info.m_restitution = b->getRestitution();
        info.m_linearDamping = b->getLinearDamping();
        info.m_angularDamping = b->getAngularDamping();
        auto copy = std::make_unique<btRigidBody>(info);
        copy->setLinearVelocity(b->getLinearVelocity());
        copy->setAngularVelocity(b->getAngularVelocity());
        copy->setFlags(b->getFlags());
        copy->setGravity(b->getGravity());
        copy->setCollisionFlags(b->getCollisionFlags());
        copy->setActivationState(DISABLE_DEACTIVATION);
        world_.addRigidBody(copy.get(), proxy->m_collisionFilterGroup, proxy->m_collisionFilterMask);
        copies[o] = copy.get();
        bodies_.push_back(std::move(copy));
      } else {
        auto copy = std::make_unique<btCollisionObject>();
        copy->setCollisionShape(o->getCollisionShape());
        copy->setWorldTransform(o->getWorldTransform());
        copy->setCollisionFlags(o->getCollisionFlags());
        copy->setFriction(o->getFriction());
        world_.addCollisionObject(copy.get(), proxy->m_collisionFilterGroup, proxy->m_collisionFilterMask);
        copies[o] = copy.get();
        objects_.push_back(std::move(copy));
      }
    }
    // The pairs the match's layers keep apart, looked up once.
    for (int i = 0; i < objects.size(); ++i)
      for (int j = i + 1; j < objects.size(); ++j)
        if (!from.getDispatcher()->needsCollision(objects[i], objects[j]))
          filter_.apart.insert(std::minmax<const btCollisionObject*>(copies[objects[i]], copies[objects[j]]));
    for (int i = 0; i < from.getNumConstraints(); ++i) {
      auto* hinge = static_cast<btHingeConstraint*>(from.getConstraint(i));
      auto* a = static_cast<btRigidBody*>(copies[&hinge->getRigidBodyA()]);
      auto* b = static_cast<btRigidBody*>(copies[&hinge->getRigidBodyB()]);
      auto copy = std::make_unique<btHingeConstraint>(*a, *b, hinge->getAFrame(), hinge->getBFrame());
      copy->setLimit(hinge->getLowerLimit(), hinge->getUpperLimit());
      copy->enableAngularMotor(hinge->getEnableAngularMotor(), hinge->getMotorTargetVelocity(),
                               hinge->getMaxMotorImpulse());
      world_.addConstraint(copy.get(), true);
      speeds_.push_back(std::max<btScalar>(std::abs(hinge->getMotorTargetVelocity()), kBeatSpeed));
      hinges_.push_back(std::move(copy));
    }
  }
  ~RawWorld() {
    for (auto& h : hinges_) world_.removeConstraint(h.get());
    for (auto& b : bodies_) world_.removeRigidBody(b.get());
    for (auto& o : objects_) world_.removeCollisionObject(o.get());
  }

  // Every motor turned the other way, as a press or a release would.
  void beat(long step) {
    if (step % kBeatSteps != 0) return;
    const btScalar sign = (step / kBeatSteps) % 2 ? -1 : 1;
    for (std::size_t i = 0; i < hinges_.size(); ++i)
      if (hinges_[i]->getEnableAngularMotor())
        hinges_[i]->enableAngularMotor(true, sign * speeds_[i], hinges_[i]->getMaxMotorImpulse());
  }
  void step() { world_.stepSimulation(kStep, 0, kStep); }

 private:
  static constexpr btScalar kBeatSpeed = 3.0;  // radians per second, for a motor that was holding

  struct Filter : btOverlapFilterCallback {
    bool needBroadphaseCollision(btBroadphaseProxy* a, btBroadphaseProxy* b) const override {
      if (!(a->m_collisionFilterGroup & b->m_collisionFilterMask) || !(b->m_collisionFilterGroup & a->m_collisionFilterMask))
        return false;
      const auto* oa = static_cast<const btCollisionObject*>(a->m_clientObject);
      const auto* ob = static_cast<const btCollisionObject*>(b->m_clientObject);
      return !apart.contains(std::minmax<const btCollisionObject*>(oa, ob));
    }
    std::set<std::pair<const btCollisionObject*, const btCollisionObject*>> apart;
  };

  Filter filter_;
  btDefaultCollisionConfiguration config_;
  btCollisionDispatcher dispatcher_;
  btDbvtBroadphase broadphase_;
  btSequentialImpulseConstraintSolver solver_;
  btDiscreteDynamicsWorld world_;
  std::vector<std::unique_ptr<btRigidBody>> bodies_;
  std::vector<std::unique_ptr<btCollisionObject>> objects_;
  std::vector<std::unique_ptr<btHingeConstraint>> hinges_;
  std::vector<btScalar> speeds_;
};

void BM_Match3DStep(benchmark::State& state) {
  auto engine = startedMatch();
  long step = 0;
  for (auto _ : state) {
    beat(*engine, step++);
    stepOnce(*engine);
  }
}
BENCHMARK(BM_Match3DStep);

void BM_RawBulletStep(benchmark::State& state) {
  auto engine = startedMatch();
  RawWorld world(engine->physics3d().world());
  long step = 0;
  for (auto _ : state) {
    world.beat(step++);
    world.step();
  }
}
BENCHMARK(BM_RawBulletStep);

void BM_Match3DFrameDrawn(benchmark::State& state) {
  std::string error;
  auto display = eng::Display::open({.headless = true}, error);
  if (!display) {
    state.SkipWithError(error.c_str());
    return;
  }
  auto engine = startedMatch();
  display->setWorldPass([&](SDL_Renderer& renderer, eng::Assets& assets) { eng::drawWorld3D(*engine, renderer, assets); });
  display->draw(*engine);
  for (auto _ : state) display->draw(*engine);
}
BENCHMARK(BM_Match3DFrameDrawn)->Unit(benchmark::kMillisecond);

}  // namespace
