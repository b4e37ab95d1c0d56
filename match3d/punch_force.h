#pragma once
// Launches whatever rigid body strikes its object: up at |power| and along the world z at power.
#include "engine/object.h"

namespace eng {
class Rigidbody3D;
}

class PunchForce : public eng::Behaviour {
 public:
  ENG_BEHAVIOUR(PunchForce)

  float power = 0.0f;

  // Sets the body's velocity, whatever it was; nothing for no body or one that does not move.
  void ImulseForce(eng::Rigidbody3D* rig);

  void onCollisionEnter3D(const eng::Collision3D& collision) override;
};
