// The 3D match's physics behaviours on tiny worlds stepped headless: a leg joint on a real
// hinge, leg hits, the computer's look-out, the upward push and the scoring zones.
#include "engine/engine.h"
#include "engine/physics3d.h"
#include "match3d/motor_contol.h"
#include "match3d/player_control.h"
#include "match3d/scoring_zones.h"
#include "support/log_capture.h"

#include <btBulletDynamicsCommon.h>
#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace {

constexpr double kStep = 0.02;

void steps(eng::Engine& e, int n) {
  for (int i = 0; i < n; ++i) e.frame(kStep);
}

eng::GameObject& box(eng::Engine& e, eng::GameObject* parent, const std::string& name, glm::vec3 at,
                     eng::BodyType3D type = eng::BodyType3D::Dynamic) {
  eng::GameObject& o = parent ? parent->addChild(name) : e.createObject(name);
  o.setPosition3D(at);
  o.add<eng::Rigidbody3D>().setBodyType(type);
  o.add<eng::BoxCollider3D>(glm::vec3(0.4f));
  return o;
}

// A weightless arm on a static post, hinged about +z, driven by a leg joint's motor.
struct Limb {
  Limb() {
    e.physics3d().setGravity(glm::vec3(0.0f));
    eng::GameObject& post = box(e, nullptr, "Post", glm::vec3(0.0f), eng::BodyType3D::Static);
    eng::GameObject& arm = box(e, nullptr, "Arm", {1.0f, 0.0f, 0.0f});
    e.physics3d().setLayersCollide(0, 0, false);
    hinge = &arm.add<eng::HingeJoint3D>();
    hinge->connectedBody = post.get<eng::Rigidbody3D>();
    hinge->anchor = {-1.0f, 0.0f, 0.0f};
    hinge->axis = {0.0f, 0.0f, 1.0f};
    joint = &arm.add<MotorContol>();
    joint->minLimit = 0.0f;
    joint->maxLimit = 30.0f;
    joint->motorSpeed = 180.0f;
    joint->motorForce = 500.0f;
  }
  eng::Engine e;
  eng::HingeJoint3D* hinge = nullptr;
  MotorContol* joint = nullptr;
};

TEST(LegJoint3D, APressStandsToTheUpperStopAndHoldsThereAndAReleaseReversesAtHalfSpeed) {
  Limb limb;
  steps(limb.e, 1);
  // The hinge may turn past the stop angles, so that the stops themselves hold the leg.
  limb.hinge->setLimits({-20.0f, 60.0f});
  limb.joint->ButtonDown();
  steps(limb.e, 60);
  EXPECT_FALSE(limb.joint->inJumpingMode);
  EXPECT_NEAR(limb.hinge->angle(), 31.0f, 2.0f);
  // Held at the stop: Bullet's motor is told zero, still with its force as an impulse per step.
  btHingeConstraint& bullet = *limb.hinge->constraint();
  EXPECT_FLOAT_EQ(bullet.getMotorTargetVelocity(), 0.0f);
  EXPECT_NEAR(bullet.getMaxMotorImpulse(), 500.0f * kStep, 1e-3);

  limb.joint->ButtonUp();
  steps(limb.e, 2);
  EXPECT_TRUE(limb.joint->inSittingMode);
  EXPECT_NEAR(bullet.getMotorTargetVelocity(), -90.0f * eng::kDegToRad, 1e-4);
  EXPECT_NEAR(limb.hinge->velocity(), -90.0f, 3.0f);
  steps(limb.e, 40);
  EXPECT_FALSE(limb.joint->isInAction());
  EXPECT_NEAR(limb.hinge->angle(), 0.0f, 2.0f);
}

TEST(LegJoint3D, TheDefaultLimitsAreSwappedAndTold) {
  Limb limb;
  limb.joint->minLimit = 80.0f;
  limb.joint->maxLimit = 30.0f;
  test::LogCapture log;
  steps(limb.e, 1);
  EXPECT_FLOAT_EQ(limb.joint->minLimit, 30.0f);
  EXPECT_FLOAT_EQ(limb.joint->maxLimit, 80.0f);
  EXPECT_FLOAT_EQ(limb.hinge->limits().min, 30.0f);
  EXPECT_EQ(log.count("error|Arm: joint limits 80 and 30 are the wrong way round; swapped"), 1);
}

// A kicking foot of one character flies into a part of another, in a world without gravity.
struct Kick {
  explicit Kick(bool targetHasController, eng::BodyType3D targetBody = eng::BodyType3D::Dynamic) {
    e.physics3d().setGravity(glm::vec3(0.0f));
    eng::GameObject& target = e.createObject("Target");
    if (targetHasController) controller = &target.add<PlayerControl>();
    eng::GameObject& body = box(e, &target, "Body", {0.0f, 0.0f, 0.0f}, targetBody);
    body.setTag("Player");
    if (controller) controller->MidRigBody = body.get<eng::Rigidbody3D>();
    foot = &box(e, nullptr, "Foot", {-1.0f, 0.0f, 0.0f});
    joint = &foot->add<MotorContol>();
    joint->ButtonDown();
    steps(e, 1);
    foot->get<eng::Rigidbody3D>()->setVelocity({3.0f, 0.0f, 0.0f});
  }
  glm::vec3 bodyVelocity() { return e.find("Body")->get<eng::Rigidbody3D>()->velocity(); }
  eng::Engine e;
  PlayerControl* controller = nullptr;
  eng::GameObject* foot = nullptr;
  MotorContol* joint = nullptr;
};

TEST(LegHit3D, AKickInMotionPushesTheCharacterItStrikes) {
  test::LogCapture log;
  Kick k(true);
  steps(k.e, 30);
  EXPECT_EQ(log.count("debug|So Powerfull Hit"), 0);
  EXPECT_GT(k.bodyVelocity().x, 0.0f);
  EXPECT_TRUE(std::isfinite(k.bodyVelocity().x));
}

TEST(LegHit3D, HitsThatHaveNoOneToPushAreIgnored) {
  {
    Kick k(false);  // no controller above the part that is struck
    steps(k.e, 30);
  }
  {
    Kick k(true, eng::BodyType3D::Static);  // its body cannot be pushed
    steps(k.e, 30);
  }
  {
    test::LogCapture log;
    Kick k(true);
    k.joint->inJumpingMode = false;  // a leg at rest pushes nobody
    steps(k.e, 30);
    EXPECT_EQ(log.count("debug|Power 3"), 0);
  }
}

// The push is capped; its lines are debug chatter, not faults.
TEST(LegHit3D, AHardHitIsCappedAndToldAtDebugLevel) {
  struct Case {
    float speed, push;
    int capped;
  };
  for (const Case c : {Case{12.0f, 5.0f, 1}, Case{3.0f, 3.0f, 0}}) {
    test::LogCapture log;
    const glm::vec3 push = MotorContol::hitPush({0.0f, 0.0f, c.speed});
    EXPECT_NEAR(push.z, -c.push, 1e-5f) << c.speed;
    EXPECT_EQ(log.count("debug|So Powerfull Hit"), c.capped) << c.speed;
    EXPECT_EQ(log.count("debug|Power " + std::to_string(static_cast<int>(c.speed))), 1) << c.speed;
    for (const std::string& line : log.lines()) EXPECT_EQ(line.rfind("debug|", 0), 0u) << line;
  }
}

TEST(Opponent3D, TheLookOutPressesOnlyForSomethingOnItsLayersWithinTwoMetres) {
  eng::Engine e;
  e.physics3d().setGravity(glm::vec3(0.0f));
  eng::GameObject& root = e.createObject("Computer");
  auto& c = root.add<PlayerControl>();
  auto& joint = root.addChild("Knee").add<MotorContol>();
  c.UpperRightLegMotor = &joint;
  c.MidRigBody = box(e, &root, "Body", glm::vec3(0.0f)).get<eng::Rigidbody3D>();
  c.mask = 1u << 3;
  eng::GameObject& near = box(e, nullptr, "Near", {0.0f, 0.0f, 1.5f}, eng::BodyType3D::Static);
  eng::GameObject& far = box(e, nullptr, "Far", {0.0f, 0.0f, -3.0f}, eng::BodyType3D::Static);
  far.setLayer(3);
  steps(e, 1);
  EXPECT_FALSE(c.isBallFront());  // near, but on a layer it does not look at
  EXPECT_FALSE(joint.Press);
  near.setLayer(3);
  steps(e, 1);
  EXPECT_TRUE(c.isBallFront());
  EXPECT_TRUE(joint.Press);
}

TEST(Opponent3D, TheUpwardPushGoesTowardsTheOtherSide) {
  for (const auto& [side, z] : {std::pair{Player::Left, 0.8f}, {Player::Right, -0.8f}}) {
    eng::Engine e;
    e.physics3d().setGravity(glm::vec3(0.0f));
    eng::GameObject& root = e.createObject("Character");
    auto& c = root.add<PlayerControl>();
    c.playerType = side;
    c.power = 2.0f;
    eng::Rigidbody3D& body = *box(e, &root, "Body", glm::vec3(0.0f)).get<eng::Rigidbody3D>();
    body.setMass(2.0f);
    c.MidRigBody = &body;
    steps(e, 1);
    c.ImulseForce();
    EXPECT_NEAR(body.velocity().y, 1.0f, 1e-4f);
    EXPECT_NEAR(body.velocity().z, z, 1e-4f);
  }
}

// A zone and a foot object with two soles, dropped into the zone together.
TEST(ScoringZone3D, EverySoleOfTheWatchedFootScoresAndOtherPartsDoNot) {
  eng::Engine e;
  e.physics3d().setGravity(glm::vec3(0.0f));
  eng::GameObject& zone = e.createObject("General");
  zone.add<eng::BoxCollider3D>(glm::vec3(2.0f)).setTrigger(true);
  auto& general = zone.add<General>();
  eng::GameObject& watched = zone.addChild("GeneralScript2");
  watched.transform().localPosition = {5.0f, 0.0f, 0.0f};
  watched.add<eng::BoxCollider3D>(glm::vec3(2.0f)).setTrigger(true);
  watched.add<GeneralScript2>();

  auto foot = [&](const std::string& name, float x) {
    eng::GameObject& f = e.createObject(name);
    f.setPosition3D({x, 10.0f, 0.0f});
    f.add<eng::Rigidbody3D>();
    for (float dz : {-0.2f, 0.2f}) {
      eng::GameObject& sole = f.addChild("Sole");
      sole.transform().localPosition = {0.0f, 0.0f, dz};
      sole.add<eng::BoxCollider3D>(glm::vec3(0.2f));
    }
    return f.get<eng::Rigidbody3D>();
  };
  eng::Rigidbody3D* orangeRight = foot("rightFootO", 0.0f);
  eng::Rigidbody3D* orangeLeft = foot("leftFootO", 0.0f);
  eng::Rigidbody3D* blueLeft = foot("leftFootB", 5.0f);
  steps(e, 1);
  general.player = nullptr;  // no controller: the point still counts
  orangeRight->setPosition({0.0f, 0.0f, 0.0f});
  orangeLeft->setPosition({0.0f, 0.0f, 0.0f});
  steps(e, 1);
  EXPECT_EQ(PlayerControl::BlueScore, 2);
  EXPECT_EQ(PlayerControl::orangeScore, 0);
  blueLeft->setPosition({5.0f, 0.0f, 0.0f});
  steps(e, 1);
  EXPECT_EQ(PlayerControl::orangeScore, 2);
}

}  // namespace
