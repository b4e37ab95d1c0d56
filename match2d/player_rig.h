#pragma once
// A seated character driven by two hinge motors: pressed stands it up and pushes, released
// sits it down. LeftPlayer (blue) and RightPlayer (orange) are mirror images.
#include "engine/math.h"
#include "engine/object.h"
#include "engine/physics2d.h"

class PlayerRig : public eng::Behaviour {
 public:
  eng::HingeJoint2D* LegHJ = nullptr;
  eng::HingeJoint2D* BootHJ = nullptr;
  eng::JointMotor2D LegJM{};
  eng::JointMotor2D BootJM{};
  float limitLeg = 120.0f;
  float limitFoot = 140.0f;
  float force = 0.0f;
  bool canJump = true;
  bool WonJump = false;

  void fixedUpdate() override;
  void Jump();
  void Sit();
  void WinnAnimation();
  void ChangeDir();
  void LossAnimation();
  void NeedChangeDir();

 protected:
  // What differs between the two sides.
  struct Mirror {
    bool* command;        // the side's pressed flag
    float sign;           // +1 for the left rig, -1 for the right one
    eng::Vec2 lossForce;  // collapse push before scaling
  };
  explicit PlayerRig(Mirror mirror);
  void setPhysicsCaps();
  void startMotors();

 private:
  void applyMotors();
  eng::Rigidbody2D& body();

  Mirror mirror_;
};

class LeftPlayer : public PlayerRig {
 public:
  ENG_BEHAVIOUR(LeftPlayer)
  LeftPlayer();
  void start() override;
};

class RightPlayer : public PlayerRig {
 public:
  ENG_BEHAVIOUR(RightPlayer)
  RightPlayer();
  void start() override;
  // Empty, kept under its own name (typo included) for callers written against RightPlayer.
  void getConponents() {}
};
