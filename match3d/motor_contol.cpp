#include "match3d/motor_contol.h"

#include "engine/log.h"
#include "match3d/player_control.h"

#include <glm/geometric.hpp>

#include <utility>

namespace {
// Below this a hit has no direction to push along.
constexpr float kSlowestHit = 1e-4f;
}  // namespace

void MotorContol::start() {
  hingJoint = gameObject().get<eng::HingeJoint3D>();
  if (!hingJoint) {
    eng::log::error("{}: no hinge joint for its motor", gameObject().path());
    return;
  }
  hingMotor = {0.0f, 0.0f, false};
  hingMotor.force = motorForce;
  hingJoint->setUseMotor(true);
  hingJoint->setMotor(hingMotor);
  if (minLimit > maxLimit) {
    eng::log::error("{}: joint limits {} and {} are the wrong way round; swapped", gameObject().path(), minLimit,
                    maxLimit);
    std::swap(minLimit, maxLimit);
  }
  hingJoint->setUseLimits(true);
  hingJoint->setUseMotor(true);
  hingJoint->setLimits({minLimit, maxLimit});
}

void MotorContol::fixedUpdate() {
  if (!hingJoint) return;
  hingMotor.targetVelocity = stepTarget(hingJoint->angle());
  hingJoint->setMotor(hingMotor);
}

glm::vec3 MotorContol::hitPush(glm::vec3 relativeVelocity) {
  float power = glm::length(relativeVelocity);
  // A trace line, word for word at debug level (see eng::log::debug).
  eng::log::debug("Power {}", power);
  if (power > kStrongestHit) {
    eng::log::debug("So Powerfull Hit");
    power = kStrongestHit;
  }
  if (power < kSlowestHit) return glm::vec3(0.0f);
  return -glm::normalize(relativeVelocity) * power;
}

void MotorContol::onCollisionEnter3D(const eng::Collision3D& collision) {
  if (!collision.other || collision.other->gameObject().tag() != "Player" || !isInAction()) return;
  PlayerControl* hit = nullptr;
  for (eng::GameObject* o = &collision.other->gameObject(); o && !hit; o = o->parent()) hit = o->get<PlayerControl>();
  if (!hit) return;
  const glm::vec3 push = hitPush(collision.relativeVelocity);
  if (hit->MidRigBody && hit->MidRigBody->isDynamic()) hit->MidRigBody->addForce(push);
}

void MotorContol::ButtonDown() {
  inSittingMode = false;
  inJumpingMode = true;
  Press = true;
}

void MotorContol::ButtonUp() {
  inSittingMode = true;
  inJumpingMode = false;
  Press = false;
}

float MotorContol::stepTarget(float angle) {
  if (Press) {
    if (angle > maxLimit) {
      inJumpingMode = false;
      return 0.0f;
    }
    return motorSpeed * 0.5f;
  }
  if (angle < minLimit) {
    inSittingMode = false;
    return 0.0f;
  }
  return motorSpeed * -0.5f;
}
