// The balance controller's formula and its guards, run on a real body in a tiny weightless
// scene; the punch; the push of a leg hit.
#include "engine/engine.h"
#include "engine/physics3d.h"
#include "match3d/motor_contol.h"
#include "match3d/player_stability.h"
#include "match3d/punch_force.h"
#include "support/log_capture.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

void step(eng::Engine& e, int steps = 1) {
  for (int i = 0; i < steps; ++i) e.frame(0.02);
}

glm::quat roll(float degrees) { return glm::angleAxis(glm::radians(degrees), glm::vec3{0.0f, 0.0f, 1.0f}); }

float rollOf(const eng::GameObject& o) {
  const float z = eng::eulerDegrees(o.rotation3D()).z;
  return z > 180.0f ? z - 360.0f : z;
}

// A torso-sized box of 1 kg with a controller, in a world without gravity.
struct Torso {
  explicit Torso(PIDConsts gains = {}) {
    e.physics3d().setGravity(glm::vec3(0.0f));
    body = &e.createObject("Torso");
    body->add<eng::Rigidbody3D>();
    body->add<eng::BoxCollider3D>(glm::vec3{0.6f, 1.0f, 0.4f});
    stability = &body->add<PlayerStability>();
    stability->angularVelocityPID = gains;
  }
  void tilt(glm::quat rotation) { body->get<eng::Rigidbody3D>()->setRotation(rotation); }
  glm::vec3 spin() const { return body->get<eng::Rigidbody3D>()->angularVelocity(); }

  eng::Engine e;
  eng::GameObject* body;
  PlayerStability* stability;
};

PIDConsts only(float direct, float derivative, float integral) {
  PIDConsts gains;
  gains.directCoefficient = direct;
  gains.derivativeCoefficient = derivative;
  gains.integralCoefficient = integral;
  return gains;
}

struct RollCase {
  float roll;
  float error;  // target 0 minus the roll read in (-180, 180]
};

class BalanceRollReading : public ::testing::TestWithParam<RollCase> {};

TEST_P(BalanceRollReading, TheRollIsReadInMinus180To180) {
  Torso t(only(0.001f, 0.0f, 0.0f));
  t.tilt(roll(GetParam().roll));
  step(t.e);
  EXPECT_NEAR(t.stability->angularVelocityPID.error, GetParam().error, 1e-3f);
  EXPECT_NEAR(t.stability->angularVelocityPID.perviousError, GetParam().error, 1e-3f);
  EXPECT_NEAR(t.stability->force, 0.001f * GetParam().error, 1e-5f);
}

INSTANTIATE_TEST_SUITE_P(AroundTheCircle, BalanceRollReading,
                         ::testing::Values(RollCase{0.0f, 0.0f}, RollCase{10.0f, -10.0f}, RollCase{190.0f, 170.0f},
                                           RollCase{180.0f, -180.0f}, RollCase{350.0f, 10.0f}));

TEST(Balance, TheFirstStepsChangeTermIsTheGainTimesMinusTheError) {
  Torso t(only(0.0f, 0.01f, 0.0f));
  t.tilt(roll(10.0f));
  step(t.e);
  // e = -10 and the previous error starts at 0: 0.01 × (0 - (-10)).
  EXPECT_NEAR(t.stability->force, 0.1f, 1e-5f);
  EXPECT_GT(t.spin().z, 0.0f);  // the impulse went along the body's forward axis
}

TEST(Balance, AnUprightBodyStillTurnsFromTheSumOfEarlierTilts) {
  Torso t(only(0.0f, 0.0f, 0.001f));
  step(t.e);  // started
  t.stability->sum = 100.0f;
  step(t.e);
  EXPECT_NEAR(t.stability->force, 0.1f, 1e-5f);
  EXPECT_GT(t.spin().z, 1.0f);
}

TEST(Balance, TheRollChangeAcrossTheSeamIsSmall) {
  Torso t(only(0.0f, 0.1f, 0.0f));
  t.tilt(roll(179.0f));
  step(t.e);
  ASSERT_NEAR(t.stability->angularVelocityPID.perviousError, -179.0f, 1e-3f);
  t.tilt(roll(181.0f));  // reads -179: two degrees further, not 358 back
  step(t.e);
  EXPECT_NEAR(t.stability->force, 0.1f * 2.0f, 1e-3f);
}

TEST(Balance, TheDefaultGainsSettleATiltedBodyWhereTheReversedChangeGainDoesNot) {
  auto settle = [](PIDConsts gains) {
    Torso t(gains);
    t.tilt(roll(30.0f));
    step(t.e, 200);
    float worst = 0.0f;
    for (int i = 0; i < 50; ++i) {
      step(t.e);
      worst = std::max(worst, std::abs(rollOf(*t.body)));
    }
    return worst;
  };
  EXPECT_LT(settle(PIDConsts{}), 2.0f);
  PIDConsts reversed;
  reversed.derivativeCoefficient = -reversed.derivativeCoefficient;
  EXPECT_GT(settle(reversed), 5.0f);
}

TEST(Balance, NoTorqueNearStraightUpOrDownPitch) {
  for (float pitch : {85.0f, -85.0f}) {
    SCOPED_TRACE(pitch);
    Torso t(only(0.01f, 0.0f, 0.01f));
    t.tilt(glm::angleAxis(glm::radians(pitch), glm::vec3{1.0f, 0.0f, 0.0f}) * roll(40.0f));
    step(t.e, 5);
    EXPECT_EQ(t.spin(), glm::vec3(0.0f));
    EXPECT_EQ(t.stability->sum, 0.0f);
  }
}

TEST(Balance, TheSumAndTheOutputStayBoundedOnABodyHeldOver) {
  Torso t(only(1.0f, 0.0f, 1.0f));
  auto& body = *t.body->get<eng::Rigidbody3D>();
  for (int i = 0; i < 2000; ++i) {
    body.setRotation(roll(90.0f));
    body.setAngularVelocity(glm::vec3(0.0f));
    step(t.e);
  }
  EXPECT_EQ(t.stability->sum, -PlayerStability::kMaxSum);
  EXPECT_EQ(t.stability->force, -PlayerStability::kMaxForce);
  EXPECT_TRUE(std::isfinite(t.spin().z));
}

TEST(Balance, ABodyWithoutARigidBodyIsLoggedAndLeftAlone) {
  test::LogCapture log;
  eng::Engine e;
  auto& o = e.createObject("Ghost");
  o.add<PlayerStability>();
  step(e, 3);
  EXPECT_EQ(log.count("error|PlayerStability on \"Ghost\" has no rigid body to keep upright"), 1);
}

struct PunchCase {
  float power;
  glm::vec3 before;
  glm::vec3 after;
};

class Punch : public ::testing::TestWithParam<PunchCase> {};

TEST_P(Punch, SetsTheStruckBodysVelocityWhateverItWas) {
  eng::Engine e;
  auto& target = e.createObject("Target");
  auto& body = target.add<eng::Rigidbody3D>();
  target.add<eng::SphereCollider3D>();
  auto& fist = e.createObject("Fist").add<PunchForce>();
  fist.power = GetParam().power;
  step(e);
  body.setVelocity(GetParam().before);
  fist.ImulseForce(&body);
  EXPECT_EQ(body.velocity(), GetParam().after);
}

INSTANTIATE_TEST_SUITE_P(Powers, Punch,
                         ::testing::Values(PunchCase{-4.0f, glm::vec3(0.0f), {0.0f, 4.0f, -4.0f}},
                                           PunchCase{3.0f, {40.0f, -30.0f, 20.0f}, {0.0f, 3.0f, 3.0f}}));

TEST(PunchContact, ABallLandingOnThePadIsLaunched) {
  eng::Engine e;
  auto& pad = e.createObject("Pad");
  pad.setPosition3D({0.0f, -0.5f, 0.0f});
  pad.add<eng::BoxCollider3D>(glm::vec3{4.0f, 1.0f, 4.0f});  // static: no body of its own
  pad.add<PunchForce>().power = 6.0f;
  auto& ball = e.createObject("Ball");
  ball.setPosition3D({0.0f, 1.0f, 0.0f});
  auto& body = ball.add<eng::Rigidbody3D>();
  ball.add<eng::SphereCollider3D>(0.5f);
  bool launched = false;
  for (int i = 0; i < 40 && !launched; ++i) {
    step(e);
    launched = body.velocity().z > 0.0f;
  }
  ASSERT_TRUE(launched);
  EXPECT_EQ(body.velocity(), (glm::vec3{0.0f, 6.0f, 6.0f}));  // set after the step that touched
}

TEST(PunchContact, NoBodyOrAStaticOneIsIgnored) {
  eng::Engine e;
  auto& wall = e.createObject("Wall");
  auto& fixed = wall.add<eng::Rigidbody3D>();
  fixed.setBodyType(eng::BodyType3D::Static);
  wall.add<eng::BoxCollider3D>();
  auto& fist = e.createObject("Fist").add<PunchForce>();
  fist.power = 5.0f;
  step(e);
  fist.ImulseForce(nullptr);
  fist.ImulseForce(&fixed);
  EXPECT_EQ(fixed.velocity(), glm::vec3(0.0f));
}

struct HitCase {
  float speed;
  float power;
  bool capped;
};

class LegHit : public ::testing::TestWithParam<HitCase> {};

TEST_P(LegHit, PushesTheWayTheLegMovesAtTheRelativeSpeedCappedAtFive) {
  const HitCase& c = GetParam();
  test::LogCapture log;
  // The struck body moves towards -x relative to the leg: the leg goes +x into it.
  const glm::vec3 push = MotorContol::hitPush({-c.speed, 0.0f, 0.0f});
  EXPECT_FLOAT_EQ(push.x, c.power);
  EXPECT_EQ(push.y, 0.0f);
  EXPECT_EQ(log.count("error|So Powerfull Hit"), c.capped ? 1 : 0);
  EXPECT_EQ(log.lines().front(), "info|Power " + std::to_string(int(c.speed)));
}

INSTANTIATE_TEST_SUITE_P(Speeds, LegHit, ::testing::Values(HitCase{12.0f, 5.0f, true}, HitCase{3.0f, 3.0f, false}));

TEST(LegHitStill, NoRelativeSpeedGivesNoPushAndNoNaN) {
  for (glm::vec3 still : {glm::vec3(0.0f), glm::vec3{0.0f, 5e-5f, 0.0f}}) {
    const glm::vec3 push = MotorContol::hitPush(still);
    EXPECT_EQ(push, glm::vec3(0.0f));
  }
}

}  // namespace
