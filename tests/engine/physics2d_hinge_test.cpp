// Hinge joints: motors against limits, the angle sign convention, letting go and gripping again,
// creation in any wake order, and bodies going away under a joint.
#include "engine/physics2d.h"
#include "physics2d_scene.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

using eng::Vec2;
using test::physics2d::runSteps;

// Box2D lets a pushed limit sit up to its angular slop (2 degrees) outside.
constexpr float kAngleTolerance = b2_angularSlop * eng::kRadToDeg + 0.5f;
constexpr float kStrongTorque = 1000.0f;

// A static base at the origin and a 2 x 0.2 arm lying along +x, hinged at the origin.
struct Pendulum {
  explicit Pendulum(bool gravity) {
    if (!gravity) e.physics2d().setGravity({0.0f, 0.0f});
    base = &test::physics2d::boxBody(e, "Base", {0.0f, 0.0f}, {0.2f, 0.2f}, eng::BodyType2D::Static);
    arm = &test::physics2d::boxBody(e, "Arm", {1.0f, 0.0f}, {2.0f, 0.2f});
    hinge = &arm->add<eng::HingeJoint2D>();
    hinge->connectedBody = base->get<eng::Rigidbody2D>();
    hinge->anchor = {-1.0f, 0.0f};
  }
  Vec2 pivot() const { return arm->localToWorld(hinge->anchor); }
  void drive(float speed) {
    hinge->setUseMotor(true);
    hinge->setMotor({speed, kStrongTorque});
  }

  eng::Engine e;
  eng::GameObject* base = nullptr;
  eng::GameObject* arm = nullptr;
  eng::HingeJoint2D* hinge = nullptr;
};

int touchingContacts(eng::Engine& e) {
  int touching = 0;
  for (b2Contact* c = e.physics2d().world().GetContactList(); c; c = c->GetNext()) touching += c->IsTouching();
  return touching;
}

struct LimitCase {
  const char* name;
  float motorSpeed;
  float expectedAngle;
};

class Physics2DHingeMotor : public ::testing::TestWithParam<LimitCase> {};

TEST_P(Physics2DHingeMotor, DrivesTheJointToItsLimitAndHoldsItThere) {
  const LimitCase& c = GetParam();
  Pendulum p(false);
  p.drive(c.motorSpeed);
  p.hinge->setUseLimits(true);
  p.hinge->setLimits({-30.0f, 45.0f});
  runSteps(p.e, 100);
  ASSERT_NE(p.hinge->joint(), nullptr);
  EXPECT_NEAR(p.hinge->jointAngle(), c.expectedAngle, kAngleTolerance);
  EXPECT_NEAR(p.arm->rotation(), c.expectedAngle, kAngleTolerance);  // own angle - static base's 0

  for (int i = 0; i < 50; ++i) {
    runSteps(p.e, 1);
    ASSERT_NEAR(p.hinge->jointAngle(), c.expectedAngle, kAngleTolerance) << "step " << i;
  }
  EXPECT_NEAR(p.hinge->jointSpeed(), 0.0f, 1.0f);
  EXPECT_NEAR((p.pivot() - Vec2{}).length(), 0.0f, 0.01f);
  EXPECT_EQ(touchingContacts(p.e), 0) << "the hinged pair overlaps but must not collide";
}

INSTANTIATE_TEST_SUITE_P(Limits, Physics2DHingeMotor,
                         ::testing::Values(LimitCase{"PositiveSpeedReachesMax", 90.0f, 45.0f},
                                           LimitCase{"NegativeSpeedReachesMin", -90.0f, -30.0f}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Physics2DHinge, AngleIsOwnMinusConnectedMinusTheBuildPoseAndPositiveSpeedRaisesIt) {
  eng::Engine e;
  e.physics2d().setGravity({0.0f, 0.0f});
  auto& base = test::physics2d::boxBody(e, "Base", {0.0f, 0.0f}, {0.2f, 0.2f}, eng::BodyType2D::Kinematic);
  base.setRotation(30.0f);
  auto& arm = test::physics2d::boxBody(e, "Arm", {1.0f, 0.0f}, {2.0f, 0.2f});
  arm.setRotation(10.0f);
  auto& hinge = arm.add<eng::HingeJoint2D>();
  hinge.connectedBody = base.get<eng::Rigidbody2D>();
  hinge.anchor = {-1.0f, 0.0f};
  e.frame(0.0);
  ASSERT_NE(hinge.joint(), nullptr);
  EXPECT_NEAR(hinge.jointAngle(), 0.0f, 1e-4f);

  hinge.setUseMotor(true);
  hinge.setMotor({60.0f, kStrongTorque});
  runSteps(e, 50);
  const float own = arm.get<eng::Rigidbody2D>()->rotation();
  const float connected = base.get<eng::Rigidbody2D>()->rotation();
  EXPECT_NEAR(hinge.jointAngle(), 60.0f, 2.0f);
  EXPECT_NEAR(hinge.jointAngle(), own - connected - (10.0f - 30.0f), 1e-3f);
  EXPECT_NEAR(hinge.jointSpeed(), 60.0f, 0.5f);
  EXPECT_GT(own, 10.0f + 55.0f) << "a positive speed turns the own body counter-clockwise";
}

TEST(Physics2DHinge, AGivenReferenceAngleSetsWhereTheAngleReadsZero) {
  Pendulum p(false);
  p.arm->setRotation(10.0f);
  p.hinge->setReferenceAngle(-20.0f);
  runSteps(p.e, 1);
  EXPECT_NEAR(p.hinge->jointAngle(), 30.0f, 1e-3f);

  p.hinge->setUseLimits(true);
  p.hinge->setLimits({-5.0f, 5.0f});
  p.hinge->setReferenceAngle(30.0f);  // remakes the live joint
  ASSERT_NE(p.hinge->joint(), nullptr);
  EXPECT_NEAR(p.hinge->jointAngle(), -20.0f, 1e-3f);
  runSteps(p.e, 25);
  EXPECT_NEAR(p.hinge->jointAngle(), -5.0f, kAngleTolerance) << "limits still hold on the remade joint";
  EXPECT_NEAR(p.arm->rotation(), 25.0f, kAngleTolerance);
}

TEST(Physics2DHinge, MotorOffLetsTheArmSwingUnderGravity) {
  Pendulum p(true);
  p.drive(0.0f);
  runSteps(p.e, 50);
  EXPECT_NEAR(p.hinge->jointAngle(), 0.0f, kAngleTolerance) << "a stopped strong motor holds the arm up";

  p.hinge->setUseMotor(false);
  EXPECT_FALSE(p.hinge->useMotor());
  float lowest = 0.0f;
  for (int i = 0; i < 50; ++i) {
    runSteps(p.e, 1);
    lowest = std::min(lowest, p.hinge->jointAngle());
  }
  EXPECT_LT(lowest, -90.0f) << "the arm swings down past hanging";
  EXPECT_NEAR(p.pivot().length(), 0.0f, 0.02f);
}

TEST(Physics2DHinge, LimitsCanBeSwitchedOffAndOnAgain) {
  Pendulum p(false);
  p.drive(90.0f);
  p.hinge->setUseLimits(true);
  p.hinge->setLimits({-30.0f, 45.0f});
  runSteps(p.e, 75);
  ASSERT_NEAR(p.hinge->jointAngle(), 45.0f, kAngleTolerance);

  p.hinge->setUseLimits(false);
  runSteps(p.e, 50);
  EXPECT_GT(p.hinge->jointAngle(), 45.0f + 60.0f);

  p.hinge->setUseLimits(true);
  runSteps(p.e, 50);
  EXPECT_NEAR(p.hinge->jointAngle(), 45.0f, kAngleTolerance);

  p.hinge->setLimits({70.0f, -10.0f});  // reversed: put in order
  EXPECT_FLOAT_EQ(p.hinge->limits().min, -10.0f);
  EXPECT_FLOAT_EQ(p.hinge->limits().max, 70.0f);
  runSteps(p.e, 50);
  EXPECT_NEAR(p.hinge->jointAngle(), 70.0f, kAngleTolerance);
}

TEST(Physics2DHinge, SwitchingTheJointOffLetsGoAndOnGripsAgainKeepingTheAngleMeaning) {
  Pendulum p(true);
  p.drive(0.0f);
  runSteps(p.e, 25);
  ASSERT_NE(p.hinge->joint(), nullptr);

  p.hinge->setEnabled(false);
  EXPECT_EQ(p.hinge->joint(), nullptr);
  EXPECT_FLOAT_EQ(p.hinge->jointAngle(), 0.0f);
  runSteps(p.e, 25);
  EXPECT_GT(p.pivot().length(), 1.0f) << "released, the arm falls away from the base";
  EXPECT_NEAR(p.arm->position().x, 1.0f, 0.01f) << "and falls straight: nothing holds it";

  p.arm->get<eng::Rigidbody2D>()->setRotation(40.0f);
  p.hinge->setEnabled(true);
  ASSERT_NE(p.hinge->joint(), nullptr);
  EXPECT_NEAR(p.hinge->jointAngle(), 40.0f, 1e-3f) << "the reference angle is the build pose's";
  const Vec2 grip = p.pivot();
  runSteps(p.e, 50);
  EXPECT_NEAR((p.pivot() - grip).length(), 0.0f, 0.05f) << "it grips where the hand is now";
}

TEST(Physics2DHinge, HidingTheObjectRemovesTheJointAndShowingMakesItAgain) {
  Pendulum p(false);
  runSteps(p.e, 1);
  ASSERT_NE(p.hinge->joint(), nullptr);
  p.arm->setActive(false);
  EXPECT_EQ(p.hinge->joint(), nullptr);
  p.arm->setActive(true);
  EXPECT_NE(p.hinge->joint(), nullptr);
}

struct OrderCase {
  const char* name;
  std::function<void(eng::Engine&)> build;
};

class Physics2DHingeWakeOrder : public ::testing::TestWithParam<OrderCase> {};

// The joint appears whichever of its parts wakes last, and then holds the arm at the origin.
TEST_P(Physics2DHingeWakeOrder, JointIsMadeOnceBothBodiesExist) {
  eng::Engine e;
  GetParam().build(e);
  runSteps(e, 1);
  auto* hinge = e.find("Arm")->get<eng::HingeJoint2D>();
  ASSERT_NE(hinge->joint(), nullptr);
  runSteps(e, 50);
  EXPECT_NEAR(e.find("Arm")->localToWorld(hinge->anchor).length(), 0.0f, 0.02f);
}

eng::HingeJoint2D& hingeTo(eng::GameObject& arm, eng::GameObject& base) {
  auto& hinge = arm.add<eng::HingeJoint2D>();
  hinge.connectedBody = base.get<eng::Rigidbody2D>();
  hinge.anchor = {-1.0f, 0.0f};
  return hinge;
}

INSTANTIATE_TEST_SUITE_P(
    Orders, Physics2DHingeWakeOrder,
    ::testing::Values(
        OrderCase{"BaseFirst",
                  [](eng::Engine& e) {
                    auto& base = test::physics2d::boxBody(e, "Base", {}, {0.2f, 0.2f}, eng::BodyType2D::Static);
                    hingeTo(test::physics2d::boxBody(e, "Arm", {1.0f, 0.0f}, {2.0f, 0.2f}), base);
                  }},
        OrderCase{"HingeAndColliderBeforeTheRigidbody",
                  [](eng::Engine& e) {
                    auto& base = e.createObject("Base");
                    auto& arm = e.createObject("Arm");
                    arm.setPosition({1.0f, 0.0f});
                    base.setActive(false);
                    base.add<eng::Rigidbody2D>().setBodyType(eng::BodyType2D::Static);
                    hingeTo(arm, base);
                    arm.add<eng::BoxCollider2D>(Vec2{2.0f, 0.2f});
                    arm.add<eng::Rigidbody2D>();
                    base.setActive(true);
                  }},
        OrderCase{"BaseShownAFrameLater",
                  [](eng::Engine& e) {
                    auto& base = test::physics2d::boxBody(e, "Base", {}, {0.2f, 0.2f}, eng::BodyType2D::Static);
                    base.setActive(false);
                    auto& arm = test::physics2d::boxBody(e, "Arm", {1.0f, 0.0f}, {2.0f, 0.2f});
                    arm.get<eng::Rigidbody2D>()->setGravityScale(0.0f);
                    hingeTo(arm, base);
                    e.frame(0.0);
                    EXPECT_EQ(arm.get<eng::HingeJoint2D>()->joint(), nullptr);
                    base.setActive(true);
                    arm.get<eng::Rigidbody2D>()->setGravityScale(1.0f);
                  }},
        OrderCase{"ConnectedBodyGivenAfterAwake",
                  [](eng::Engine& e) {
                    auto& base = test::physics2d::boxBody(e, "Base", {}, {0.2f, 0.2f}, eng::BodyType2D::Static);
                    auto& arm = test::physics2d::boxBody(e, "Arm", {1.0f, 0.0f}, {2.0f, 0.2f});
                    auto& hinge = hingeTo(arm, base);
                    hinge.connectedBody = nullptr;
                    e.frame(0.0);
                    hinge.connectedBody = base.get<eng::Rigidbody2D>();
                  }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Physics2DHingeTeardown, TheConnectedBodyGoingFirstReleasesTheJoint) {
  Pendulum p(true);
  runSteps(p.e, 5);
  p.e.destroy(*p.base);
  runSteps(p.e, 1);
  EXPECT_EQ(p.hinge->joint(), nullptr);
  EXPECT_EQ(p.hinge->connectedBody, nullptr);
  runSteps(p.e, 25);
  EXPECT_LT(p.arm->position().y, -1.0f);
}

TEST(Physics2DHingeTeardown, TheOwnBodyOrTheHingeGoingReleasesTheJoint) {
  for (bool wholeObject : {true, false}) {
    SCOPED_TRACE(wholeObject ? "own object destroyed" : "hinge component destroyed");
    Pendulum p(true);
    runSteps(p.e, 5);
    b2Body* base = p.base->get<eng::Rigidbody2D>()->body();
    ASSERT_NE(base->GetJointList(), nullptr);
    if (wholeObject)
      p.e.destroy(*p.arm);
    else
      p.e.destroy(*p.hinge);
    runSteps(p.e, 1);
    EXPECT_EQ(base->GetJointList(), nullptr);
    EXPECT_EQ(p.e.physics2d().world().GetJointCount(), 0);
    runSteps(p.e, 5);
  }
}

}  // namespace
