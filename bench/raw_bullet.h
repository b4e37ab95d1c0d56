#pragma once
// A bare Bullet copy of a live 3D world: the same bodies with the same shapes, masses, poses and
// velocities, the same triggers and static colliders, the same hinges with their limits and
// motors, and the same layer table, stepped as the engine steps it (one fixed step, no
// interpolation). The baseline of the 3D step benchmarks; the live world must outlive it, as the
// shapes are shared.
#include <btBulletDynamicsCommon.h>

#include <functional>
#include <memory>
#include <vector>

namespace bench3d {

class RawBulletWorld {
 public:
  // `layersMeet(objectA, objectB)` tells whether two of the live world's objects may touch.
  using LayerTest = std::function<bool(const btCollisionObject&, const btCollisionObject&)>;
  RawBulletWorld(const btDiscreteDynamicsWorld& from, LayerTest layersMeet);
  ~RawBulletWorld();

  void step(float dt) { world_.stepSimulation(dt, 0, dt); }
  int bodies() const { return int(bodies_.size()); }
  int hinges() const { return int(hinges_.size()); }

 private:
  struct Filter;

  btDefaultCollisionConfiguration config_;
  btCollisionDispatcher dispatcher_{&config_};
  btDbvtBroadphase broadphase_;
  btSequentialImpulseConstraintSolver solver_;
  btDiscreteDynamicsWorld world_{&dispatcher_, &broadphase_, &solver_, &config_};
  std::unique_ptr<Filter> filter_;
  std::vector<std::unique_ptr<btRigidBody>> bodies_;
  std::vector<std::unique_ptr<btCollisionObject>> others_;
  std::vector<std::unique_ptr<btHingeConstraint>> hinges_;
};

}  // namespace bench3d
