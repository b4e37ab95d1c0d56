#pragma once
// One leg joint of a 3D character: while its button is held the motor stands the leg up to the
// joint's upper limit, otherwise it sits it down to the lower one, at half the motor speed.
#include "engine/object.h"
#include "engine/physics3d.h"

class MotorContol : public eng::Behaviour {
 public:
  ENG_BEHAVIOUR(MotorContol)

  bool Press = false;
  eng::HingeJoint3D* hingJoint = nullptr;
  eng::JointMotor3D hingMotor;
  // Degrees. The defaults are an inverted pair, put right (and logged) at start: scenes set both.
  float minLimit = 80.0f;  // where sitting stops
  float maxLimit = 30.0f;  // where standing stops
  float motorForce = 0.0f;
  float motorSpeed = 0.0f;  // degrees per second; the joint runs at half of it
  bool inSittingMode = false;
  bool inJumpingMode = false;

  void start() override;
  void fixedUpdate() override;
  // A moving leg that strikes the other character pushes that character's body.
  void onCollisionEnter3D(const eng::Collision3D& collision) override;

  void ButtonDown();
  void ButtonUp();
  bool isInAction() const { return inSittingMode || inJumpingMode; }

  // One physics step at the joint's angle: the jump step while pressed, else the sit step.
  // Returns the motor's target velocity in degrees per second; a joint past its stop angle is
  // held there (the motor keeps its force) and its movement ends.
  float stepTarget(float angle);

  static constexpr float kStrongestHit = 5.0f;
  // The push of a hit of this relative velocity: along it, its strength capped (and logged).
  static glm::vec3 hitPush(glm::vec3 relativeVelocity);
};
