#include "match2d/player_rig.h"

#include "engine/engine.h"
#include "match2d/test_button.h"

namespace {
constexpr float kMaxMotorTorque = 10000.0f;
constexpr float kMaxRotationPerStep = 2.0f;
constexpr float kMaxTranslationPerStep = 2.0f;
}  // namespace

PlayerRig::PlayerRig(Mirror mirror) : mirror_(mirror) {
  expose("WinnAnimation", [this] { WinnAnimation(); });
  expose("LossAnimation", [this] { LossAnimation(); });
  expose("ChangeDir", [this] { ChangeDir(); });
  expose("NeedChangeDir", [this] { NeedChangeDir(); });
}

eng::Rigidbody2D& PlayerRig::body() { return *gameObject().get<eng::Rigidbody2D>(); }

void PlayerRig::setPhysicsCaps() {
  engine().physics2d().setMaxRotationPerStep(kMaxRotationPerStep);
  engine().physics2d().setMaxTranslationPerStep(kMaxTranslationPerStep);
}

void PlayerRig::startMotors() {
  LegJM = {};
  BootJM = {};
  LegJM.maxMotorTorque = kMaxMotorTorque;
  BootJM.maxMotorTorque = kMaxMotorTorque;
  LegHJ->setUseMotor(true);
  BootHJ->setUseMotor(true);
}

void PlayerRig::fixedUpdate() {
  if (!canJump) return;
  *mirror_.command ? Jump() : Sit();
}

// Angles are read as the left rig sees them: the right rig's are mirrored by the sign.
void PlayerRig::Jump() {
  const float s = mirror_.sign;
  LegJM.motorSpeed = 0.5f * force * s;
  BootJM.motorSpeed = -force * s;
  if (s * LegHJ->jointAngle() > 0.0f) {
    LegJM.motorSpeed = 0.0f;
    if (!WonJump) BootJM.motorSpeed = 0.0f;
  }
  if (s * BootHJ->jointAngle() < 0.0f) BootJM.motorSpeed = 0.0f;
  applyMotors();
}

// The leg keeps the limits the scene gave it: switched off on one side only, they let that leg
// fold past its seat and the two sides no longer played alike.
void PlayerRig::Sit() {
  const float s = mirror_.sign;
  LegJM.motorSpeed = -0.5f * force * s;
  BootJM.motorSpeed = force * s;
  if (s * LegHJ->jointAngle() < -limitLeg) {
    LegJM.motorSpeed = 0.0f;
    if (!WonJump) BootJM.motorSpeed = 0.0f;
  }
  if (s * BootHJ->jointAngle() > limitFoot) BootJM.motorSpeed = 0.0f;
  applyMotors();
}

void PlayerRig::applyMotors() {
  LegHJ->setMotor(LegJM);
  BootHJ->setMotor(BootJM);
}

void PlayerRig::WinnAnimation() {
  WonJump = true;
  eng::GameObject* character = gameObject().parent() ? gameObject().parent() : &gameObject();
  for (eng::Rigidbody2D* part : character->getInChildren<eng::Rigidbody2D>()) {
    part->setVelocity({0.0f, 0.0f});
    part->setAngularVelocity(0.0f);
  }
  body().setFreezeRotation(true);
  body().setRotation(0.0f);
  invokeRepeating("ChangeDir", 0.01, 0.4);
}

void PlayerRig::ChangeDir() {
  eng::Random& random = engine().random();
  const int a = random.intBetween(1500, 2499);
  const int b = random.intBetween(-5, 4);
  body().addForce(eng::Vec2{static_cast<float>(b), 15.0f} * (engine().time().deltaTime() * static_cast<float>(a)));
  *mirror_.command = !*mirror_.command;
}

void PlayerRig::LossAnimation() {
  canJump = false;
  eng::JointAngleLimits2D limits = LegHJ->limits();
  limits.min = 0.0f;
  limits.max = 0.0f;
  LegHJ->setLimits(limits);
  BootHJ->setLimits(limits);
  body().addForce(mirror_.lossForce * (2500.0f * engine().time().deltaTime()));
}

void PlayerRig::NeedChangeDir() { body().addForce(eng::Vec2{0.0f, 20.0f} * (engine().time().deltaTime() * 500.0f)); }

LeftPlayer::LeftPlayer() : PlayerRig({&testButton::isButtonPressedBlue, 1.0f, {-20.0f, 30.0f}}) {}

void LeftPlayer::start() {
  startMotors();
  setPhysicsCaps();
}

RightPlayer::RightPlayer() : PlayerRig({&testButton::isButtonPressedOrange, -1.0f, {20.0f, 30.0f}}) {}

void RightPlayer::start() {
  engine().time().setTimeScale(1.0f);
  setPhysicsCaps();
  startMotors();
}
