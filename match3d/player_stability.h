#pragma once
// Keeps a 3D body upright: every physics step a PID controller turns the body's roll about its
// own forward axis into a torque impulse.
#include "engine/object.h"

namespace eng {
class Rigidbody3D;
}

// The controller's gains and memory, embedded in its owner.
struct PIDConsts {
  float directCoefficient = 0.004f;
  // The change term below is previous error minus current error, which is the roll's change
  // since the last step: a positive gain would push the roll further the way it is already
  // going. A negative gain opposes that motion, so the controller damps instead of ringing.
  float derivativeCoefficient = -0.03f;
  float integralCoefficient = 0.00002f;
  float target = 0.0f;  // wanted roll, degrees
  float error = 0.0f;
  float perviousError = 0.0f;
};

class PlayerStability : public eng::Behaviour {
 public:
  ENG_BEHAVIOUR(PlayerStability)

  // Wide enough never to get in the way of play, only to stop a runaway sum or a blow-up.
  static constexpr float kMaxSum = 20000.0f;  // degree steps
  static constexpr float kMaxForce = 2.0f;    // newton metre seconds per step
  // Within this many degrees of straight up or down the roll angle means nothing.
  static constexpr float kPitchMargin = 10.0f;

  float force = 0.0f;
  float sum = 0.0f;
  eng::Rigidbody3D* rigidBody = nullptr;
  eng::GameObject* obj = nullptr;
  PIDConsts angularVelocityPID;

  void Initilization();
  void BalanceRotation();

  void start() override;
  void fixedUpdate() override { BalanceRotation(); }
};
