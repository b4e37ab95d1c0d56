#include "engine/physics2d.h"

#include "engine/engine.h"
#include "engine/log.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <utility>

namespace eng {

namespace {

b2Vec2 toB2(Vec2 v) { return {v.x, v.y}; }
Vec2 toVec(const b2Vec2& v) { return {v.x, v.y}; }

b2BodyType toB2(BodyType2D type) {
  switch (type) {
    case BodyType2D::Static: return b2_staticBody;
    case BodyType2D::Kinematic: return b2_kinematicBody;
    case BodyType2D::Dynamic: break;
  }
  return b2_dynamicBody;
}

template <class T>
T* owner(uintptr_t userData) {
  return reinterpret_cast<T*>(userData);
}

Rigidbody2D* rigidbodyOf(b2Body& body) { return owner<Rigidbody2D>(body.GetUserData().pointer); }

int depthOf(const GameObject& object) {
  int depth = 0;
  for (const GameObject* o = object.parent(); o; o = o->parent()) ++depth;
  return depth;
}

// Keeps velocity * dt within the per-step caps.
void clampVelocity(b2Body& body, float maxSpeed, float maxAngularSpeed) {
  b2Vec2 v = body.GetLinearVelocity();
  if (float speed = v.Length(); speed > maxSpeed) body.SetLinearVelocity((maxSpeed / speed) * v);
  if (float w = body.GetAngularVelocity(); std::abs(w) > maxAngularSpeed)
    body.SetAngularVelocity(std::copysign(maxAngularSpeed, w));
}

bool movesInSteps(const b2Body& body) { return body.GetType() != b2_staticBody && body.IsEnabled(); }

}  // namespace

// ---------------------------------------------------------------------------------------------
// Physics2D

struct Physics2D::MovedBody {
  int depth;
  int order;
  b2Body* body;
};

struct Physics2D::PoseBefore {
  b2Body* body;
  b2Vec2 center;
  float angle;
};

// Sensor contacts begun or ended inside the world step, kept until the step is over: the world
// is locked while it reports them, and behaviours must be free to change it.
// Each pair of colliders alternates enter and exit. A contact Box2D drops outside the step
// (a body switched off or re-typed, a fixture rebuilt) tells nobody; if it comes back within
// the next two steps the pair simply goes on touching, otherwise it ends silently. Two, because
// Box2D finds the contact of a re-typed body only at the end of the first step and begins it in
// the second.
class Physics2D::TriggerQueue : public b2ContactListener {
 public:
  struct Event {
    Collider2D* a;
    Collider2D* b;
    bool begin;
  };

  explicit TriggerQueue(const bool& stepping) : stepping_(stepping) {}

  void BeginContact(b2Contact* contact) override { queue(*contact, true); }
  void EndContact(b2Contact* contact) override { queue(*contact, false); }

  std::vector<Event>& events() { return events_; }
  // After each world step: dropped contacts that did not come back in time are over.
  void settleInterrupted() {
    std::erase_if(interrupted_, [&](Interrupted& entry) {
      if (--entry.stepsLeft > 0) return false;
      std::erase(touching_, entry.pair);
      return true;
    });
  }
  void forget(const Collider2D& collider) {
    for (Event& e : events_)
      if (e.a == &collider || e.b == &collider) e.a = e.b = nullptr;
    auto involves = [&](const Pair& p) { return p.first == &collider || p.second == &collider; };
    std::erase_if(touching_, involves);
    std::erase_if(interrupted_, [&](const Interrupted& entry) { return involves(entry.pair); });
  }

 private:
  using Pair = std::pair<const Collider2D*, const Collider2D*>;
  static constexpr int kStepsToComeBack = 2;
  struct Interrupted {
    Pair pair;
    int stepsLeft;
  };

  bool isTouching(const Pair& pair) const {
    return std::find(touching_.begin(), touching_.end(), pair) != touching_.end();
  }
  void forgetInterruption(const Pair& pair) {
    std::erase_if(interrupted_, [&](const Interrupted& entry) { return entry.pair == pair; });
  }

  void queue(b2Contact& contact, bool begin) {
    b2Fixture* fa = contact.GetFixtureA();
    b2Fixture* fb = contact.GetFixtureB();
    if (!fa->IsSensor() && !fb->IsSensor()) return;
    auto* a = owner<Collider2D>(fa->GetUserData().pointer);
    auto* b = owner<Collider2D>(fb->GetUserData().pointer);
    if (!a || !b) return;
    const Pair pair = std::less<const Collider2D*>{}(a, b) ? Pair{a, b} : Pair{b, a};
    if (!stepping_) {
      if (!isTouching(pair)) return;
      forgetInterruption(pair);
      interrupted_.push_back({pair, kStepsToComeBack});
      return;
    }
    forgetInterruption(pair);
    const bool wasTouching = isTouching(pair);
    if (begin == wasTouching) return;
    if (begin)
      touching_.push_back(pair);
    else
      std::erase(touching_, pair);
    events_.push_back({a, b, begin});
  }

  const bool& stepping_;
  // A few dozen pairs at most: plain vectors that keep their room, so steps do not allocate.
  std::vector<Event> events_;
  std::vector<Pair> touching_;
  std::vector<Interrupted> interrupted_;
};

Physics2D::Physics2D(Engine& /*engine*/)
    : triggers_(std::make_unique<TriggerQueue>(stepping_)),
      world_(std::make_unique<b2World>(b2Vec2{0.0f, -9.81f})),
      maxRotationPerStep_(b2_maxRotation * kRadToDeg),
      maxTranslationPerStep_(b2_maxTranslation) {
  world_->SetContactListener(triggers_.get());
}

Physics2D::~Physics2D() = default;

Vec2 Physics2D::gravity() const { return toVec(world_->GetGravity()); }

void Physics2D::setGravity(Vec2 gravity) { world_->SetGravity(toB2(gravity)); }

void Physics2D::step(float dt) {
  if (dt <= 0.0f) return;
  createPendingJoints();
  clampVelocities(dt);
  stepping_ = true;
  // A scene without 2D bodies (the 3D match) has nothing to solve.
  if (world_->GetBodyCount() > 0) world_->Step(dt, velocityIterations_, positionIterations_);
  stepping_ = false;
  triggers_->settleInterrupted();
  capMoves(dt);
  copyPosesToObjects();
  deliverTriggers();
}

void Physics2D::clampVelocities(float dt) {
  const float maxSpeed = maxTranslationPerStep_ / dt;
  const float maxAngularSpeed = maxRotationPerStep_ * kDegToRad / dt;
  posesBefore_.clear();
  for (b2Body* body = world_->GetBodyList(); body; body = body->GetNext()) {
    if (!movesInSteps(*body)) continue;
    clampVelocity(*body, maxSpeed, maxAngularSpeed);
    posesBefore_.push_back({body, body->GetWorldCenter(), body->GetAngle()});
  }
}

// Contacts and joints can still push a body past the caps inside the step: pull it back along
// its own direction of travel, turning about its centre of mass.
void Physics2D::capMoves(float dt) {
  const float maxMove = maxTranslationPerStep_;
  const float maxTurn = maxRotationPerStep_ * kDegToRad;
  for (const PoseBefore& before : posesBefore_) {
    b2Body& body = *before.body;
    b2Vec2 center = body.GetWorldCenter();
    float angle = body.GetAngle();
    bool capped = false;
    b2Vec2 move = center - before.center;
    if (float distance = move.Length(); distance > maxMove) {
      center = before.center + (maxMove / distance) * move;
      capped = true;
    }
    if (float turn = angle - before.angle; std::abs(turn) > maxTurn) {
      angle = before.angle + std::copysign(maxTurn, turn);
      capped = true;
    }
    if (capped) body.SetTransform(center - b2Mul(b2Rot(angle), body.GetLocalCenter()), angle);
    clampVelocity(body, maxMove / dt, maxTurn / dt);
  }
}

void Physics2D::copyPosesToObjects() {
  // Kept between steps, and sorted in place, so a step allocates nothing.
  moved_.clear();
  for (b2Body* body = world_->GetBodyList(); body; body = body->GetNext())
    if (movesInSteps(*body) && body->IsAwake() && rigidbodyOf(*body))
      moved_.push_back({depthOf(rigidbodyOf(*body)->gameObject()), int(moved_.size()), body});
  // Parents first: a child's world pose is stored relative to its parent. Ties keep the world's
  // order; sorted by insertion, as the list is short and comes nearly in order.
  for (std::size_t i = 1; i < moved_.size(); ++i)
    for (std::size_t j = i; j > 0 && moved_[j].depth < moved_[j - 1].depth; --j) std::swap(moved_[j], moved_[j - 1]);
  for (const MovedBody& moved : moved_) {
    b2Body* body = moved.body;
    GameObject& object = rigidbodyOf(*body)->gameObject();
    object.setPosition(toVec(body->GetPosition()));
    object.setRotation(body->GetAngle() * kRadToDeg);
  }
}

namespace {

bool takesPartInContacts(const Collider2D& collider) {
  return collider.isActiveAndEnabled() && !collider.gameObject().isDestroyed();
}

// By index over the components there were at the start: a behaviour may add more, which hear
// nothing of this contact (components only go at the end of the frame).
void tellBehaviours(GameObject& object, Collider2D& other, bool begin) {
  const auto& components = object.components();
  const std::size_t count = components.size();
  for (std::size_t i = 0; i < count; ++i) {
    Behaviour* behaviour = components[i]->asBehaviour();
    if (!behaviour || !behaviour->isActiveAndEnabled()) continue;
    begin ? behaviour->onTriggerEnter2D(other) : behaviour->onTriggerExit2D(other);
  }
}

}  // namespace

void Physics2D::deliverTriggers() {
  auto& events = triggers_->events();
  // By index and re-read: a behaviour may hide or switch off colliders of later events.
  for (std::size_t i = 0; i < events.size(); ++i) {
    auto live = [&] {
      const auto& e = events[i];
      return e.a && e.b && takesPartInContacts(*e.a) && takesPartInContacts(*e.b);
    };
    if (!live()) continue;
    tellBehaviours(events[i].a->gameObject(), *events[i].b, events[i].begin);
    if (!live()) continue;
    tellBehaviours(events[i].b->gameObject(), *events[i].a, events[i].begin);
  }
  events.clear();
}

void Physics2D::forgetTriggers(const Collider2D& collider) { triggers_->forget(collider); }

void Physics2D::addHinge(HingeJoint2D& hinge) { hinges_.push_back(&hinge); }

void Physics2D::removeHinge(HingeJoint2D& hinge) { std::erase(hinges_, &hinge); }

void Physics2D::createPendingJoints() {
  for (std::size_t i = 0; i < hinges_.size(); ++i) hinges_[i]->tryCreateJoint();
}

void Physics2D::forgetConnectedBody(Rigidbody2D& body) {
  for (HingeJoint2D* hinge : hinges_) {
    if (hinge->connectedBody != &body) continue;
    hinge->releaseJoint();
    hinge->connectedBody = nullptr;
  }
}

// ---------------------------------------------------------------------------------------------
// Rigidbody2D

Rigidbody2D::~Rigidbody2D() {
  releaseBody();
  engine().physics2d().forgetConnectedBody(*this);
}

void Rigidbody2D::awake() { ensureBody(); }

void Rigidbody2D::onEnable() {
  if (body_) body_->SetEnabled(true);
}

void Rigidbody2D::onDisable() {
  if (body_) body_->SetEnabled(false);
}

void Rigidbody2D::onDestroy() {
  releaseBody();
  engine().physics2d().forgetConnectedBody(*this);
  rehomeObjectColliders();
}

void Rigidbody2D::ensureBody() {
  if (body_) return;
  b2BodyDef def;
  def.type = toB2(type_);
  def.position = toB2(gameObject().position());
  def.angle = gameObject().rotation() * kDegToRad;
  def.linearVelocity = toB2(velocity_);
  def.angularVelocity = freezeRotation_ ? 0.0f : angularVelocity_ * kDegToRad;
  def.linearDamping = linearDamping_;
  def.angularDamping = angularDamping_;
  def.gravityScale = gravityScale_;
  def.fixedRotation = freezeRotation_;
  def.enabled = isActiveAndEnabled();
  def.userData.pointer = reinterpret_cast<uintptr_t>(this);
  Physics2D& physics = engine().physics2d();
  body_ = physics.world().CreateBody(&def);
  refreshMass();
  adoptObjectColliders();
  physics.createPendingJoints();
}

// Joints go before the body, and colliders drop their fixtures so none is left dangling.
void Rigidbody2D::releaseBody() {
  if (!body_) return;
  std::vector<HingeJoint2D*> hinges;
  for (b2JointEdge* edge = body_->GetJointList(); edge; edge = edge->next)
    if (auto* hinge = owner<HingeJoint2D>(edge->joint->GetUserData().pointer)) hinges.push_back(hinge);
  for (HingeJoint2D* hinge : hinges) hinge->releaseJoint();
  std::vector<Collider2D*> colliders;
  for (b2Fixture* f = body_->GetFixtureList(); f; f = f->GetNext())
    if (auto* collider = owner<Collider2D>(f->GetUserData().pointer)) colliders.push_back(collider);
  for (Collider2D* collider : colliders) collider->releaseFixture();
  engine().physics2d().world().DestroyBody(body_);
  body_ = nullptr;
}

void Rigidbody2D::refreshMass() {
  if (!body_) return;
  body_->ResetMassData();
  if (massOverride_ <= 0.0f || body_->GetType() != b2_dynamicBody) return;
  b2MassData data;
  body_->GetMassData(&data);
  const float factor = massOverride_ / data.mass;
  data.mass = massOverride_;
  data.I *= factor;
  body_->SetMassData(&data);
}

// Colliders woken before this body sat on static bodies of their own.
void Rigidbody2D::adoptObjectColliders() {
  for (Collider2D* collider : gameObject().getAll<Collider2D>())
    if (collider->ownBody_) collider->rebuildFixture();
}

// This component alone goes: its object's colliders carry on as static shapes.
void Rigidbody2D::rehomeObjectColliders() {
  if (gameObject().get<Rigidbody2D>() == this) return;  // the whole object goes
  for (Collider2D* collider : gameObject().getAll<Collider2D>())
    if (collider->isActiveAndEnabled()) collider->createFixture();
}

void Rigidbody2D::setBodyType(BodyType2D type) {
  type_ = type;
  if (!body_) return;
  body_->SetType(toB2(type));
  refreshMass();
}

float Rigidbody2D::mass() const { return body_ ? body_->GetMass() : massOverride_; }

void Rigidbody2D::setMass(float kilograms) {
  massOverride_ = std::max(kilograms, 0.0f);
  refreshMass();
}

void Rigidbody2D::setGravityScale(float scale) {
  gravityScale_ = scale;
  if (body_) body_->SetGravityScale(scale);
}

void Rigidbody2D::setLinearDamping(float damping) {
  linearDamping_ = damping;
  if (body_) body_->SetLinearDamping(damping);
}

void Rigidbody2D::setAngularDamping(float damping) {
  angularDamping_ = damping;
  if (body_) body_->SetAngularDamping(damping);
}

void Rigidbody2D::setFreezeRotation(bool freeze) {
  freezeRotation_ = freeze;
  if (!body_) return;
  body_->SetFixedRotation(freeze);
  refreshMass();
}

Vec2 Rigidbody2D::velocity() const { return body_ ? toVec(body_->GetLinearVelocity()) : velocity_; }

void Rigidbody2D::setVelocity(Vec2 velocity) {
  velocity_ = velocity;
  if (body_) body_->SetLinearVelocity(toB2(velocity));
}

float Rigidbody2D::angularVelocity() const {
  return body_ ? body_->GetAngularVelocity() * kRadToDeg : angularVelocity_;
}

void Rigidbody2D::setAngularVelocity(float degreesPerSecond) {
  angularVelocity_ = degreesPerSecond;
  // Box2D would still turn a fixed-rotation body by a given spin.
  if (body_ && !freezeRotation_) body_->SetAngularVelocity(degreesPerSecond * kDegToRad);
}

void Rigidbody2D::addForce(Vec2 force) {
  if (body_) body_->ApplyForceToCenter(toB2(force), true);
}

void Rigidbody2D::addForceAtPosition(Vec2 force, Vec2 worldPoint) {
  if (body_) body_->ApplyForce(toB2(force), toB2(worldPoint), true);
}

Vec2 Rigidbody2D::position() const { return body_ ? toVec(body_->GetPosition()) : gameObject().position(); }

void Rigidbody2D::setPosition(Vec2 world) {
  gameObject().setPosition(world);
  if (!body_) return;
  body_->SetTransform(toB2(world), body_->GetAngle());
  body_->SetAwake(true);
}

float Rigidbody2D::rotation() const { return body_ ? body_->GetAngle() * kRadToDeg : gameObject().rotation(); }

void Rigidbody2D::setRotation(float degrees) {
  gameObject().setRotation(degrees);
  if (!body_) return;
  body_->SetTransform(body_->GetPosition(), degrees * kDegToRad);
  body_->SetAwake(true);
}

// ---------------------------------------------------------------------------------------------
// Colliders

Collider2D::~Collider2D() { leaveWorld(); }

void Collider2D::onEnable() { createFixture(); }

void Collider2D::onDisable() { releaseFixture(); }

void Collider2D::onDestroy() { leaveWorld(); }

// Queued contacts must not outlive the collider they name.
void Collider2D::leaveWorld() {
  engine().physics2d().forgetTriggers(*this);
  releaseFixture();
}

Rigidbody2D* Collider2D::attachedRigidbody() const {
  return fixture_ && !ownBody_ ? rigidbodyOf(*fixture_->GetBody()) : nullptr;
}

void Collider2D::createFixture() {
  if (fixture_) return;
  std::unique_ptr<b2Shape> shape = makeShape(gameObject().lossyScale());
  if (!shape) return;
  b2World& world = engine().physics2d().world();
  Rigidbody2D* rigidbody = gameObject().get<Rigidbody2D>();
  b2Body* body = nullptr;
  if (rigidbody) {
    rigidbody->ensureBody();
    body = rigidbody->body_;
  } else {
    b2BodyDef def;
    def.type = b2_staticBody;
    def.position = toB2(gameObject().position());
    def.angle = gameObject().rotation() * kDegToRad;
    ownBody_ = world.CreateBody(&def);
    body = ownBody_;
  }
  b2FixtureDef def;
  def.shape = shape.get();
  def.friction = friction_;
  def.restitution = restitution_;
  def.density = density_;
  def.isSensor = isTrigger_;
  def.filter.categoryBits = filter_.categoryBits;
  def.filter.maskBits = filter_.maskBits;
  def.filter.groupIndex = filter_.groupIndex;
  def.userData.pointer = reinterpret_cast<uintptr_t>(this);
  fixture_ = body->CreateFixture(&def);
  if (rigidbody) rigidbody->refreshMass();
}

void Collider2D::releaseFixture() {
  if (!fixture_) return;
  Physics2D& physics = engine().physics2d();
  b2Fixture* fixture = std::exchange(fixture_, nullptr);
  b2Body* body = fixture->GetBody();
  if (body == ownBody_) {
    physics.world().DestroyBody(ownBody_);
    ownBody_ = nullptr;
    return;
  }
  body->DestroyFixture(fixture);
  if (Rigidbody2D* rigidbody = rigidbodyOf(*body)) rigidbody->refreshMass();
}

void Collider2D::rebuildFixture() {
  if (!fixture_) return;
  releaseFixture();
  createFixture();
}

void Collider2D::setTrigger(bool trigger) {
  isTrigger_ = trigger;
  if (fixture_) fixture_->SetSensor(trigger);
}

void Collider2D::setFriction(float friction) {
  friction_ = friction;
  if (fixture_) fixture_->SetFriction(friction);
}

void Collider2D::setRestitution(float restitution) {
  restitution_ = restitution;
  if (fixture_) fixture_->SetRestitution(restitution);
}

void Collider2D::setDensity(float density) {
  density_ = density;
  if (!fixture_) return;
  fixture_->SetDensity(density);
  if (Rigidbody2D* rigidbody = attachedRigidbody()) rigidbody->refreshMass();
}

void Collider2D::setOffset(Vec2 offset) {
  offset_ = offset;
  rebuildFixture();
}

void Collider2D::setFilter(CollisionFilter2D filter) {
  filter_ = filter;
  if (!fixture_) return;
  b2Filter data;
  data.categoryBits = filter.categoryBits;
  data.maskBits = filter.maskBits;
  data.groupIndex = filter.groupIndex;
  fixture_->SetFilterData(data);
}

void BoxCollider2D::setSize(Vec2 size) {
  size_ = size;
  rebuildFixture();
}

std::unique_ptr<b2Shape> BoxCollider2D::makeShape(Vec2 scale) const {
  const float halfWidth = std::abs(size_.x * scale.x) * 0.5f;
  const float halfHeight = std::abs(size_.y * scale.y) * 0.5f;
  if (halfWidth < b2_linearSlop || halfHeight < b2_linearSlop) {
    log::error("BoxCollider2D on \"{}\" has no area", gameObject().name());
    return nullptr;
  }
  auto box = std::make_unique<b2PolygonShape>();
  box->SetAsBox(halfWidth, halfHeight, toB2(scaledOffset(scale)), 0.0f);
  return box;
}

void CircleCollider2D::setRadius(float radius) {
  radius_ = radius;
  rebuildFixture();
}

std::unique_ptr<b2Shape> CircleCollider2D::makeShape(Vec2 scale) const {
  const float radius = std::abs(radius_) * std::max(std::abs(scale.x), std::abs(scale.y));
  if (radius < b2_linearSlop) {
    log::error("CircleCollider2D on \"{}\" has no area", gameObject().name());
    return nullptr;
  }
  auto circle = std::make_unique<b2CircleShape>();
  circle->m_p = toB2(scaledOffset(scale));
  circle->m_radius = radius;
  return circle;
}

namespace {

// Box2D quietly swaps a flat polygon for a unit box; refuse it instead.
bool hasArea(const std::vector<b2Vec2>& points) {
  for (std::size_t i = 1; i < points.size(); ++i)
    for (std::size_t j = i + 1; j < points.size(); ++j)
      if (std::abs(b2Cross(points[i] - points[0], points[j] - points[0])) > b2_linearSlop * b2_linearSlop) return true;
  return false;
}

}  // namespace

std::unique_ptr<b2Shape> PolygonCollider2D::makeShape(Vec2 scale) const {
  std::vector<b2Vec2> points;
  const Vec2 offset = scaledOffset(scale);
  for (Vec2 p : points_) points.push_back({p.x * scale.x + offset.x, p.y * scale.y + offset.y});
  const bool countFits = points.size() >= 3 && points.size() <= b2_maxPolygonVertices;
  if (!countFits || !hasArea(points)) {
    log::error("PolygonCollider2D on \"{}\" needs 3 to {} points around an area", gameObject().name(),
               b2_maxPolygonVertices);
    return nullptr;
  }
  auto polygon = std::make_unique<b2PolygonShape>();
  polygon->Set(points.data(), static_cast<int32>(points.size()));
  return polygon;
}

// ---------------------------------------------------------------------------------------------
// HingeJoint2D

HingeJoint2D::~HingeJoint2D() {
  releaseJoint();
  if (registered_) engine().physics2d().removeHinge(*this);
}

void HingeJoint2D::awake() {
  engine().physics2d().addHinge(*this);
  registered_ = true;
}

void HingeJoint2D::onEnable() { tryCreateJoint(); }

void HingeJoint2D::onDisable() { releaseJoint(); }

void HingeJoint2D::onDestroy() {
  releaseJoint();
  engine().physics2d().removeHinge(*this);
  registered_ = false;
}

void HingeJoint2D::tryCreateJoint() {
  if (joint_ || !connectedBody || !isActiveAndEnabled()) return;
  Rigidbody2D* own = gameObject().get<Rigidbody2D>();
  if (!own || !own->body() || !connectedBody->body() || own == connectedBody) return;
  b2Body* connected = connectedBody->body();
  b2Body* body = own->body();
  const Vec2 worldAnchor = gameObject().localToWorld(anchor);
  GameObject& connectedObject = connectedBody->gameObject();
  if (autoConfigureConnectedAnchor) connectedAnchor = connectedObject.worldToLocal(worldAnchor);
  const Vec2 worldConnectedAnchor = connectedObject.localToWorld(connectedAnchor);
  if (!hasReferenceAngle_) {
    referenceAngle_ = body->GetAngle() - connected->GetAngle();
    hasReferenceAngle_ = true;
  }
  b2RevoluteJointDef def;
  def.bodyA = connected;
  def.bodyB = body;
  def.localAnchorA = connected->GetLocalPoint(toB2(worldConnectedAnchor));
  def.localAnchorB = body->GetLocalPoint(toB2(worldAnchor));
  def.referenceAngle = referenceAngle_;
  def.collideConnected = false;
  def.userData.pointer = reinterpret_cast<uintptr_t>(this);
  joint_ = static_cast<b2RevoluteJoint*>(engine().physics2d().world().CreateJoint(&def));
  applyMotorAndLimits();
}

void HingeJoint2D::releaseJoint() {
  if (!joint_) return;
  engine().physics2d().world().DestroyJoint(joint_);
  joint_ = nullptr;
}

void HingeJoint2D::applyMotorAndLimits() {
  if (!joint_) return;
  joint_->EnableMotor(useMotor_);
  joint_->SetMotorSpeed(motor_.motorSpeed * kDegToRad);
  joint_->SetMaxMotorTorque(motor_.maxMotorTorque);
  joint_->EnableLimit(useLimits_);
  joint_->SetLimits(limits_.min * kDegToRad, limits_.max * kDegToRad);
}

float HingeJoint2D::referenceAngle() const { return referenceAngle_ * kRadToDeg; }

// Box2D fixes the reference angle when the joint is made.
void HingeJoint2D::setReferenceAngle(float degrees) {
  referenceAngle_ = degrees * kDegToRad;
  hasReferenceAngle_ = true;
  if (!joint_) return;
  releaseJoint();
  tryCreateJoint();
}

void HingeJoint2D::setUseMotor(bool use) {
  useMotor_ = use;
  applyMotorAndLimits();
}

void HingeJoint2D::setMotor(JointMotor2D motor) {
  motor_ = motor;
  applyMotorAndLimits();
}

void HingeJoint2D::setUseLimits(bool use) {
  useLimits_ = use;
  applyMotorAndLimits();
}

void HingeJoint2D::setLimits(JointAngleLimits2D limits) {
  limits_ = {std::min(limits.min, limits.max), std::max(limits.min, limits.max)};
  applyMotorAndLimits();
}

float HingeJoint2D::jointAngle() const { return joint_ ? joint_->GetJointAngle() * kRadToDeg : 0.0f; }

float HingeJoint2D::jointSpeed() const { return joint_ ? joint_->GetJointSpeed() * kRadToDeg : 0.0f; }

}  // namespace eng
