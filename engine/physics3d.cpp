#include "engine/physics3d.h"

#include "engine/engine.h"
#include "engine/log.h"
#include "engine/time.h"

#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cmath>
#include <tuple>

namespace eng {

namespace {

btVector3 toBt(glm::vec3 v) { return {v.x, v.y, v.z}; }
glm::vec3 toGlm(const btVector3& v) { return {v.x(), v.y(), v.z()}; }
btQuaternion toBt(glm::quat q) { return {q.x, q.y, q.z, q.w}; }
glm::quat toGlm(const btQuaternion& q) { return {q.w(), q.x(), q.y(), q.z()}; }
btTransform toBt(glm::quat rotation, glm::vec3 position) { return btTransform(toBt(rotation), toBt(position)); }

constexpr float kRadPerDeg = kDegToRad;

// What a Bullet object's user index says its user pointer is.
enum OwnerKind : int { kNone = 0, kBody = 1, kOwnCollider = 2 };

int depthOf(const GameObject& object) {
  int depth = 0;
  for (const GameObject* o = object.parent(); o; o = o->parent()) ++depth;
  return depth;
}

Rigidbody3D* nearestBody(const GameObject& object) {
  for (const GameObject* o = &object; o; o = o->parent())
    if (auto* body = o->get<Rigidbody3D>()) return body;
  return nullptr;
}

// Solved in the order they were made, the first of two mirror-image constraints gets its way
// every step and a mirrored scene drifts to one side. This solver takes the joints and the
// contacts in a fresh order every iteration; a joint's own rows keep theirs, its motor and
// limits last, so a motor still stops where it is told.
class FairOrderSolver : public btSequentialImpulseConstraintSolver {
 protected:
  btScalar solveSingleIteration(int iteration, btCollisionObject** bodies, int numBodies,
                                btPersistentManifold** manifolds, int numManifolds, btTypedConstraint** constraints,
                                int numConstraints, const btContactSolverInfo& info, btIDebugDraw* debug) override {
    shuffleJoints();
    shuffle(m_orderTmpConstraintPool);
    shuffle(m_orderFrictionConstraintPool);
    return btSequentialImpulseConstraintSolver::solveSingleIteration(
        iteration, bodies, numBodies, manifolds, numManifolds, constraints, numConstraints, info, debug);
  }

 private:
  void shuffle(btAlignedObjectArray<int>& order) {
    for (int i = 1; i < order.size(); ++i) order.swap(i, btRandInt2(i + 1));
  }

  void shuffleJoints() {
    const int joints = m_tmpConstraintSizesPool.size();
    firstRows_.resize(joints + 1);
    firstRows_[0] = 0;
    for (int j = 0; j < joints; ++j)
      firstRows_[j + 1] = firstRows_[j] + m_tmpConstraintSizesPool[j].m_numConstraintRows;
    if (firstRows_[joints] != m_orderNonContactConstraintPool.size()) return;
    jointOrder_.resize(joints);
    for (int j = 0; j < joints; ++j) jointOrder_[j] = j;
    shuffle(jointOrder_);
    int at = 0;
    for (int k = 0; k < joints; ++k) {
      const int j = jointOrder_[k];
      for (int row = firstRows_[j]; row < firstRows_[j + 1]; ++row) m_orderNonContactConstraintPool[at++] = row;
    }
  }

  btAlignedObjectArray<int> firstRows_;
  btAlignedObjectArray<int> jointOrder_;
};

}  // namespace

const GameObject* Physics3D::ownerOf(const btCollisionObject& object) {
  switch (object.getUserIndex()) {
    case kBody: return &static_cast<Rigidbody3D*>(object.getUserPointer())->gameObject();
    case kOwnCollider: return &static_cast<Collider3D*>(object.getUserPointer())->gameObject();
    default: return nullptr;
  }
}

// ---------------------------------------------------------------------------------------------
// Physics3D

// Layers are checked for every pair Bullet meets, so a change of the table holds at once.
class Physics3D::Dispatcher : public btCollisionDispatcher {
 public:
  Dispatcher(btCollisionConfiguration* config, const Physics3D& physics)
      : btCollisionDispatcher(config), physics_(physics) {}
  bool needsCollision(const btCollisionObject* a, const btCollisionObject* b) override {
    if (!btCollisionDispatcher::needsCollision(a, b)) return false;
    const GameObject* oa = ownerOf(*a);
    const GameObject* ob = ownerOf(*b);
    return !oa || !ob || physics_.layersCollide(oa->layer(), ob->layer());
  }

 private:
  const Physics3D& physics_;
};

struct Physics3D::World {
  explicit World(const Physics3D& physics)
      : dispatcher(&config, physics), world(&dispatcher, &broadphase, &solver, &config) {}
  btDefaultCollisionConfiguration config;
  Dispatcher dispatcher;
  btDbvtBroadphase broadphase;
  FairOrderSolver solver;
  btDiscreteDynamicsWorld world;
};

struct Physics3D::Touch {
  Collider3D* a;
  Collider3D* b;
  glm::vec3 velocityA;  // of each side's point, before the step
  glm::vec3 velocityB;
  glm::vec3 pointOnA;
  glm::vec3 pointOnB;
  glm::vec3 normalOnB;  // from B towards A
  float distance;
  bool operator<(const Touch& o) const { return std::tie(a, b) < std::tie(o.a, o.b); }
  bool samePair(const Touch& o) const { return a == o.a && b == o.b; }
};

struct Physics3D::Event {
  Touch touch;
  bool begin;
};

Physics3D::Physics3D(Engine& /*engine*/) { std::fill(std::begin(layerMatrix_), std::end(layerMatrix_), ~0u); }

Physics3D::~Physics3D() = default;

btDiscreteDynamicsWorld& Physics3D::world() {
  if (!world_) {
    world_ = std::make_unique<World>(*this);
    world_->world.setGravity(toBt(gravity_));
  }
  return world_->world;
}

void Physics3D::setGravity(glm::vec3 gravity) {
  gravity_ = gravity;
  if (!world_) return;
  world_->world.setGravity(toBt(gravity));
  // Bodies take the world's gravity when they join it: tell those already in.
  for (Rigidbody3D* body : bodies_)
    if (body->inWorld_) body->applyType();
}

void Physics3D::setLayersCollide(int a, int b, bool collide) {
  if (a < 0 || a > 31 || b < 0 || b > 31) {
    log::error("no 3D layers {} and {} (0 to 31)", a, b);
    return;
  }
  auto set = [&](int row, int column) {
    if (collide)
      layerMatrix_[row] |= 1u << column;
    else
      layerMatrix_[row] &= ~(1u << column);
  };
  set(a, b);
  set(b, a);
}

bool Physics3D::layersCollide(int a, int b) const { return (layerMatrix_[a] >> b) & 1u; }

void Physics3D::add(btCollisionObject& object, bool isRigidBody, bool moves) {
  // Objects that do not move never meet each other.
  const int group = moves ? btBroadphaseProxy::DefaultFilter : btBroadphaseProxy::StaticFilter;
  const int mask =
      moves ? btBroadphaseProxy::AllFilter : btBroadphaseProxy::AllFilter ^ btBroadphaseProxy::StaticFilter;
  if (isRigidBody)
    world().addRigidBody(static_cast<btRigidBody*>(&object), group, mask);
  else
    world().addCollisionObject(&object, group, mask);
}

void Physics3D::remove(btCollisionObject& object, bool isRigidBody) {
  if (!world_) return;
  if (isRigidBody)
    world_->world.removeRigidBody(static_cast<btRigidBody*>(&object));
  else
    world_->world.removeCollisionObject(&object);
}

void Physics3D::removeHinge(HingeJoint3D& hinge) { std::erase(hinges_, &hinge); }

void Physics3D::createPendingJoints() {
  for (std::size_t i = 0; i < hinges_.size(); ++i) hinges_[i]->tryCreate();
}

void Physics3D::dropJointsOf(const Rigidbody3D& body) {
  for (HingeJoint3D* hinge : hinges_)
    if (hinge->constraint_ && (hinge->ownBody() == &body || hinge->connectedBody == &body)) hinge->release();
}

void Physics3D::step(float dt) {
  if (dt <= 0.0f || !world_) return;
  createPendingJoints();
  followObjects();
  for (Rigidbody3D* body : bodies_) {
    if (!body->inWorld_) continue;
    body->velocityBefore_ = toGlm(body->body_->getLinearVelocity());
    body->angularVelocityBefore_ = toGlm(body->body_->getAngularVelocity());
  }
  // One fixed step of exactly dt, no interpolation.
  world_->world.stepSimulation(dt, 0, dt);
  copyPosesToObjects();
  collectContacts();
  deliverContacts();
}

// Bodies that do not simulate, and colliders of their own, go where their objects are.
void Physics3D::followObjects() {
  for (Rigidbody3D* body : bodies_) {
    if (!body->inWorld_ || body->isDynamic()) continue;
    const GameObject& object = body->gameObject();
    const btTransform pose =
        toBt(object.rotation3D(), object.position3D() + object.rotation3D() * body->centerOfMass());
    if (pose == body->body_->getWorldTransform()) continue;
    body->body_->setWorldTransform(pose);
    world_->world.updateSingleAabb(body->body_.get());
  }
  for (Collider3D* collider : ownObjects_) {
    const glm::mat4 pose = collider->worldPose();
    const glm::quat rotation = glm::normalize(glm::quat_cast(glm::mat3(pose)));
    const btTransform transform = toBt(rotation, glm::vec3(pose[3]));
    if (transform == collider->own_->getWorldTransform()) continue;
    collider->own_->setWorldTransform(transform);
    world_->world.updateSingleAabb(collider->own_.get());
  }
}

void Physics3D::copyPosesToObjects() {
  std::vector<std::pair<int, Rigidbody3D*>>& moved = moved_;
  moved.clear();
  for (Rigidbody3D* body : bodies_)
    if (body->inWorld_ && body->isDynamic()) moved.emplace_back(depthOf(body->gameObject()), body);
  // Parents first: a child's world pose is stored relative to its parent. Sorted in place and
  // stably, without the buffer a stable sort takes: the list is short and comes nearly in order.
  for (std::size_t i = 1; i < moved.size(); ++i)
    for (std::size_t j = i; j > 0 && moved[j].first < moved[j - 1].first; --j) std::swap(moved[j], moved[j - 1]);
  // Bodies mostly share a parent that is no body itself: its inverse frame is worked out once.
  // A parent that is a body has been placed already, being shallower.
  const GameObject* framed = nullptr;
  GameObject::InverseFrame3D frame;
  for (auto& [depth, body] : moved) {
    const btTransform& t = body->body_->getWorldTransform();
    const glm::quat rotation = toGlm(t.getRotation());
    GameObject& object = body->gameObject();
    if (const GameObject* parent = object.parent(); parent != framed || !parent) {
      framed = parent;
      frame = parent ? parent->inverseFrame3D() : GameObject::InverseFrame3D{};
    }
    object.setWorldPose3D(toGlm(t.getOrigin()) - rotation * body->centerOfMass(), rotation, frame);
  }
}

Collider3D* Physics3D::colliderOf(const btCollisionObject& object, int childIndex) {
  switch (object.getUserIndex()) {
    case kBody: return static_cast<Rigidbody3D*>(object.getUserPointer())->colliderAt(childIndex);
    case kOwnCollider: return static_cast<Collider3D*>(object.getUserPointer());
    default: return nullptr;
  }
}

glm::vec3 Physics3D::pointVelocity(const btCollisionObject& object, glm::vec3 point) {
  if (object.getUserIndex() != kBody) return glm::vec3(0.0f);
  const auto& body = *static_cast<Rigidbody3D*>(object.getUserPointer());
  return body.velocityBefore_ + glm::cross(body.angularVelocityBefore_, point - body.worldCenterOfMass());
}

void Physics3D::collectContacts() {
  current_.clear();
  btDispatcher& dispatcher = world_->dispatcher;
  for (int m = 0; m < dispatcher.getNumManifolds(); ++m) {
    const btPersistentManifold& manifold = *dispatcher.getManifoldByIndexInternal(m);
    const btManifoldPoint* deepest = nullptr;
    for (int p = 0; p < manifold.getNumContacts(); ++p) {
      const btManifoldPoint& point = manifold.getContactPoint(p);
      if (point.getDistance() <= 0.0f && (!deepest || point.getDistance() < deepest->getDistance())) deepest = &point;
    }
    if (!deepest) continue;
    const btCollisionObject& objectA = *manifold.getBody0();
    const btCollisionObject& objectB = *manifold.getBody1();
    Collider3D* a = colliderOf(objectA, deepest->m_index0);
    Collider3D* b = colliderOf(objectB, deepest->m_index1);
    if (!a || !b || a == b) continue;
    const glm::vec3 pointA = toGlm(deepest->getPositionWorldOnA());
    const glm::vec3 pointB = toGlm(deepest->getPositionWorldOnB());
    Touch touch{a,      b,      pointVelocity(objectA, pointA),   pointVelocity(objectB, pointB),
                pointA, pointB, toGlm(deepest->m_normalWorldOnB), deepest->getDistance()};
    if (std::less<Collider3D*>{}(b, a)) {
      std::swap(touch.a, touch.b);
      std::swap(touch.velocityA, touch.velocityB);
      std::swap(touch.pointOnA, touch.pointOnB);
      touch.normalOnB = -touch.normalOnB;
    }
    current_.push_back(touch);
  }
  // One per collider pair: the deepest.
  std::sort(current_.begin(), current_.end(),
            [](const Touch& l, const Touch& r) { return l.samePair(r) ? l.distance < r.distance : l < r; });
  current_.erase(std::unique(current_.begin(), current_.end(), [](auto& l, auto& r) { return l.samePair(r); }),
                 current_.end());

  changed_.clear();
  std::set_difference(touching_.begin(), touching_.end(), current_.begin(), current_.end(),
                      std::back_inserter(changed_));
  for (const Touch& t : changed_) events_.push_back({t, false});
  changed_.clear();
  std::set_difference(current_.begin(), current_.end(), touching_.begin(), touching_.end(),
                      std::back_inserter(changed_));
  for (const Touch& t : changed_) events_.push_back({t, true});
  touching_.swap(current_);
}

namespace {

bool takesPartInContacts(const Collider3D* collider) {
  return collider && collider->isActiveAndEnabled() && !collider->gameObject().isDestroyed();
}

// By index over the components there were at the start: a behaviour may add more, which hear
// nothing of this contact (components only go at the end of the frame).
void tellObject(GameObject& object, Collider3D& other, const Collision3D& collision, bool trigger, bool begin) {
  const auto& components = object.components();
  const std::size_t count = components.size();
  for (std::size_t i = 0; i < count; ++i) {
    Behaviour* behaviour = components[i]->asBehaviour();
    if (!behaviour || !behaviour->isActiveAndEnabled()) continue;
    if (trigger)
      begin ? behaviour->onTriggerEnter3D(other) : behaviour->onTriggerExit3D(other);
    else
      begin ? behaviour->onCollisionEnter3D(collision) : behaviour->onCollisionExit3D(collision);
  }
}

void tellSide(Collider3D& self, Collider3D& other, const Collision3D& collision, bool trigger, bool begin) {
  tellObject(self.gameObject(), other, collision, trigger, begin);
  Rigidbody3D* body = self.ridingOn();
  if (body && &body->gameObject() != &self.gameObject() && takesPartInContacts(&self) && takesPartInContacts(&other))
    tellObject(body->gameObject(), other, collision, trigger, begin);
}

}  // namespace

void Physics3D::deliverContacts() {
  // By index and re-read: a behaviour may hide or switch off colliders of later events.
  for (std::size_t i = 0; i < events_.size(); ++i) {
    auto live = [&] { return takesPartInContacts(events_[i].touch.a) && takesPartInContacts(events_[i].touch.b); };
    if (!live()) continue;
    const Touch t = events_[i].touch;
    const bool begin = events_[i].begin;
    const bool trigger = t.a->isTrigger() || t.b->isTrigger();
    const Collision3D forA{t.a, t.b, t.b->ridingOn(), t.velocityB - t.velocityA, t.pointOnB, t.normalOnB};
    tellSide(*t.a, *t.b, forA, trigger, begin);
    if (!live()) continue;
    const Collision3D forB{t.b, t.a, t.a->ridingOn(), t.velocityA - t.velocityB, t.pointOnA, -t.normalOnB};
    tellSide(*t.b, *t.a, forB, trigger, begin);
  }
  events_.clear();
}

void Physics3D::forgetContacts(const Collider3D& collider) {
  auto involves = [&](const Touch& t) { return t.a == &collider || t.b == &collider; };
  std::erase_if(touching_, involves);
  for (Event& e : events_)
    if (involves(e.touch)) e.touch.a = e.touch.b = nullptr;
}

std::vector<Collider3D*> Physics3D::overlapSphere(glm::vec3 centre, float radius, std::uint32_t layerMask) {
  std::vector<Collider3D*> found;
  if (!world_ || radius <= 0.0f) return found;
  btSphereShape sphere(radius);
  btCollisionObject probe;
  probe.setCollisionShape(&sphere);
  probe.setWorldTransform(btTransform(btQuaternion::getIdentity(), toBt(centre)));

  struct Collect : btCollisionWorld::ContactResultCallback {
    const btCollisionObject* probe;
    std::uint32_t mask;
    std::vector<Collider3D*>* found;
    btScalar addSingleResult(btManifoldPoint& point, const btCollisionObjectWrapper* a, int, int indexA,
                             const btCollisionObjectWrapper* b, int, int indexB) override {
      if (point.getDistance() > 0.0f) return 0;
      const bool probeIsA = a->getCollisionObject() == probe;
      Collider3D* collider =
          probeIsA ? colliderOf(*b->getCollisionObject(), indexB) : colliderOf(*a->getCollisionObject(), indexA);
      if (collider && ((mask >> collider->gameObject().layer()) & 1u) &&
          std::find(found->begin(), found->end(), collider) == found->end())
        found->push_back(collider);
      return 0;
    }
  } collect;
  collect.probe = &probe;
  collect.mask = layerMask;
  collect.found = &found;
  world_->world.contactTest(&probe, collect);
  return found;
}

// ---------------------------------------------------------------------------------------------
// Rigidbody3D

Rigidbody3D::Rigidbody3D() = default;
Rigidbody3D::~Rigidbody3D() = default;

Physics3D& Rigidbody3D::physics() const { return engine().physics3d(); }

void Rigidbody3D::awake() { build(); }

void Rigidbody3D::build() {
  if (body_) return;
  shape_ = std::make_unique<btCompoundShape>(false);
  btRigidBody::btRigidBodyConstructionInfo info(mass_, nullptr, shape_.get());
  body_ = std::make_unique<btRigidBody>(info);
  body_->setUserIndex(kBody);
  body_->setUserPointer(this);
  body_->setActivationState(DISABLE_DEACTIVATION);
  physics().bodies_.push_back(this);
  // Colliders that woke before this body rode on nothing: they join it now.
  for (Collider3D* collider : gameObject().getInChildren<Collider3D>())
    if (collider->joined_ && collider->ridingOn() == this) {
      collider->leave();
      collider->join();
    }
}

void Rigidbody3D::onEnable() { enterWorld(); }

void Rigidbody3D::onDisable() { leaveWorld(); }

void Rigidbody3D::onDestroy() {
  leaveWorld();
  Physics3D& p = physics();
  std::erase(p.bodies_, this);
  for (HingeJoint3D* hinge : p.hinges_)
    if (hinge->connectedBody == this) {
      hinge->connectedBody = nullptr;
      hinge->connectedGone_ = true;
    }
  // Its colliders are left without a body: those still shown stand on their own.
  std::vector<Collider3D*> orphans = colliders_;
  colliders_.clear();
  for (Collider3D* collider : orphans) {
    collider->joined_ = false;
    collider->body_ = nullptr;
  }
  body_.reset();
  for (Collider3D* collider : orphans)
    if (collider->isActiveAndEnabled() && !collider->gameObject().isDestroyed()) collider->join();
}

void Rigidbody3D::enterWorld() {
  if (inWorld_ || !body_) return;
  rebuildShape();
  body_->setWorldTransform(
      toBt(gameObject().rotation3D(), gameObject().position3D() + gameObject().rotation3D() * builtCenter_));
  body_->setInterpolationWorldTransform(body_->getWorldTransform());
  applyType();
  physics().add(*body_, true, isDynamic());
  inWorld_ = true;
  physics().createPendingJoints();
}

void Rigidbody3D::leaveWorld() {
  if (!inWorld_) return;
  Physics3D& p = physics();
  p.dropJointsOf(*this);
  for (Collider3D* collider : colliders_) p.forgetContacts(*collider);
  p.remove(*body_, true);
  inWorld_ = false;
}

void Rigidbody3D::setBodyType(BodyType3D type) {
  if (type_ == type) return;
  type_ = type;
  if (!inWorld_) return;
  // Bullet sorts bodies into static and moving ones as they join: leave and come back.
  leaveWorld();
  enterWorld();
}

void Rigidbody3D::applyType() {
  if (!body_) return;
  int flags =
      body_->getCollisionFlags() & ~(btCollisionObject::CF_KINEMATIC_OBJECT | btCollisionObject::CF_STATIC_OBJECT);
  if (type_ == BodyType3D::Kinematic) flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
  if (type_ == BodyType3D::Static) flags |= btCollisionObject::CF_STATIC_OBJECT;
  body_->setCollisionFlags(flags);
  applyMass();
  body_->setDamping(linearDamping_, angularDamping_);
  if (useGravity_) {
    body_->setFlags(body_->getFlags() & ~BT_DISABLE_WORLD_GRAVITY);
    body_->setGravity(toBt(physics().gravity()));
  } else {
    body_->setFlags(body_->getFlags() | BT_DISABLE_WORLD_GRAVITY);
    body_->setGravity(btVector3(0, 0, 0));
  }
  body_->setActivationState(DISABLE_DEACTIVATION);
}

void Rigidbody3D::applyMass() {
  if (!body_) return;
  if (!isDynamic()) {
    body_->setMassProps(0.0f, btVector3(0, 0, 0));
  } else {
    btVector3 inertia(0, 0, 0);
    if (colliders_.empty())
      inertia.setValue(0.1f * mass_, 0.1f * mass_, 0.1f * mass_);
    else
      shape_->calculateLocalInertia(mass_, inertia);
    body_->setMassProps(mass_, inertia);
  }
  body_->updateInertiaTensor();
}

void Rigidbody3D::setMass(float kilograms) {
  if (!(kilograms > 0.0f)) {
    log::error("\"{}\": a rigid body's mass must be above 0, not {}", gameObject().name(), kilograms);
    return;
  }
  mass_ = kilograms;
  applyMass();
}

glm::vec3 Rigidbody3D::centerOfMass() const { return inWorld_ ? builtCenter_ : wantedCenterOfMass(); }

glm::vec3 Rigidbody3D::wantedCenterOfMass() const {
  if (hasCenterOfMass_ || colliders_.empty()) return centerOfMass_;
  // The centre of the colliders' volumes, in the object's frame.
  const glm::quat inverse = glm::inverse(gameObject().rotation3D());
  const glm::vec3 origin = gameObject().position3D();
  glm::vec3 sum(0.0f);
  float total = 0.0f;
  for (const Collider3D* collider : colliders_) {
    const float v = std::max(collider->volume(), 1e-6f);
    sum += v * (inverse * (glm::vec3(collider->worldPose()[3]) - origin));
    total += v;
  }
  return sum / total;
}

void Rigidbody3D::setCenterOfMass(glm::vec3 local) {
  hasCenterOfMass_ = true;
  centerOfMass_ = local;
  if (inWorld_) rebuildShape();
}

glm::vec3 Rigidbody3D::worldCenterOfMass() const {
  if (body_ && inWorld_) return toGlm(body_->getCenterOfMassPosition());
  return gameObject().position3D() + gameObject().rotation3D() * centerOfMass();
}

void Rigidbody3D::setDamping(float linear, float angular) {
  linearDamping_ = linear;
  angularDamping_ = angular;
  if (body_) body_->setDamping(linear, angular);
}

void Rigidbody3D::setUseGravity(bool use) {
  useGravity_ = use;
  if (inWorld_) applyType();
}

glm::vec3 Rigidbody3D::velocity() const { return body_ ? toGlm(body_->getLinearVelocity()) : glm::vec3(0.0f); }

void Rigidbody3D::setVelocity(glm::vec3 velocity) {
  if (body_) body_->setLinearVelocity(toBt(velocity));
}

glm::vec3 Rigidbody3D::angularVelocity() const {
  return body_ ? toGlm(body_->getAngularVelocity()) * kRadToDeg : glm::vec3(0.0f);
}

void Rigidbody3D::setAngularVelocity(glm::vec3 degreesPerSecond) {
  if (body_) body_->setAngularVelocity(toBt(degreesPerSecond * kRadPerDeg));
}

namespace {
bool canPush(const Rigidbody3D& body, const char* what) {
  if (body.body() && body.isDynamic()) return true;
  log::error("\"{}\": {} on a body that is not in play", body.gameObject().name(), what);
  return false;
}
}  // namespace

void Rigidbody3D::addForce(glm::vec3 force) {
  if (canPush(*this, "a force")) body_->applyCentralForce(toBt(force));
}

void Rigidbody3D::addImpulse(glm::vec3 impulse) {
  if (canPush(*this, "an impulse")) body_->applyCentralImpulse(toBt(impulse));
}

void Rigidbody3D::addTorqueImpulse(glm::vec3 impulse) {
  if (canPush(*this, "a torque impulse")) body_->applyTorqueImpulse(toBt(impulse));
}

glm::vec3 Rigidbody3D::position() const { return gameObject().position3D(); }

glm::quat Rigidbody3D::rotation() const { return gameObject().rotation3D(); }

void Rigidbody3D::setPosition(glm::vec3 world) {
  gameObject().setPosition3D(world);
  if (!inWorld_) return;
  body_->setWorldTransform(toBt(rotation(), world + rotation() * centerOfMass()));
  body_->setInterpolationWorldTransform(body_->getWorldTransform());
  physics().world().updateSingleAabb(body_.get());
}

void Rigidbody3D::setRotation(glm::quat world) {
  // The centre of mass stays where it is in the object's frame: the origin stays put.
  gameObject().setRotation3D(world);
  setPosition(position());
}

Collider3D* Rigidbody3D::colliderAt(int childIndex) const {
  // A shape that is not a compound's child reports no index.
  if (colliders_.size() == 1) return colliders_.front();
  return childIndex >= 0 && childIndex < static_cast<int>(colliders_.size()) ? colliders_[childIndex] : nullptr;
}

void Rigidbody3D::attachCollider(Collider3D& collider) {
  colliders_.push_back(&collider);
  if (inWorld_) rebuildShape();
}

void Rigidbody3D::detachCollider(Collider3D& collider) {
  std::erase(colliders_, &collider);
  if (inWorld_) rebuildShape();
}

void Rigidbody3D::rebuildShape() {
  while (shape_->getNumChildShapes() > 0) shape_->removeChildShapeByIndex(shape_->getNumChildShapes() - 1);
  builtCenter_ = wantedCenterOfMass();
  const glm::vec3 com = builtCenter_;
  const glm::quat rotation = gameObject().rotation3D();
  const glm::quat inverse = glm::inverse(rotation);
  const glm::vec3 bodyOrigin = gameObject().position3D() + rotation * com;
  for (Collider3D* collider : colliders_) {
    const glm::mat4 pose = collider->worldPose();
    const glm::quat childRotation = inverse * glm::normalize(glm::quat_cast(glm::mat3(pose)));
    const glm::vec3 childOrigin = inverse * (glm::vec3(pose[3]) - bodyOrigin);
    shape_->addChildShape(toBt(childRotation, childOrigin), collider->shape_.get());
  }
  if (colliders_.empty()) {
    static btEmptyShape nothing;
    shape_->addChildShape(btTransform::getIdentity(), &nothing);
  }
  if (!colliders_.empty()) {
    body_->setFriction(colliders_.front()->friction());
    body_->setRestitution(colliders_.front()->restitution());
  }
  applyMass();
  if (inWorld_) {
    body_->setWorldTransform(toBt(rotation, bodyOrigin));
    Physics3D& p = physics();
    p.world().updateSingleAabb(body_.get());
    p.world().getBroadphase()->getOverlappingPairCache()->cleanProxyFromPairs(body_->getBroadphaseHandle(),
                                                                              p.world().getDispatcher());
  }
}

// ---------------------------------------------------------------------------------------------
// Collider3D

Collider3D::Collider3D() = default;
Collider3D::~Collider3D() = default;

Rigidbody3D* Collider3D::ridingOn() const { return body_ ? body_ : nearestBody(gameObject()); }

float Collider3D::volume() const { return volumeAt(glm::abs(gameObject().lossyScale3D())); }

glm::mat4 Collider3D::worldPose() const {
  const GameObject& object = gameObject();
  glm::mat4 pose = glm::mat4_cast(object.rotation3D());
  pose[3] = glm::vec4(object.position3D(), 1.0f);
  return pose;
}

void Collider3D::onEnable() { join(); }

void Collider3D::onDisable() { leave(); }

void Collider3D::onDestroy() { leave(); }

void Collider3D::join() {
  if (joined_) return;
  shape_ = makeShape(glm::abs(gameObject().lossyScale3D()));
  if (!shape_) {
    log::error("\"{}\": a 3D collider with no size", gameObject().name());
    return;
  }
  joined_ = true;
  Physics3D& physics = engine().physics3d();
  Rigidbody3D* body = isTrigger_ ? nullptr : nearestBody(gameObject());
  if (body && body->body()) {
    body_ = body;
    body->attachCollider(*this);
    return;
  }
  // A trigger, or a collider with no body above it: an object of its own at its object's pose.
  own_ = std::make_unique<btCollisionObject>();
  own_->setCollisionShape(shape_.get());
  own_->setUserIndex(kOwnCollider);
  own_->setUserPointer(this);
  int flags = btCollisionObject::CF_STATIC_OBJECT;
  if (isTrigger_) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
  own_->setCollisionFlags(flags);
  applyMaterial();
  const glm::mat4 pose = worldPose();
  own_->setWorldTransform(toBt(glm::normalize(glm::quat_cast(glm::mat3(pose))), glm::vec3(pose[3])));
  physics.add(*own_, false, ridingOn() != nullptr);
  physics.ownObjects_.push_back(this);
}

void Collider3D::leave() {
  if (!joined_) return;
  joined_ = false;
  Physics3D& physics = engine().physics3d();
  physics.forgetContacts(*this);
  if (body_) {
    body_->detachCollider(*this);
    body_ = nullptr;
  }
  if (own_) {
    physics.remove(*own_, false);
    std::erase(physics.ownObjects_, this);
    own_.reset();
  }
  shape_.reset();
}

void Collider3D::shapeChanged() {
  if (!joined_) return;
  leave();
  join();
}

void Collider3D::applyMaterial() {
  if (own_) {
    own_->setFriction(friction_);
    own_->setRestitution(restitution_);
  } else if (body_ && body_->inWorld_) {
    body_->rebuildShape();
  }
}

void Collider3D::setTrigger(bool trigger) {
  if (isTrigger_ == trigger) return;
  isTrigger_ = trigger;
  shapeChanged();
}

void Collider3D::setFriction(float friction) {
  friction_ = friction;
  applyMaterial();
}

void Collider3D::setRestitution(float restitution) {
  restitution_ = restitution;
  applyMaterial();
}

std::unique_ptr<btCollisionShape> BoxCollider3D::makeShape(glm::vec3 scale) const {
  const glm::vec3 half = 0.5f * size_ * scale;
  if (!(half.x > 0.0f && half.y > 0.0f && half.z > 0.0f)) return nullptr;
  return std::make_unique<btBoxShape>(toBt(half));
}

float BoxCollider3D::volumeAt(glm::vec3 scale) const {
  const glm::vec3 s = size_ * scale;
  return s.x * s.y * s.z;
}

void BoxCollider3D::setSize(glm::vec3 size) {
  size_ = size;
  shapeChanged();
}

std::unique_ptr<btCollisionShape> SphereCollider3D::makeShape(glm::vec3 scale) const {
  const float r = radius_ * std::max({scale.x, scale.y, scale.z});
  if (!(r > 0.0f)) return nullptr;
  return std::make_unique<btSphereShape>(r);
}

float SphereCollider3D::volumeAt(glm::vec3 scale) const {
  const float r = radius_ * std::max({scale.x, scale.y, scale.z});
  return 4.0f / 3.0f * kPi * r * r * r;
}

void SphereCollider3D::setRadius(float radius) {
  radius_ = radius;
  shapeChanged();
}

std::unique_ptr<btCollisionShape> CapsuleCollider3D::makeShape(glm::vec3 scale) const {
  const float r = radius_ * std::max(scale.x, scale.z);
  const float h = std::max(height_ * scale.y, 2.0f * r);
  if (!(r > 0.0f)) return nullptr;
  // Bullet's height is the straight part between the two caps.
  return std::make_unique<btCapsuleShape>(r, h - 2.0f * r);
}

float CapsuleCollider3D::volumeAt(glm::vec3 scale) const {
  const float r = radius_ * std::max(scale.x, scale.z);
  const float h = std::max(height_ * scale.y, 2.0f * r);
  return kPi * r * r * (h - 2.0f * r) + 4.0f / 3.0f * kPi * r * r * r;
}

void CapsuleCollider3D::setSize(float radius, float height) {
  radius_ = radius;
  height_ = height;
  shapeChanged();
}

// ---------------------------------------------------------------------------------------------
// HingeJoint3D

HingeJoint3D::HingeJoint3D() = default;
HingeJoint3D::~HingeJoint3D() = default;

Rigidbody3D* HingeJoint3D::ownBody() const { return gameObject().get<Rigidbody3D>(); }

void HingeJoint3D::awake() {
  engine().physics3d().addHinge(*this);
  registered_ = true;
}

void HingeJoint3D::onEnable() { tryCreate(); }

void HingeJoint3D::onDisable() { release(); }

void HingeJoint3D::onDestroy() {
  release();
  if (registered_) engine().physics3d().removeHinge(*this);
  registered_ = false;
}

void HingeJoint3D::tryCreate() {
  if (constraint_ || !isActiveAndEnabled()) return;
  Rigidbody3D* own = ownBody();
  if (!own || !own->inWorld()) return;
  if (connectedGone_ || (connectedBody && !connectedBody->inWorld())) return;

  const GameObject& object = gameObject();
  btRigidBody& a = *own->body();
  const glm::vec3 anchorWorld = glm::vec3(object.localToWorld3D() * glm::vec4(anchor, 1.0f));
  const btVector3 pivotInA = a.getCenterOfMassTransform().inverse() * toBt(anchorWorld);
  const btVector3 axisWorld = toBt(glm::normalize(object.rotation3D() * axis));
  const btVector3 axisInA = a.getCenterOfMassTransform().getBasis().transpose() * axisWorld;
  btVector3 x, y;
  btPlaneSpace1(axisInA, x, y);
  btTransform frameInA;
  frameInA.setOrigin(pivotInA);
  frameInA.getBasis().setValue(x.x(), y.x(), axisInA.x(), x.y(), y.y(), axisInA.y(), x.z(), y.z(), axisInA.z());

  Physics3D& physics = engine().physics3d();
  if (connectedBody) {
    btRigidBody& b = *connectedBody->body();
    const btTransform frameInB = b.getCenterOfMassTransform().inverse() * a.getCenterOfMassTransform() * frameInA;
    constraint_ = std::make_unique<btHingeConstraint>(a, b, frameInA, frameInB, false);
  } else {
    constraint_ = std::make_unique<btHingeConstraint>(a, frameInA, false);
  }
  applyLimits();
  applyMotor();
  physics.world().addConstraint(constraint_.get(), true);
  if (useLimits_ && (limits_.min > 0.0f || limits_.max < 0.0f))
    log::error("\"{}\": the hinge starts outside its limits ({} to {} degrees)", object.name(), limits_.min,
               limits_.max);
}

void HingeJoint3D::release() {
  if (!constraint_) return;
  engine().physics3d().world().removeConstraint(constraint_.get());
  constraint_.reset();
}

void HingeJoint3D::setUseMotor(bool use) {
  useMotor_ = use;
  applyMotor();
}

void HingeJoint3D::setMotor(JointMotor3D motor) {
  motor_ = motor;
  applyMotor();
}

void HingeJoint3D::applyMotor() {
  if (!constraint_) return;
  // Bullet wants radians per second and the most impulse one step may give.
  constraint_->enableAngularMotor(useMotor_, motor_.targetVelocity * kRadPerDeg,
                                  std::max(motor_.force, 0.0f) * static_cast<float>(Time::kFixedStep));
}

void HingeJoint3D::setUseLimits(bool use) {
  useLimits_ = use;
  applyLimits();
}

void HingeJoint3D::setLimits(JointLimits3D limits) {
  if (limits.min > limits.max) {
    log::error("\"{}\": hinge limits {} and {} are reversed; using them in order", gameObject().name(), limits.min,
               limits.max);
    std::swap(limits.min, limits.max);
  }
  limits_ = limits;
  applyLimits();
}

void HingeJoint3D::applyLimits() {
  if (!constraint_) return;
  // A lower limit above the upper one is Bullet's way of saying "free".
  if (useLimits_)
    constraint_->setLimit(limits_.min * kRadPerDeg, limits_.max * kRadPerDeg);
  else
    constraint_->setLimit(1.0f, -1.0f);
}

float HingeJoint3D::angle() const { return constraint_ ? constraint_->getHingeAngle() * kRadToDeg : 0.0f; }

float HingeJoint3D::velocity() const {
  if (!constraint_) return 0.0f;
  const btRigidBody& a = constraint_->getRigidBodyA();
  const btRigidBody& b = constraint_->getRigidBodyB();
  const btVector3 axisWorld =
      a.getCenterOfMassTransform().getBasis() * constraint_->getAFrame().getBasis().getColumn(2);
  return (a.getAngularVelocity() - b.getAngularVelocity()).dot(axisWorld) * kRadToDeg;
}

}  // namespace eng
