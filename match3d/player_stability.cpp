#include "match3d/player_stability.h"

#include "engine/log.h"
#include "engine/math.h"
#include "engine/physics3d.h"

#include <algorithm>
#include <cmath>

void PlayerStability::start() {
  obj = &gameObject();
  Initilization();
}

void PlayerStability::Initilization() {
  angularVelocityPID.error = 0.0f;
  angularVelocityPID.perviousError = 0.0f;
  rigidBody = obj ? obj->get<eng::Rigidbody3D>() : nullptr;
  if (!rigidBody) eng::log::error("PlayerStability on \"{}\" has no rigid body to keep upright", gameObject().name());
}

void PlayerStability::BalanceRotation() {
  if (!rigidBody || !rigidBody->isDynamic()) return;
  const glm::quat rotation = rigidBody->rotation();
  const glm::vec3 euler = eng::eulerDegrees(rotation);
  // Pitched near straight up or down the roll flips about wildly: leave the body be.
  if (std::abs(eng::wrapDegrees(euler.x)) > 90.0f - kPitchMargin) return;

  PIDConsts& p = angularVelocityPID;
  float a = euler.z;
  // A roll of 180 stays 180, float noise in reading it back included.
  constexpr float kSeamSlack = 1e-3f;
  if (a > 180.0f + kSeamSlack) a -= 360.0f;
  const float e = p.target - a;
  // Across the ±180 seam the roll moves a little, not a whole turn.
  const float change = eng::wrapDegrees(p.perviousError - e);
  const float output = p.directCoefficient * e + p.derivativeCoefficient * change + p.integralCoefficient * (sum + e);
  force = std::clamp(output, -kMaxForce, kMaxForce);
  sum = std::clamp(sum + e, -kMaxSum, kMaxSum);
  p.error = e;
  p.perviousError = e;
  rigidBody->addTorqueImpulse(rotation * glm::vec3{0.0f, 0.0f, 1.0f} * force);
}
