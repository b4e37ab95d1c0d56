#include "match3d/motor_contol.h"

void MotorContol::ButtonDown() {
  inSittingMode = false;
  inJumpingMode = true;
  Press = true;
}

void MotorContol::ButtonUp() {
  inSittingMode = true;
  inJumpingMode = false;
  Press = false;
}

float MotorContol::stepTarget(float angle) {
  if (Press) {
    if (angle > maxLimit) {
      inJumpingMode = false;
      return 0.0f;
    }
    return motorSpeed * 0.5f;
  }
  if (angle < minLimit) {
    inSittingMode = false;
    return 0.0f;
  }
  return motorSpeed * -0.5f;
}
