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
