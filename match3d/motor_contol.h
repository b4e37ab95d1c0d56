#pragma once
// One leg joint of a 3D character: while its button is held the motor stands the leg up to the
// joint's upper limit, otherwise it sits it down to the lower one, at half the motor speed.
#include "engine/object.h"

class MotorContol : public eng::Behaviour {
 public:
  ENG_BEHAVIOUR(MotorContol)

  bool Press = false;
  // Degrees. The defaults are an inverted pair, put right (and logged) at start: scenes set both.
  float minLimit = 80.0f;  // where sitting stops
  float maxLimit = 30.0f;  // where standing stops
  float motorForce = 0.0f;
  float motorSpeed = 0.0f;  // degrees per second; the joint runs at half of it
  bool inSittingMode = false;
  bool inJumpingMode = false;

  void ButtonDown();
  void ButtonUp();
  bool isInAction() const { return inSittingMode || inJumpingMode; }

  // One physics step at the joint's angle: the jump step while pressed, else the sit step.
  // Returns the motor's target velocity in degrees per second; a joint past its stop angle is
  // held there (the motor keeps its force) and its movement ends.
  float stepTarget(float angle);
};
