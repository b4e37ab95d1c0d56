#include "raw_bullet.h"

#include <map>

namespace bench3d {

// Each copy remembers its original through the user pointer, for the layer table.
struct RawBulletWorld::Filter : btOverlapFilterCallback {
  explicit Filter(LayerTest test) : layersMeet(std::move(test)) {}
  bool needBroadphaseCollision(btBroadphaseProxy* a, btBroadphaseProxy* b) const override {
    if (!(a->m_collisionFilterGroup & b->m_collisionFilterMask) ||
        !(b->m_collisionFilterGroup & a->m_collisionFilterMask))
      return false;
    const auto* oa = static_cast<const btCollisionObject*>(a->m_clientObject);
    const auto* ob = static_cast<const btCollisionObject*>(b->m_clientObject);
    return layersMeet(*static_cast<const btCollisionObject*>(oa->getUserPointer()),
                      *static_cast<const btCollisionObject*>(ob->getUserPointer()));
  }
  LayerTest layersMeet;
};

RawBulletWorld::RawBulletWorld(const btDiscreteDynamicsWorld& from, LayerTest layersMeet)
    : filter_(std::make_unique<Filter>(std::move(layersMeet))) {
  world_.setGravity(const_cast<btDiscreteDynamicsWorld&>(from).getGravity());
  // Bullet's own shuffle of the rows every iteration: the work of the engine's solver, which
  // shuffles its joints and contacts every iteration.
  world_.getSolverInfo().m_solverMode |= SOLVER_RANDMIZE_ORDER;
  world_.getPairCache()->setOverlapFilterCallback(filter_.get());
  std::map<const btRigidBody*, btRigidBody*> copies;
  const btCollisionObjectArray& objects = from.getCollisionObjectArray();
  for (int i = 0; i < objects.size(); ++i) {
    const btCollisionObject& original = *objects[i];
    const btBroadphaseProxy& proxy = *original.getBroadphaseHandle();
    if (const btRigidBody* body = btRigidBody::upcast(&original)) {
      const btScalar invMass = body->getInvMass();
      const btVector3 invInertia = body->getInvInertiaDiagLocal();
      auto inverse = [](btScalar v) { return v != 0 ? 1 / v : btScalar(0); };
      btRigidBody::btRigidBodyConstructionInfo info(
          inverse(invMass), nullptr, const_cast<btCollisionShape*>(body->getCollisionShape()),
          btVector3(inverse(invInertia.x()), inverse(invInertia.y()), inverse(invInertia.z())));
      info.m_startWorldTransform = body->getWorldTransform();
      info.m_linearDamping = body->getLinearDamping();
      info.m_angularDamping = body->getAngularDamping();
      info.m_friction = body->getFriction();
      info.m_restitution = body->getRestitution();
      auto copy = std::make_unique<btRigidBody>(info);
      copy->setCollisionFlags(body->getCollisionFlags());
      copy->setLinearVelocity(body->getLinearVelocity());
      copy->setAngularVelocity(body->getAngularVelocity());
      copy->setFlags(body->getFlags());
      copy->setUserPointer(const_cast<btCollisionObject*>(&original));
      world_.addRigidBody(copy.get(), proxy.m_collisionFilterGroup, proxy.m_collisionFilterMask);
      copy->setGravity(body->getGravity());
      copy->setActivationState(DISABLE_DEACTIVATION);
      copies[body] = copy.get();
      bodies_.push_back(std::move(copy));
      bodyOriginals_.push_back(body);
    } else {
      auto copy = std::make_unique<btCollisionObject>();
      copy->setCollisionShape(const_cast<btCollisionShape*>(original.getCollisionShape()));
      copy->setWorldTransform(original.getWorldTransform());
      copy->setCollisionFlags(original.getCollisionFlags());
      copy->setFriction(original.getFriction());
      copy->setUserPointer(const_cast<btCollisionObject*>(&original));
      world_.addCollisionObject(copy.get(), proxy.m_collisionFilterGroup, proxy.m_collisionFilterMask);
      others_.push_back(std::move(copy));
    }
  }
  for (int i = 0; i < from.getNumConstraints(); ++i) {
    auto* hinge = dynamic_cast<btHingeConstraint*>(const_cast<btDiscreteDynamicsWorld&>(from).getConstraint(i));
    if (!hinge) continue;
    btRigidBody* a = copies[&hinge->getRigidBodyA()];
    auto b = copies.find(&hinge->getRigidBodyB());
    auto copy = b != copies.end()
                    ? std::make_unique<btHingeConstraint>(*a, *b->second, hinge->getAFrame(), hinge->getBFrame(), false)
                    : std::make_unique<btHingeConstraint>(*a, hinge->getAFrame(), false);
    copy->setLimit(hinge->getLowerLimit(), hinge->getUpperLimit());
    copy->enableAngularMotor(hinge->getEnableAngularMotor(), hinge->getMotorTargetVelocity(),
                             hinge->getMaxMotorImpulse());
    world_.addConstraint(copy.get(), true);
    hinges_.push_back(std::move(copy));
    hingeOriginals_.push_back(hinge);
  }
}

void RawBulletWorld::takeStateOf() {
  for (std::size_t i = 0; i < bodies_.size(); ++i) {
    const btRigidBody& original = *bodyOriginals_[i];
    btRigidBody& copy = *bodies_[i];
    copy.setWorldTransform(original.getWorldTransform());
    copy.setInterpolationWorldTransform(original.getWorldTransform());
    copy.setLinearVelocity(original.getLinearVelocity());
    copy.setAngularVelocity(original.getAngularVelocity());
  }
  for (std::size_t i = 0; i < hinges_.size(); ++i) {
    auto& original = const_cast<btHingeConstraint&>(*hingeOriginals_[i]);
    hinges_[i]->setLimit(original.getLowerLimit(), original.getUpperLimit());
    hinges_[i]->enableAngularMotor(original.getEnableAngularMotor(), original.getMotorTargetVelocity(),
                                   original.getMaxMotorImpulse());
  }
}

RawBulletWorld::~RawBulletWorld() {
  for (auto& h : hinges_) world_.removeConstraint(h.get());
  for (auto& b : bodies_) world_.removeRigidBody(b.get());
  for (auto& o : others_) world_.removeCollisionObject(o.get());
}

}  // namespace bench3d
