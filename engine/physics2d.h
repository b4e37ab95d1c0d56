#pragma once
// 2D physics on Box2D 2.4: the world, rigid bodies, colliders, hinge joints and trigger contacts.
// Units: world units are Box2D metres, angles in the API are degrees (counter-clockwise),
// angular speeds degrees per second.
#include "engine/math.h"
#include "engine/object.h"

#include <cstdint>
#include <memory>
#include <vector>

class b2Body;
class b2Fixture;
class b2RevoluteJoint;
class b2World;
class b2Shape;

namespace eng {

class Engine;
class Rigidbody2D;
class Collider2D;
class HingeJoint2D;

// Owns the world. One step: caps on velocities, world step, caps on the moves, poses copied back
// to the objects, then the trigger contacts of the step delivered to the behaviours.
//
// Trigger contacts: where at least one of two touching colliders is a trigger, every active and
// enabled behaviour on both objects gets onTriggerEnter2D / onTriggerExit2D(other collider),
// after the world step, alternating per pair. Objects hidden or destroyed are told nothing; a
// contact lost outside the step (an object hidden, a body re-typed, a shape rebuilt) ends
// silently unless it is back within two steps. As in Box2D, one of the two bodies must be
// dynamic for any contact.
class Physics2D {
 public:
  explicit Physics2D(Engine& engine);
  ~Physics2D();
  Physics2D(const Physics2D&) = delete;
  Physics2D& operator=(const Physics2D&) = delete;

  void step(float dt);

  Vec2 gravity() const;
  void setGravity(Vec2 gravity);
  int velocityIterations() const { return velocityIterations_; }
  int positionIterations() const { return positionIterations_; }

  // Per body per step. Box2D fixes its own caps at compile time (the defaults here), so smaller
  // caps are enforced around each step: velocities are clamped before it, and a body that still
  // moved or turned farther is put back to the capped pose along the same direction.
  float maxRotationPerStep() const { return maxRotationPerStep_; }  // degrees
  void setMaxRotationPerStep(float degrees) { maxRotationPerStep_ = degrees; }
  float maxTranslationPerStep() const { return maxTranslationPerStep_; }  // world units
  void setMaxTranslationPerStep(float units) { maxTranslationPerStep_ = units; }

  b2World& world() { return *world_; }

 private:
  friend class Rigidbody2D;
  friend class Collider2D;
  friend class HingeJoint2D;
  class TriggerQueue;
  struct PoseBefore;
  struct MovedBody;

  void addHinge(HingeJoint2D& hinge);
  void removeHinge(HingeJoint2D& hinge);
  // Makes every joint whose two bodies now exist; called when a body appears and before a step.
  void createPendingJoints();
  void forgetConnectedBody(Rigidbody2D& body);
  // Queued contacts of a collider that goes are never delivered.
  void forgetTriggers(const Collider2D& collider);

  void clampVelocities(float dt);
  void capMoves(float dt);
  void copyPosesToObjects();
  void deliverTriggers();

  std::unique_ptr<TriggerQueue> triggers_;  // outlives the world that calls it
  std::unique_ptr<b2World> world_;
  std::vector<PoseBefore> posesBefore_;
  std::vector<MovedBody> moved_;
  std::vector<HingeJoint2D*> hinges_;
  int velocityIterations_ = 8;
  int positionIterations_ = 3;
  float maxRotationPerStep_;
  float maxTranslationPerStep_;
  bool stepping_ = false;
};

enum class BodyType2D { Static, Kinematic, Dynamic };

// The body of its object. It is made on awake from the object's world pose; until then every
// setting is kept and applied at creation. Hidden or switched off, the body takes part in no
// step and no contact. Move bodies through setPosition/setRotation: the physics step writes
// the body's pose over the object's transform.
class Rigidbody2D : public Component {
 public:
  Rigidbody2D() = default;
  ~Rigidbody2D() override;

  BodyType2D bodyType() const { return type_; }
  void setBodyType(BodyType2D type);
  bool isKinematic() const { return type_ == BodyType2D::Kinematic; }
  // false makes the body dynamic.
  void setKinematic(bool kinematic) { setBodyType(kinematic ? BodyType2D::Kinematic : BodyType2D::Dynamic); }

  // By default the mass comes from the colliders' densities. setMass overrides the total mass
  // and keeps the distribution (centre of mass unchanged, inertia scaled by the same factor);
  // it holds when colliders change. setMass(0) goes back to the densities. Before the body
  // exists, mass() is the override (0 without one).
  float mass() const;
  void setMass(float kilograms);

  float gravityScale() const { return gravityScale_; }
  void setGravityScale(float scale);
  float linearDamping() const { return linearDamping_; }
  void setLinearDamping(float damping);
  float angularDamping() const { return angularDamping_; }
  void setAngularDamping(float damping);
  // A frozen body keeps its angle: forces, contacts and given spins do not turn it; teleports do.
  bool freezeRotation() const { return freezeRotation_; }
  void setFreezeRotation(bool freeze);

  Vec2 velocity() const;
  void setVelocity(Vec2 velocity);
  float angularVelocity() const;  // degrees per second
  void setAngularVelocity(float degreesPerSecond);

  // Continuous forces acting during the next step only; they need the body (ignored before awake).
  void addForce(Vec2 force);
  void addForceAtPosition(Vec2 force, Vec2 worldPoint);

  // Teleports: the body and the object jump there at once.
  Vec2 position() const;
  void setPosition(Vec2 world);
  float rotation() const;  // degrees, not wrapped
  void setRotation(float degrees);

  b2Body* body() const { return body_; }

  void awake() override;
  void onEnable() override;
  void onDisable() override;
  void onDestroy() override;

 private:
  friend class Collider2D;
  friend class Physics2D;
  void ensureBody();
  void releaseBody();
  void refreshMass();
  void adoptObjectColliders();
  void rehomeObjectColliders();

  b2Body* body_ = nullptr;
  BodyType2D type_ = BodyType2D::Dynamic;
  float massOverride_ = 0.0f;
  float gravityScale_ = 1.0f;
  float linearDamping_ = 0.0f;
  float angularDamping_ = 0.0f;
  bool freezeRotation_ = false;
  Vec2 velocity_;                 // kept until the body exists
  float angularVelocity_ = 0.0f;  // degrees per second, kept until the body exists
};

// Which fixtures meet: a pair collides when each one's category is in the other's mask, unless
// they share a group index: a shared negative group never collides (the parts of one
// character), a shared positive group always does.
struct CollisionFilter2D {
  std::uint16_t categoryBits = 0x0001;
  std::uint16_t maskBits = 0xFFFF;
  std::int16_t groupIndex = 0;
};

// A shape on the Rigidbody2D of the same object, or, without one, on a static body of its own at
// the object's pose. The fixture lives while the collider is active and enabled; its size
// follows the object's lossy scale when it is made.
class Collider2D : public Component {
 public:
  ~Collider2D() override;

  bool isTrigger() const { return isTrigger_; }
  void setTrigger(bool trigger);
  float friction() const { return friction_; }
  void setFriction(float friction);
  float restitution() const { return restitution_; }
  void setRestitution(float restitution);
  float density() const { return density_; }
  void setDensity(float density);
  Vec2 offset() const { return offset_; }  // in the object's local space
  void setOffset(Vec2 offset);
  CollisionFilter2D filter() const { return filter_; }
  void setFilter(CollisionFilter2D filter);

  // The Rigidbody2D whose body carries this shape; nullptr on its own static body or with no shape.
  Rigidbody2D* attachedRigidbody() const;
  b2Fixture* fixture() const { return fixture_; }

  void onEnable() override;
  void onDisable() override;
  void onDestroy() override;

 protected:
  Collider2D() = default;
  // The shape in the body's frame, with the object's lossy scale applied; nullptr if invalid.
  virtual std::unique_ptr<b2Shape> makeShape(Vec2 scale) const = 0;
  Vec2 scaledOffset(Vec2 scale) const { return {offset_.x * scale.x, offset_.y * scale.y}; }
  // Shape changes rebuild the fixture.
  void rebuildFixture();

 private:
  friend class Rigidbody2D;
  void createFixture();
  void releaseFixture();
  void leaveWorld();

  b2Fixture* fixture_ = nullptr;
  b2Body* ownBody_ = nullptr;  // the static body used when the object has no Rigidbody2D
  bool isTrigger_ = false;
  float friction_ = 0.2f;
  float restitution_ = 0.0f;
  float density_ = 1.0f;
  Vec2 offset_;
  CollisionFilter2D filter_;
};

class BoxCollider2D : public Collider2D {
 public:
  explicit BoxCollider2D(Vec2 size = {1.0f, 1.0f}) : size_(size) {}
  Vec2 size() const { return size_; }
  void setSize(Vec2 size);

 protected:
  std::unique_ptr<b2Shape> makeShape(Vec2 scale) const override;

 private:
  Vec2 size_;
};

class CircleCollider2D : public Collider2D {
 public:
  explicit CircleCollider2D(float radius = 0.5f) : radius_(radius) {}
  float radius() const { return radius_; }
  void setRadius(float radius);

 protected:
  // A circle stays round: the larger scale axis sizes it.
  std::unique_ptr<b2Shape> makeShape(Vec2 scale) const override;

 private:
  float radius_;
};

// A convex polygon of 3 to 8 points in the object's local space (any winding).
class PolygonCollider2D : public Collider2D {
 public:
  explicit PolygonCollider2D(std::vector<Vec2> points) : points_(std::move(points)) {}
  const std::vector<Vec2>& points() const { return points_; }

 protected:
  std::unique_ptr<b2Shape> makeShape(Vec2 scale) const override;

 private:
  std::vector<Vec2> points_;
};

struct JointMotor2D {
  float motorSpeed = 0.0f;  // degrees per second
  float maxMotorTorque = 0.0f;
};

struct JointAngleLimits2D {
  float min = 0.0f;  // degrees
  float max = 0.0f;
};

// A hinge between the Rigidbody2D of this object ("own") and connectedBody, on a b2RevoluteJoint.
// Convention: Box2D bodyA = the connected body, bodyB = the own body, so
//   jointAngle = own angle - connected angle - reference angle,
// where the reference angle is the relative angle when the joint is first made (the build pose
// reads 0) unless setReferenceAngle gave one; a positive motor speed drives jointAngle up, and
// limits bound jointAngle.
// The joint is made once both bodies exist, whichever wakes last; switching the component off
// (or hiding the object) removes it - the hand lets go - and switching it on makes it again
// with the same reference angle. The connected pair never collides.
class HingeJoint2D : public Component {
 public:
  HingeJoint2D() = default;
  ~HingeJoint2D() override;

  // Read when the joint is made. Anchors are local points on their objects; with
  // autoConfigureConnectedAnchor the connected anchor is computed from the own anchor's world
  // point each time the joint is made.
  Rigidbody2D* connectedBody = nullptr;
  Vec2 anchor;
  Vec2 connectedAnchor;
  bool autoConfigureConnectedAnchor = true;

  // Own angle - connected angle at which jointAngle reads 0; setting it remakes a live joint.
  float referenceAngle() const;  // degrees; 0 until the joint was first made or it was set
  void setReferenceAngle(float degrees);

  bool useMotor() const { return useMotor_; }
  void setUseMotor(bool use);
  JointMotor2D motor() const { return motor_; }
  void setMotor(JointMotor2D motor);
  bool useLimits() const { return useLimits_; }
  void setUseLimits(bool use);
  JointAngleLimits2D limits() const { return limits_; }
  // A reversed pair is put in order.
  void setLimits(JointAngleLimits2D limits);

  // Both 0 while there is no joint.
  float jointAngle() const;  // degrees
  float jointSpeed() const;  // degrees per second

  b2RevoluteJoint* joint() const { return joint_; }

  void awake() override;
  void onEnable() override;
  void onDisable() override;
  void onDestroy() override;

 private:
  friend class Physics2D;
  friend class Rigidbody2D;
  void tryCreateJoint();
  void releaseJoint();
  void applyMotorAndLimits();

  b2RevoluteJoint* joint_ = nullptr;
  bool registered_ = false;
  bool hasReferenceAngle_ = false;
  float referenceAngle_ = 0.0f;  // radians
  bool useMotor_ = false;
  JointMotor2D motor_;
  bool useLimits_ = false;
  JointAngleLimits2D limits_;
};

}  // namespace eng
