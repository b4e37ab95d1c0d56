// The two rigs: motor speeds from the command flag and the joint angles, the start-up settings,
// and the end-of-round celebration and collapse, on a single rig without the match around it.
#include "rig_fixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <set>
#include <string>
#include <vector>

namespace {

using test::rig::kForce;
using test::rig::RigScene;
using test::rig::Side;

constexpr float kTorque = 10000.0f;
constexpr float kLegSpeed = 0.5f * kForce;
constexpr float kBootSpeed = kForce;

std::string sideParamName(const ::testing::TestParamInfo<Side>& info) { return test::rig::sideName(info.param); }

// ---------------------------------------------------------------------------------------------
// Start

TEST(PlayerRigStart, BothRigsCapTheStepsAndSwitchTheMotorsOnOnlyTheRightOneSetsTheTimeScale) {
  for (Side side : {Side::Blue, Side::Orange}) {
    SCOPED_TRACE(test::rig::sideName(side));
    RigScene s(side);
    s.e.physics2d().setMaxRotationPerStep(45.0f);
    s.e.physics2d().setMaxTranslationPerStep(5.0f);
    s.e.time().setTimeScale(0.4f);
    s.e.frame(test::rig::kFrame);  // too short for a physics step: start alone runs

    EXPECT_FLOAT_EQ(s.e.physics2d().maxRotationPerStep(), 2.0f);
    EXPECT_FLOAT_EQ(s.e.physics2d().maxTranslationPerStep(), 2.0f);
    EXPECT_TRUE(s.legHinge->useMotor());
    EXPECT_TRUE(s.bootHinge->useMotor());
    EXPECT_FLOAT_EQ(s.rig->LegJM.maxMotorTorque, kTorque);
    EXPECT_FLOAT_EQ(s.rig->BootJM.maxMotorTorque, kTorque);
    EXPECT_FLOAT_EQ(s.rig->LegJM.motorSpeed, 0.0f);
    EXPECT_FLOAT_EQ(s.e.time().timeScale(), side == Side::Orange ? 1.0f : 0.4f);
  }
}

// ---------------------------------------------------------------------------------------------
// Motor speeds, one physics step from a given pose

struct MotorCase {
  const char* name;
  Side side;
  bool pressed;
  bool wonJump;
  float legAngle;
  float bootAngle;
  float legSpeed;
  float bootSpeed;
};

void PrintTo(const MotorCase& c, std::ostream* os) { *os << c.name; }

class PlayerRigMotors : public ::testing::TestWithParam<MotorCase> {};

TEST_P(PlayerRigMotors, SpeedsFollowTheFlagAndStopAtTheirAngles) {
  const MotorCase& c = GetParam();
  RigScene s(c.side);
  s.setAngles(c.legAngle, c.bootAngle);
  s.command() = c.pressed;
  s.rig->WonJump = c.wonJump;

  s.step();

  ASSERT_NEAR(s.legHinge->jointAngle(), c.legAngle, 3.0f) << "the pose was not where the case puts it";
  ASSERT_NEAR(s.bootHinge->jointAngle(), c.bootAngle, 5.0f);
  EXPECT_FLOAT_EQ(s.legHinge->motor().motorSpeed, c.legSpeed);
  EXPECT_FLOAT_EQ(s.bootHinge->motor().motorSpeed, c.bootSpeed);
  EXPECT_FLOAT_EQ(s.legHinge->motor().maxMotorTorque, kTorque);
  EXPECT_FLOAT_EQ(s.bootHinge->motor().maxMotorTorque, kTorque);
}

// Blue stands with the leg going up to 0 and the boot down to 0, and sits with the leg down
// to -limitLeg (120) and the boot up to limitFoot (140); orange is the mirror image.
INSTANTIATE_TEST_SUITE_P(
    Poses, PlayerRigMotors,
    ::testing::Values(
        MotorCase{"BlueJumpOnTheWay", Side::Blue, true, false, -60, 60, kLegSpeed, -kBootSpeed},
        MotorCase{"BlueJumpLegPastStopsBoth", Side::Blue, true, false, 10, 60, 0, 0},
        MotorCase{"BlueJumpLegPastCelebratingBootRunsOn", Side::Blue, true, true, 10, 60, 0, -kBootSpeed},
        MotorCase{"BlueJumpBootPastStopsBoot", Side::Blue, true, false, -60, -10, kLegSpeed, 0},
        MotorCase{"BlueJumpBothPastCelebrating", Side::Blue, true, true, 10, -10, 0, 0},
        MotorCase{"BlueSitOnTheWay", Side::Blue, false, false, -60, 60, -kLegSpeed, kBootSpeed},
        MotorCase{"BlueSitLegPastStopsBoth", Side::Blue, false, false, -130, 60, 0, 0},
        MotorCase{"BlueSitLegPastCelebratingBootRunsOn", Side::Blue, false, true, -130, 60, 0, kBootSpeed},
        MotorCase{"BlueSitBootPastStopsBoot", Side::Blue, false, false, -60, 150, -kLegSpeed, 0},
        MotorCase{"BlueSitLegNotYetAtLimit", Side::Blue, false, false, -110, 60, -kLegSpeed, kBootSpeed},
        MotorCase{"OrangeJumpOnTheWay", Side::Orange, true, false, 60, -60, -kLegSpeed, kBootSpeed},
        MotorCase{"OrangeJumpLegPastStopsBoth", Side::Orange, true, false, -10, -60, 0, 0},
        MotorCase{"OrangeJumpLegPastCelebratingBootRunsOn", Side::Orange, true, true, -10, -60, 0, kBootSpeed},
        MotorCase{"OrangeJumpBootPastStopsBoot", Side::Orange, true, false, 60, 10, -kLegSpeed, 0},
        MotorCase{"OrangeSitOnTheWay", Side::Orange, false, false, 60, -60, kLegSpeed, -kBootSpeed},
        MotorCase{"OrangeSitLegPastStopsBoth", Side::Orange, false, false, 130, -60, 0, 0},
        MotorCase{"OrangeSitLegPastCelebratingBootRunsOn", Side::Orange, false, true, 130, -60, 0, -kBootSpeed},
        MotorCase{"OrangeSitBootPastStopsBoot", Side::Orange, false, false, 60, -150, kLegSpeed, 0},
        MotorCase{"OrangeSitBootNotYetAtLimit", Side::Orange, false, false, 60, -130, kLegSpeed, -kBootSpeed}),
    [](const auto& info) { return std::string(info.param.name); });

// ---------------------------------------------------------------------------------------------
// When the flag is read

class PlayerRigFlag : public ::testing::TestWithParam<Side> {};

TEST_P(PlayerRigFlag, IsReadOncePerStepSoAChangeShowsOnTheNextStepAndABlipInBetweenIsLost) {
  const bool blue = GetParam() == Side::Blue;
  const float standLeg = blue ? kLegSpeed : -kLegSpeed;
  RigScene s(GetParam());
  s.setAngles(blue ? -60.0f : 60.0f, blue ? 60.0f : -60.0f);  // nothing near a stop
  s.step();
  ASSERT_FLOAT_EQ(s.legHinge->motor().motorSpeed, -standLeg);

  s.command() = true;
  EXPECT_FLOAT_EQ(s.legHinge->motor().motorSpeed, -standLeg) << "nothing changes between steps";
  s.step();
  EXPECT_FLOAT_EQ(s.legHinge->motor().motorSpeed, standLeg);

  s.command() = false;
  s.command() = true;  // released and pressed again before the step saw it
  s.step();
  EXPECT_FLOAT_EQ(s.legHinge->motor().motorSpeed, standLeg);

  s.command() = false;
  s.otherCommand() = true;  // the other side's flag is not this rig's business
  s.step();
  EXPECT_FLOAT_EQ(s.legHinge->motor().motorSpeed, -standLeg);
}

INSTANTIATE_TEST_SUITE_P(Sides, PlayerRigFlag, ::testing::Values(Side::Blue, Side::Orange), sideParamName);

// ---------------------------------------------------------------------------------------------
// Leg limits while sitting

struct LimitsCase {
  const char* name;
  Side side;
  bool pressed;
};

void PrintTo(const LimitsCase& c, std::ostream* os) { *os << c.name; }

class PlayerRigSitLimits : public ::testing::TestWithParam<LimitsCase> {};

// Switched off on one side only, the leg limits made the two sides play differently.
TEST_P(PlayerRigSitLimits, NeitherRigSwitchesItsLegLimitsOffStandingOrSitting) {
  const LimitsCase& c = GetParam();
  RigScene s(c.side);
  for (eng::HingeJoint2D* h : {s.legHinge, s.bootHinge}) {
    h->setLimits({-170.0f, 170.0f});
    h->setUseLimits(true);
  }
  s.command() = c.pressed;
  for (int i = 0; i < 3; ++i) s.step();
  EXPECT_TRUE(s.legHinge->useLimits());
  EXPECT_TRUE(s.bootHinge->useLimits());
  EXPECT_FLOAT_EQ(s.legHinge->limits().min, -170.0f);
}

INSTANTIATE_TEST_SUITE_P(Sides, PlayerRigSitLimits,
                         ::testing::Values(LimitsCase{"BlueSitting", Side::Blue, false},
                                           LimitsCase{"BlueStanding", Side::Blue, true},
                                           LimitsCase{"OrangeSitting", Side::Orange, false},
                                           LimitsCase{"OrangeStanding", Side::Orange, true}),
                         [](const auto& info) { return std::string(info.param.name); });

// ---------------------------------------------------------------------------------------------
// Collapse

struct CollapseCase {
  const char* name;
  Side side;
  bool legLimitsOn;
  bool bootLimitsOn;
};

void PrintTo(const CollapseCase& c, std::ostream* os) { *os << c.name; }

class PlayerRigCollapse : public ::testing::TestWithParam<CollapseCase> {};

TEST_P(PlayerRigCollapse, ClosesBothHingesWithoutSwitchingLimitsAndThenIgnoresTheFlag) {
  const CollapseCase& c = GetParam();
  RigScene s(c.side);
  s.setAngles(c.side == Side::Blue ? -60.0f : 60.0f, c.side == Side::Blue ? 60.0f : -60.0f);
  s.legHinge->setLimits({-150.0f, 150.0f});
  s.legHinge->setUseLimits(c.legLimitsOn);
  s.bootHinge->setLimits({-160.0f, 160.0f});
  s.bootHinge->setUseLimits(c.bootLimitsOn);
  s.command() = true;
  s.step();
  const eng::JointMotor2D legBefore = s.legHinge->motor();
  const eng::JointMotor2D bootBefore = s.bootHinge->motor();
  ASSERT_NE(legBefore.motorSpeed, 0.0f);

  s.rig->LossAnimation();

  EXPECT_FALSE(s.rig->canJump);
  for (eng::HingeJoint2D* h : {s.legHinge, s.bootHinge}) {
    EXPECT_FLOAT_EQ(h->limits().min, 0.0f);
    EXPECT_FLOAT_EQ(h->limits().max, 0.0f);
  }
  EXPECT_EQ(s.legHinge->useLimits(), c.legLimitsOn);
  EXPECT_EQ(s.bootHinge->useLimits(), c.bootLimitsOn);

  // A held button or the computer keeps writing the flag; the collapsed rig keeps its last motors.
  for (bool flag : {false, true, false, false}) {
    s.command() = flag;
    s.step();
    EXPECT_FLOAT_EQ(s.legHinge->motor().motorSpeed, legBefore.motorSpeed);
    EXPECT_FLOAT_EQ(s.bootHinge->motor().motorSpeed, bootBefore.motorSpeed);
  }
  EXPECT_EQ(s.legHinge->useLimits(), c.legLimitsOn) << "a collapsed left rig does not sit, so keeps its limits";
}

INSTANTIATE_TEST_SUITE_P(Limits, PlayerRigCollapse,
                         ::testing::Values(CollapseCase{"BlueLegLimitsOn", Side::Blue, true, false},
                                           CollapseCase{"BlueBootLimitsOn", Side::Blue, false, true},
                                           CollapseCase{"OrangeLegLimitsOn", Side::Orange, true, false},
                                           CollapseCase{"OrangeNoLimits", Side::Orange, false, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// ---------------------------------------------------------------------------------------------
// Pushes on the body: force = direction x strength x the last frame's game time

struct PushCase {
  const char* name;
  Side side;
  void (PlayerRig::*push)();
  eng::Vec2 forcePerSecond;  // the force divided by the last frame's duration
};

void PrintTo(const PushCase& c, std::ostream* os) { *os << c.name; }

class PlayerRigPush : public ::testing::TestWithParam<PushCase> {};

TEST_P(PlayerRigPush, ActsOnTheBodyDuringTheNextStepScaledByTheLastFramesGameTime) {
  const PushCase& c = GetParam();
  RigScene s(c.side);
  s.step();
  s.e.time().setTimeScale(0.4f);  // a decided round plays slowed down
  s.e.frame(test::rig::kFrame);   // no physics step in it; its game time scales the push
  const float frameGameTime = s.e.time().deltaTime();
  ASSERT_NEAR(frameGameTime, 0.4f / 60.0f, 1e-6f);

  (s.rig->*c.push)();
  s.step();

  const eng::Vec2 expected =
      c.forcePerSecond * (frameGameTime * static_cast<float>(eng::Time::kFixedStep) / s.bodyRb().mass());
  const eng::Vec2 v = s.bodyRb().velocity();
  EXPECT_NEAR(v.x, expected.x, 1e-3f * (1.0f + std::abs(expected.x)));
  EXPECT_NEAR(v.y, expected.y, 1e-3f * (1.0f + std::abs(expected.y)));
}

INSTANTIATE_TEST_SUITE_P(
    Pushes, PlayerRigPush,
    ::testing::Values(PushCase{"BlueCollapse", Side::Blue, &PlayerRig::LossAnimation, {-20.0f * 2500, 30.0f * 2500}},
                      PushCase{"OrangeCollapse", Side::Orange, &PlayerRig::LossAnimation, {20.0f * 2500, 30.0f * 2500}},
                      PushCase{"BlueUp", Side::Blue, &PlayerRig::NeedChangeDir, {0.0f, 20.0f * 500}},
                      PushCase{"OrangeUp", Side::Orange, &PlayerRig::NeedChangeDir, {0.0f, 20.0f * 500}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(PlayerRigHop, DrawsItsSidewaysStepAndStrengthAsIntegersInTheirRangesAfreshEachHop) {
  RigScene s(Side::Blue);
  s.step();
  const float dt = s.e.time().deltaTime();  // the frame of one step: 0.02 of game time
  std::set<int> sideways;
  std::set<int> strengths;
  for (int hop = 0; hop < 300; ++hop) {
    s.bodyRb().setVelocity({0.0f, 0.0f});
    const bool before = s.command();
    s.rig->ChangeDir();
    EXPECT_NE(s.command(), before) << "every hop inverts the flag";
    s.step();

    // v = F / m * step, F = (b, 15) * dt * a
    const eng::Vec2 force = s.bodyRb().velocity() * (s.bodyRb().mass() / static_cast<float>(eng::Time::kFixedStep));
    const float a = force.y / (15.0f * dt);
    const float b = force.x / (dt * a);
    ASSERT_NEAR(a, std::round(a), 0.05f) << "hop " << hop;
    ASSERT_NEAR(b, std::round(b), 0.01f) << "hop " << hop;
    strengths.insert(static_cast<int>(std::round(a)));
    sideways.insert(static_cast<int>(std::round(b)));
  }
  EXPECT_EQ(*sideways.begin(), -5);
  EXPECT_EQ(*sideways.rbegin(), 4);
  EXPECT_EQ(sideways.size(), 10u);
  EXPECT_GE(*strengths.begin(), 1500);
  EXPECT_LE(*strengths.rbegin(), 2499);
  EXPECT_LT(*strengths.begin(), 1600) << "the strength should spread over its range";
  EXPECT_GT(*strengths.rbegin(), 2400);
  EXPECT_GT(strengths.size(), 200u) << "hops must not repeat one draw";
}

// ---------------------------------------------------------------------------------------------
// Celebration

TEST(PlayerRigWin, StopsTheWholeCharacterAndUprightsAndFreezesTheBodyButNothingOutsideIt) {
  RigScene s(Side::Blue);
  s.character->add<eng::Rigidbody2D>();  // a body on the character's own root counts too
  auto& arm = s.e.createObject("Arm", s.character);
  arm.setPosition({-3.0f, 2.0f});
  arm.add<eng::Rigidbody2D>();
  auto& table = s.e.createObject("Table");
  table.setPosition({0.0f, 8.0f});
  auto& tableRb = table.add<eng::Rigidbody2D>();
  s.step();

  std::vector<eng::Rigidbody2D*> everything = s.character->getInChildren<eng::Rigidbody2D>();
  ASSERT_EQ(everything.size(), 5u);  // root, body, leg, boot, arm
  everything.push_back(&tableRb);
  for (eng::Rigidbody2D* rb : everything) {
    rb->setVelocity({1.0f, 2.0f});
    rb->setAngularVelocity(30.0f);
  }
  s.bodyRb().setRotation(30.0f);

  s.rig->WinnAnimation();

  EXPECT_TRUE(s.rig->WonJump);
  for (eng::Rigidbody2D* rb : s.character->getInChildren<eng::Rigidbody2D>()) {
    SCOPED_TRACE(rb->gameObject().name());
    EXPECT_FLOAT_EQ(rb->velocity().x, 0.0f);
    EXPECT_FLOAT_EQ(rb->velocity().y, 0.0f);
    EXPECT_FLOAT_EQ(rb->angularVelocity(), 0.0f);
  }
  EXPECT_FLOAT_EQ(tableRb.velocity().y, 2.0f) << "the table is not part of the character";
  EXPECT_FLOAT_EQ(tableRb.angularVelocity(), 30.0f);
  EXPECT_TRUE(s.bodyRb().freezeRotation());
  EXPECT_FLOAT_EQ(s.bodyRb().rotation(), 0.0f);
  EXPECT_TRUE(s.rig->canJump) << "a winner still obeys its flag";
}

class PlayerRigCelebration : public ::testing::TestWithParam<Side> {};

TEST_P(PlayerRigCelebration, HopsAfterAHundredthAndThenEveryPointFourOfGameTimeUntilTheRigGoes) {
  RigScene s(GetParam());
  s.step();
  s.e.time().setTimeScale(0.4f);
  s.command() = false;
  s.otherCommand() = false;
  const double start = s.e.time().gameTime();
  s.rig->WinnAnimation();

  std::vector<double> flips;
  bool last = s.command();
  while (s.e.time().gameTime() < start + 1.3) {
    s.e.frame(test::rig::kFrame);
    if (s.command() != last) flips.push_back(s.e.time().gameTime() - start);
    last = s.command();
    ASSERT_FALSE(s.otherCommand());
  }
  const double frameGameTime = 0.4 / 60.0;
  const std::vector<double> due{0.01, 0.41, 0.81, 1.21};
  ASSERT_EQ(flips.size(), due.size());
  for (std::size_t i = 0; i < due.size(); ++i) {
    EXPECT_GE(flips[i], due[i] - 1e-6) << "hop " << i;
    EXPECT_LT(flips[i], due[i] + frameGameTime + 1e-6) << "hop " << i;
  }

  // The round restart destroys the rig with the scene: the hops end with it.
  s.e.destroy(*s.character);
  s.e.frame(test::rig::kFrame);
  const bool afterDestroy = s.command();
  for (int i = 0; i < 120; ++i) s.e.frame(test::rig::kFrame);
  EXPECT_EQ(s.command(), afterDestroy);
}

INSTANTIATE_TEST_SUITE_P(Sides, PlayerRigCelebration, ::testing::Values(Side::Blue, Side::Orange), sideParamName);

}  // namespace
