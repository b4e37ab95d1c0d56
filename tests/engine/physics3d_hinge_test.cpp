// 3D hinges: the units and signs of Bullet's motor and angle as the game sees them, limits,
// bodies that have rested a long time, and joints going with hidden bodies.
#include "engine/physics3d.h"
#include "physics3d_scene.h"
#include "support/log_capture.h"

#include <btBulletDynamicsCommon.h>
#include <gtest/gtest.h>

#include <cmath>

namespace {

using test::physics3d::runSteps;

// A static post at the origin and a 2 x 0.2 x 0.2 arm of 1 kg lying along +x, hinged at the
// origin about +z, in a world without gravity.
struct Arm {
  Arm() {
    e.physics3d().setGravity(glm::vec3(0.0f));
    post = &test::physics3d::boxBody(e, "Post", glm::vec3(0.0f), glm::vec3(0.2f), eng::BodyType3D::Static);
    arm = &test::physics3d::boxBody(e, "Arm", {1.0f, 0.0f, 0.0f}, {2.0f, 0.2f, 0.2f});
    hinge = &arm->add<eng::HingeJoint3D>();
    hinge->connectedBody = post->get<eng::Rigidbody3D>();
    hinge->anchor = {-1.0f, 0.0f, 0.0f};
    hinge->axis = {0.0f, 0.0f, 1.0f};
  }
  void drive(float degreesPerSecond, float force) {
    hinge->setUseMotor(true);
    hinge->setMotor({degreesPerSecond, force});
  }
  glm::vec3 tip() const { return glm::vec3(arm->localToWorld3D() * glm::vec4(1.0f, 0.0f, 0.0f, 1.0f)); }

  eng::Engine e;
  eng::GameObject* post = nullptr;
  eng::GameObject* arm = nullptr;
  eng::HingeJoint3D* hinge = nullptr;
};

TEST(Physics3DHinge, MotorSpeedIsDegreesPerSecondAndTheAngleDegrees) {
  Arm a;
  a.drive(90.0f, 1000.0f);
  runSteps(a.e, 25);  // half a second
  EXPECT_NEAR(a.hinge->velocity(), 90.0f, 2.0f);
  EXPECT_NEAR(a.hinge->angle(), 45.0f, 3.0f);
  // The arm really turned that far about the pivot.
  const glm::vec3 tip = a.tip();
  EXPECT_NEAR(std::atan2(tip.y, tip.x) * eng::kRadToDeg, a.hinge->angle(), 1.0f);
}

TEST(Physics3DHinge, MotorForceIsATorqueGivenAsOneImpulsePerStep) {
  // 1 N m on an arm whose inertia about the pivot is m (L^2 + h^2) / 12 + m (L/2)^2: a motor
  // that cannot reach its target speeds the arm up at torque / inertia.
  Arm a;
  a.drive(10000.0f, 1.0f);
  runSteps(a.e, 10);
  const float inertia = (4.0f + 0.04f) / 12.0f + 1.0f;
  const float expected = 1.0f / inertia * 0.2f * eng::kRadToDeg;
  EXPECT_NEAR(a.hinge->velocity(), expected, expected * 0.15f);
  ASSERT_NE(a.hinge->constraint(), nullptr);
  EXPECT_FLOAT_EQ(a.hinge->constraint()->getMaxMotorImpulse(), 1.0f * 0.02f);
  EXPECT_NEAR(a.hinge->constraint()->getMotorTargetVelocity(), 10000.0f * eng::kDegToRad, 1e-2f);
}

TEST(Physics3DHinge, PositiveMotorTurnsTheOwnBodyForwardAgainstTheConnectedOne) {
  // Both bodies free: the angle follows the own body's turn minus the connected body's, about
  // the axis, whichever of them moves.
  eng::Engine e;
  e.physics3d().setGravity(glm::vec3(0.0f));
  auto& base = test::physics3d::boxBody(e, "Base", glm::vec3(0.0f), glm::vec3(1.0f));
  auto& arm = test::physics3d::boxBody(e, "Arm", {1.5f, 0.0f, 0.0f}, {2.0f, 0.2f, 0.2f});
  auto& hinge = arm.add<eng::HingeJoint3D>();
  hinge.connectedBody = base.get<eng::Rigidbody3D>();
  hinge.anchor = {-1.0f, 0.0f, 0.0f};
  hinge.axis = {0.0f, 0.0f, 1.0f};
  hinge.setUseMotor(true);
  hinge.setMotor({60.0f, 50.0f});
  runSteps(e, 30);
  auto turnAboutZ = [](const eng::GameObject& o) {
    const glm::vec3 x = o.rotation3D() * glm::vec3(1.0f, 0.0f, 0.0f);
    return std::atan2(x.y, x.x) * eng::kRadToDeg;
  };
  EXPECT_GT(hinge.angle(), 10.0f);
  EXPECT_GT(turnAboutZ(arm), 0.0f);   // counter-clockwise seen from +z
  EXPECT_LT(turnAboutZ(base), 0.0f);  // the base turns back against it
  EXPECT_NEAR(hinge.angle(), turnAboutZ(arm) - turnAboutZ(base), 1.0f);
  // Raw Bullet agrees: body A is the own body, and the angle is in radians.
  const btHingeConstraint& raw = *hinge.constraint();
  EXPECT_EQ(&raw.getRigidBodyA(), arm.get<eng::Rigidbody3D>()->body());
  EXPECT_NEAR(const_cast<btHingeConstraint&>(raw).getHingeAngle(), hinge.angle() * eng::kDegToRad, 1e-4f);
}

struct LimitCase {
  const char* name;
  float motorSpeed;
  float expectedAngle;
};

class Physics3DHingeLimits : public ::testing::TestWithParam<LimitCase> {};

TEST_P(Physics3DHingeLimits, AMotorDrivesTheJointToItsLimitAndHoldsItThere) {
  const LimitCase& c = GetParam();
  Arm a;
  a.hinge->setUseLimits(true);
  a.hinge->setLimits({-30.0f, 45.0f});
  a.drive(c.motorSpeed, 200.0f);
  runSteps(a.e, 100);
  EXPECT_NEAR(a.hinge->angle(), c.expectedAngle, 2.5f);
  runSteps(a.e, 50);
  EXPECT_NEAR(a.hinge->angle(), c.expectedAngle, 2.5f);
}

INSTANTIATE_TEST_SUITE_P(BothWays, Physics3DHingeLimits,
                         ::testing::Values(LimitCase{"Up", 120.0f, 45.0f}, LimitCase{"Down", -120.0f, -30.0f}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Physics3DHinge, ReversedLimitsAreOrderedAndARestPoseOutsideThemIsLogged) {
  test::LogCapture log;
  Arm a;
  a.hinge->setUseLimits(true);
  a.hinge->setLimits({80.0f, 30.0f});
  EXPECT_EQ(a.hinge->limits().min, 30.0f);
  EXPECT_EQ(a.hinge->limits().max, 80.0f);
  runSteps(a.e, 1);
  EXPECT_EQ(log.count("error|\"Arm\": hinge limits 80 and 30 are reversed; using them in order"), 1);
  EXPECT_EQ(log.count("error|\"Arm\": the hinge starts outside its limits (30 to 80 degrees)"), 1);
}

TEST(Physics3DHinge, AMotorStillDrivesABodyThatRestedLongEnoughToSleep) {
  Arm a;
  runSteps(a.e, 250);  // five seconds at rest: Bullet would have put it to sleep after two
  a.drive(90.0f, 1000.0f);
  runSteps(a.e, 10);
  EXPECT_GT(a.hinge->angle(), 10.0f);
}

TEST(Physics3DHinge, AHiddenArmLetsGoAndIsHingedAgainWhereItIsWhenShown) {
  Arm a;
  a.e.physics3d().setGravity({0.0f, -9.81f, 0.0f});
  runSteps(a.e, 20);
  ASSERT_NE(a.hinge->constraint(), nullptr);
  const glm::vec3 hung = a.arm->position3D();
  a.arm->setActive(false);
  EXPECT_EQ(a.hinge->constraint(), nullptr);
  EXPECT_EQ(a.hinge->angle(), 0.0f);
  runSteps(a.e, 20);
  EXPECT_EQ(a.arm->position3D(), hung);  // a hidden body takes no step
  a.arm->setActive(true);
  EXPECT_NE(a.hinge->constraint(), nullptr);
  EXPECT_NEAR(a.hinge->angle(), 0.0f, 1e-3f);  // the pose it came back in reads 0
}

TEST(Physics3DHinge, ADestroyedConnectedBodyLeavesTheJointUnmade) {
  Arm a;
  runSteps(a.e, 1);
  a.e.destroy(*a.post);
  runSteps(a.e, 3);
  EXPECT_EQ(a.hinge->constraint(), nullptr);
  EXPECT_EQ(a.hinge->connectedBody, nullptr);
}

}  // namespace
