// The character's button (on-screen, key) and the computer opponent that presses it in a
// one-player match.
#include "engine/physics3d.h"
#include "match3d/motor_contol.h"
#include "match3d/player_control.h"

namespace {
constexpr double kFirstPress = 0.5;
constexpr double kFirstLook = 1.0, kLookEvery = 0.5;
constexpr float kLookRadius = 2.0f;
constexpr float kHoldMin = 0.1f, kHoldMax = 0.33f;
constexpr float kPauseMin = 0.15f, kPauseMax = 1.0f;
}  // namespace

std::vector<MotorContol*> PlayerControl::legJoints() const {
  std::vector<MotorContol*> joints;
  for (MotorContol* joint : {UpperRightLegMotor, LowerRightLegMotor, LowerRightFootMotor, UpperLefttLegMotor,
                             LowerLeftLegMotor, LowerLeftFootMotor})
    if (joint) joints.push_back(joint);
  return joints;
}

void PlayerControl::ButtonPressedDown() {
  for (MotorContol* joint : legJoints()) joint->ButtonDown();
}

void PlayerControl::ButtonPressedUp() {
  for (MotorContol* joint : legJoints()) joint->ButtonUp();
}

// One opponent per character and scene, however often the mode is begun.
void PlayerControl::startOpponent() {
  if (opponentStarted_) return;
  opponentStarted_ = true;
  invoke("ButtonDownAI", kFirstPress);
  invokeRepeating("isBallFront", kFirstLook, kLookEvery);
}

void PlayerControl::ButtonDownAI() {
  ButtonPressedDown();
  invoke("ButtonUpAI", engine().random().floatBetween(kHoldMin, kHoldMax));
}

void PlayerControl::ButtonUpAI() {
  ButtonPressedUp();
  invoke("ButtonDownAI", engine().random().floatBetween(kPauseMin, kPauseMax));
}

// Something of the other side close by: press now; the next scheduled release lets go.
bool PlayerControl::isBallFront() {
  if (!MidRigBody) return false;
  if (!engine().physics3d().checkSphere(MidRigBody->position(), kLookRadius, mask)) return false;
  ButtonPressedDown();
  return true;
}

void PlayerControl::ImulseForce() {
  if (!MidRigBody || !MidRigBody->isDynamic()) return;
  const glm::vec3 push = glm::vec3(0.0f, 1.0f, playerType == Player::Left ? 0.8f : -0.8f) * power;
  MidRigBody->addImpulse(push);
  MidRigBody->addTorqueImpulse(push);
}
