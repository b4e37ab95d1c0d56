// A character's button, key and computer opponent on a tiny rig: a controller over six leg
// joints, without bodies.
#include "engine/engine.h"
#include "engine/input.h"
#include "match3d/motor_contol.h"
#include "match3d/player_control.h"

#include <gtest/gtest.h>

#include <SDL_keycode.h>

namespace {

constexpr double kFrame = 1.0 / 60.0;

struct Rig {
  eng::Engine engine{7};
  PlayerControl* control = nullptr;
  std::vector<MotorContol*> joints;

  explicit Rig(Player side) {
    eng::GameObject& root = engine.createObject("Character");
    control = &root.add<PlayerControl>();
    control->playerType = side;
    control->btnJump = SDLK_a;
    for (MotorContol** field :
         {&control->UpperRightLegMotor, &control->LowerRightLegMotor, &control->LowerRightFootMotor,
          &control->UpperLefttLegMotor, &control->LowerLeftLegMotor, &control->LowerLeftFootMotor}) {
      *field = &root.addChild("Joint").add<MotorContol>();
      joints.push_back(*field);
    }
    engine.frame(kFrame);
  }
  bool allPressed() const {
    for (const MotorContol* j : joints)
      if (!j->Press || !j->inJumpingMode || j->inSittingMode) return false;
    return true;
  }
  bool allReleased() const {
    for (const MotorContol* j : joints)
      if (j->Press || j->inJumpingMode || !j->inSittingMode) return false;
    return true;
  }
};

TEST(ButtonInput3D, TheKeyPressesAndReleasesEverySixJointsEvenWithinOneFrame) {
  Rig rig(Player::Right);
  rig.engine.input().keyDown(SDLK_a);
  rig.engine.frame(kFrame);
  EXPECT_TRUE(rig.allPressed());
  rig.engine.input().keyUp(SDLK_a);
  rig.engine.frame(kFrame);
  EXPECT_TRUE(rig.allReleased());

  // A tap quicker than a frame: the legs get the press and then the release, not a stuck press.
  rig.engine.input().keyDown(SDLK_a);
  rig.engine.input().keyUp(SDLK_a);
  rig.engine.frame(kFrame);
  EXPECT_TRUE(rig.allReleased());
}

TEST(ButtonInput3D, TheComputerPlaysOnGameTimeAndStandsStillWhileItIsFrozen) {
  Rig rig(Player::Left);
  rig.control->OnePlayerMode();
  rig.control->OnePlayerMode();                          // a second start of the mode adds no second opponent
  EXPECT_EQ(rig.engine.scheduler().pendingCalls(), 2u);  // its next press and its look-out
  rig.engine.time().setTimeScale(0.0f);
  for (int i = 0; i < 120; ++i) rig.engine.frame(kFrame);
  EXPECT_FALSE(rig.joints[0]->isInAction());

  rig.engine.time().setTimeScale(1.0f);
  int presses = 0, releases = 0;
  bool wasPressed = false;
  for (int i = 0; i < 600; ++i) {
    rig.engine.frame(kFrame);
    const bool pressed = rig.joints[0]->Press;
    presses += pressed && !wasPressed;
    releases += !pressed && wasPressed;
    wasPressed = pressed;
    EXPECT_EQ(rig.engine.scheduler().pendingCalls(), 2u);  // its next press and its look-out
  }
  // Holds of 0.1 to 0.33 s and pauses of 0.15 to 1 s: 10 s give some 9 to 25 presses.
  EXPECT_GE(presses, 9);
  EXPECT_LE(presses, 25);
  EXPECT_NEAR(releases, presses, 1);
}

TEST(ButtonInput3D, TheComputerDrivesOnlyTheLeftCharacter) {
  Rig rig(Player::Right);
  rig.control->OnePlayerMode();
  EXPECT_FALSE(rig.control->opponentRunning());
  EXPECT_EQ(rig.engine.scheduler().pendingCalls(), 0u);
}

}  // namespace

namespace {

TEST(MotorStep3D, PressAndReleaseDriveTowardsTheStopAnglesAtHalfSpeed) {
  struct Case {
    bool pressed;
    float angle;
    float target;
    bool moving;  // the movement flag after the step
  };
  const Case cases[] = {
      {true, 40.0f, 60.0f, true},    // standing up, below the upper stop
      {true, 80.0f, 60.0f, true},    // at the stop: still pressing against the limit
      {true, 85.0f, 0.0f, false},    // beyond it: held there, the stand-up ends
      {false, 60.0f, -60.0f, true},  // released mid-way: reverses at once
      {false, 25.0f, 0.0f, false},   // below the lower stop: held, sitting ends
  };
  for (const Case& c : cases) {
    MotorContol joint;
    joint.minLimit = 30.0f;
    joint.maxLimit = 80.0f;
    joint.motorSpeed = 120.0f;
    c.pressed ? joint.ButtonDown() : joint.ButtonUp();
    EXPECT_FLOAT_EQ(joint.stepTarget(c.angle), c.target) << c.pressed << " at " << c.angle;
    EXPECT_EQ(joint.isInAction(), c.moving) << c.pressed << " at " << c.angle;
  }
}

}  // namespace
