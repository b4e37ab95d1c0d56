#pragma once
// 3D physics on Bullet: the world, rigid bodies, box/sphere/capsule colliders, hinge joints,
// trigger and collision contacts, sphere queries by layer.
// Units: metres, kilograms, seconds; angles in the API are degrees, angular speeds degrees per
// second; y is up. The world steps on the engine's fixed step, one Bullet step each, on the
// main thread.
#include "engine/object.h"

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include <cstdint>
#include <memory>
#include <vector>

class btCollisionObject;
class btCollisionShape;
class btCompoundShape;
class btDiscreteDynamicsWorld;
class btHingeConstraint;
class btRigidBody;

namespace eng {

class Engine;
class Rigidbody3D;
class Collider3D;
class HingeJoint3D;

// What a behaviour hears when one of its colliders starts or stops touching another.
struct Collision3D {
  Collider3D* collider = nullptr;  // the behaviour's own side
  Collider3D* other = nullptr;
  Rigidbody3D* otherBody = nullptr;  // null when the other collider rides on no rigid body
  // At the deepest contact point, from the velocities the bodies had before the step that
  // brought them together: the other side's point minus this side's.
  glm::vec3 relativeVelocity{0.0f};
  glm::vec3 point{0.0f};   // world, on the other side's surface
  glm::vec3 normal{0.0f};  // world, pointing from the other side towards this one
};

// Owns the world (made on first use, so 2D scenes pay nothing). One step: kinematic bodies and
// colliders without a dynamic body follow their objects, one Bullet step, dynamic bodies' poses
// are copied back to their objects (parents first), then the contacts that began or ended in
// this step are delivered.
//
// Contacts: after each step the touching collider pairs (a contact point at distance <= 0) are
// compared with those of the step before; each new pair begins once, each lost pair ends once,
// to every active and enabled behaviour on both sides (the collider's object, then its rigid
// body's object if that is another one). A pair with a trigger gives onTriggerEnter3D/Exit3D,
// any other onCollisionEnter3D/Exit3D. A collider that leaves the world (hidden, switched off,
// destroyed) takes its pairs with it silently. One of the two sides must ride on a rigid body.
class Physics3D {
 public:
  explicit Physics3D(Engine& engine);
  ~Physics3D();
  Physics3D(const Physics3D&) = delete;
  Physics3D& operator=(const Physics3D&) = delete;

  void step(float dt);

  glm::vec3 gravity() const { return gravity_; }
  void setGravity(glm::vec3 gravity);
  // Whether bodies on these two layers touch (all do unless told otherwise). The layer of a
  // rigid body is its own object's layer; a collider of its own uses its object's layer.
  void setLayersCollide(int a, int b, bool collide);
  bool layersCollide(int a, int b) const;

  // Active colliders on a layer of the mask (bit n = layer n) that overlap the sphere,
  // triggers included; each collider is listed once.
  std::vector<Collider3D*> overlapSphere(glm::vec3 centre, float radius, std::uint32_t layerMask);
  bool checkSphere(glm::vec3 centre, float radius, std::uint32_t layerMask) {
    return !overlapSphere(centre, radius, layerMask).empty();
  }

  btDiscreteDynamicsWorld& world();
  // The object whose body or collider a Bullet object is; null for Bullet's own.
  static const GameObject* ownerOf(const btCollisionObject& object);

 private:
  friend class Rigidbody3D;
  friend class Collider3D;
  friend class HingeJoint3D;
  struct World;
  struct Touch;
  class Dispatcher;

  void add(btCollisionObject& object, bool isRigidBody, bool moves);
  void remove(btCollisionObject& object, bool isRigidBody);
  void forgetContacts(const Collider3D& collider);
  void addHinge(HingeJoint3D& hinge) { hinges_.push_back(&hinge); }
  void removeHinge(HingeJoint3D& hinge);
  // Hinges whose bodies are both in the world get their constraint (before a step).
  void createPendingJoints();
  void dropJointsOf(const Rigidbody3D& body);

  static Collider3D* colliderOf(const btCollisionObject& object, int childIndex);
  // Of a point on the object, from its velocities before the step.
  static glm::vec3 pointVelocity(const btCollisionObject& object, glm::vec3 point);
  void followObjects();
  void copyPosesToObjects();
  void collectContacts();
  void deliverContacts();

  std::unique_ptr<World> world_;
  glm::vec3 gravity_{0.0f, -9.81f, 0.0f};
  std::uint32_t layerMatrix_[32];  // bit b of entry a: layers a and b collide
  std::vector<Rigidbody3D*> bodies_;
  std::vector<Collider3D*> ownObjects_;  // colliders with a collision object of their own
  std::vector<HingeJoint3D*> hinges_;
  // Kept from step to step so a step allocates nothing once the scene has settled.
  std::vector<Touch> touching_;  // pairs touching after the last step, sorted
  std::vector<Touch> current_;
  std::vector<Touch> changed_;
  std::vector<std::pair<int, Rigidbody3D*>> moved_;
  struct Event;
  std::vector<Event> events_;
};

enum class BodyType3D { Static, Kinematic, Dynamic };

// The body of its object: the colliders on its object and on children that have no rigid body
// of their own, as they are placed when they join. It is made when the object is first shown,
// from the object's world pose, and leaves the world while hidden or switched off. Move it
// through setPosition/setRotation (teleports) or forces: each step writes a dynamic body's pose
// over its object's transform, and a kinematic body follows its object.
// Bodies never fall asleep: a sleeping body would ignore its motors.
class Rigidbody3D : public Component {
 public:
  Rigidbody3D();
  ~Rigidbody3D() override;

  BodyType3D bodyType() const { return type_; }
  void setBodyType(BodyType3D type);
  bool isKinematic() const { return type_ == BodyType3D::Kinematic; }
  bool isDynamic() const { return type_ == BodyType3D::Dynamic; }

  float mass() const { return mass_; }
  void setMass(float kilograms);  // > 0
  // In the object's local frame. By default the centre of the colliders' volumes.
  glm::vec3 centerOfMass() const;
  void setCenterOfMass(glm::vec3 local);
  glm::vec3 worldCenterOfMass() const;

  float linearDamping() const { return linearDamping_; }
  float angularDamping() const { return angularDamping_; }
  void setDamping(float linear, float angular);
  bool useGravity() const { return useGravity_; }
  void setUseGravity(bool use);

  glm::vec3 velocity() const;
  void setVelocity(glm::vec3 velocity);
  glm::vec3 angularVelocity() const;  // degrees per second, world axes
  void setAngularVelocity(glm::vec3 degreesPerSecond);

  // A continuous force acts during the next step only; impulses change the velocity at once.
  // All need a dynamic body in play (otherwise they are ignored and logged).
  void addForce(glm::vec3 force);
  void addImpulse(glm::vec3 impulse);
  void addTorqueImpulse(glm::vec3 impulse);

  glm::vec3 position() const;  // the object's origin, world
  glm::quat rotation() const;
  void setPosition(glm::vec3 world);
  void setRotation(glm::quat world);

  btRigidBody* body() const { return body_.get(); }

  void awake() override;
  void onEnable() override;
  void onDisable() override;
  void onDestroy() override;

 private:
  friend class Collider3D;
  friend class Physics3D;
  friend class HingeJoint3D;
  void build();
  void enterWorld();
  void leaveWorld();
  // Colliders joined or left: the compound shape, the centre of mass and the inertia again.
  void rebuildShape();
  void attachCollider(Collider3D& collider);
  void detachCollider(Collider3D& collider);
  void applyType();
  void applyMass();
  glm::vec3 wantedCenterOfMass() const;
  Physics3D& physics() const;
  bool inWorld() const { return inWorld_; }
  Collider3D* colliderAt(int childIndex) const;

  std::unique_ptr<btRigidBody> body_;
  std::unique_ptr<btCompoundShape> shape_;
  std::vector<Collider3D*> colliders_;  // in the compound's child order
  BodyType3D type_ = BodyType3D::Dynamic;
  float mass_ = 1.0f;
  bool hasCenterOfMass_ = false;
  glm::vec3 centerOfMass_{0.0f};  // local, object frame, when set
  glm::vec3 builtCenter_{0.0f};   // the one the shape was built around
  float linearDamping_ = 0.0f;
  float angularDamping_ = 0.05f;
  bool useGravity_ = true;
  bool inWorld_ = false;
  glm::vec3 velocityBefore_{0.0f};         // at the start of the step, for contact reports
  glm::vec3 angularVelocityBefore_{0.0f};  // radians per second
};

// A shape on the nearest Rigidbody3D of its object or its parents, or, with none, an object of
// its own that follows its object (static). A trigger always has an object of its own, riding
// with its object: it reports contacts and pushes nothing. Sizes take the object's lossy scale
// when the collider joins the world.
class Collider3D : public Component {
 public:
  ~Collider3D() override;

  bool isTrigger() const { return isTrigger_; }
  void setTrigger(bool trigger);
  float friction() const { return friction_; }
  void setFriction(float friction);
  float restitution() const { return restitution_; }
  void setRestitution(float restitution);

  // The body this shape is part of; null for a trigger or a collider of its own.
  Rigidbody3D* attachedRigidbody() const { return body_; }
  // The rigid body it moves with, trigger or not (null when none is above it).
  Rigidbody3D* ridingOn() const;
  // Volume at its current size, for the default centre of mass.
  float volume() const;

  void onEnable() override;
  void onDisable() override;
  void onDestroy() override;

 protected:
  Collider3D();
  // The shape at the given lossy scale, centred on its own origin.
  virtual std::unique_ptr<btCollisionShape> makeShape(glm::vec3 scale) const = 0;
  virtual float volumeAt(glm::vec3 scale) const = 0;
  void shapeChanged();

 private:
  friend class Rigidbody3D;
  friend class Physics3D;
  void join();
  void leave();
  // Pose of the shape in the world: its object's.
  glm::mat4 worldPose() const;
  void applyMaterial();

  std::unique_ptr<btCollisionShape> shape_;
  std::unique_ptr<btCollisionObject> own_;  // trigger or static collider
  Rigidbody3D* body_ = nullptr;
  bool joined_ = false;
  bool isTrigger_ = false;
  float friction_ = 0.5f;
  float restitution_ = 0.0f;
};

class BoxCollider3D : public Collider3D {
 public:
  explicit BoxCollider3D(glm::vec3 size = glm::vec3(1.0f)) : size_(size) {}
  glm::vec3 size() const { return size_; }
  void setSize(glm::vec3 size);

 protected:
  std::unique_ptr<btCollisionShape> makeShape(glm::vec3 scale) const override;
  float volumeAt(glm::vec3 scale) const override;

 private:
  glm::vec3 size_;
};

// Stays round: the largest scale axis sizes it.
class SphereCollider3D : public Collider3D {
 public:
  explicit SphereCollider3D(float radius = 0.5f) : radius_(radius) {}
  float radius() const { return radius_; }
  void setRadius(float radius);

 protected:
  std::unique_ptr<btCollisionShape> makeShape(glm::vec3 scale) const override;
  float volumeAt(glm::vec3 scale) const override;

 private:
  float radius_;
};

// Along its object's y axis; `height` is end to end, caps included (at least 2 × radius).
class CapsuleCollider3D : public Collider3D {
 public:
  CapsuleCollider3D(float radius = 0.5f, float height = 2.0f) : radius_(radius), height_(height) {}
  float radius() const { return radius_; }
  float height() const { return height_; }
  void setSize(float radius, float height);

 protected:
  std::unique_ptr<btCollisionShape> makeShape(glm::vec3 scale) const override;
  float volumeAt(glm::vec3 scale) const override;

 private:
  float radius_;
  float height_;
};

struct JointMotor3D {
  float targetVelocity = 0.0f;  // degrees per second
  float force = 0.0f;           // the most torque the motor gives, newton metres
  bool freeSpin = false;        // only speeds up, never brakes
};

struct JointLimits3D {
  float min = 0.0f;  // degrees
  float max = 0.0f;
};

// A hinge between the Rigidbody3D of this object ("own") and connectedBody (or the world when
// null), about `axis` through `anchor`, both in the own object's local frame.
// The angle is the own body's turn against the connected body about the axis, right-handed,
// 0 in the pose where the joint is made; a positive motor velocity drives it up, and the limits
// bound it. Under the hood: Bullet body A = own, body B = connected; the motor's force becomes
// an impulse per step (force × step) and its velocity radians per second.
// The joint is made once both bodies are in the world, and goes when either leaves it (for good
// when the connected body is destroyed). The two hinged bodies never collide with each other.
class HingeJoint3D : public Component {
 public:
  HingeJoint3D();
  ~HingeJoint3D() override;

  // Read when the joint is made.
  Rigidbody3D* connectedBody = nullptr;
  glm::vec3 anchor{0.0f};
  glm::vec3 axis{1.0f, 0.0f, 0.0f};

  bool useMotor() const { return useMotor_; }
  void setUseMotor(bool use);
  JointMotor3D motor() const { return motor_; }
  void setMotor(JointMotor3D motor);
  bool useLimits() const { return useLimits_; }
  void setUseLimits(bool use);
  JointLimits3D limits() const { return limits_; }
  // A reversed pair is put in order, and logged.
  void setLimits(JointLimits3D limits);

  // Both 0 while there is no joint.
  float angle() const;     // degrees
  float velocity() const;  // degrees per second

  btHingeConstraint* constraint() const { return constraint_.get(); }

  void awake() override;
  void onEnable() override;
  void onDisable() override;
  void onDestroy() override;

 private:
  friend class Physics3D;
  friend class Rigidbody3D;
  void tryCreate();
  void release();
  void applyMotor();
  void applyLimits();
  Rigidbody3D* ownBody() const;

  std::unique_ptr<btHingeConstraint> constraint_;
  bool registered_ = false;
  bool connectedGone_ = false;  // its connected body was destroyed: the joint is never made again
  bool useMotor_ = false;
  JointMotor3D motor_;
  bool useLimits_ = false;
  JointLimits3D limits_;
};

}  // namespace eng
