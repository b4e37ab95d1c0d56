#include "match3d/punch_force.h"

#include "engine/physics3d.h"

#include <cmath>

void PunchForce::ImulseForce(eng::Rigidbody3D* rig) {
  if (!rig || !rig->isDynamic()) return;
  rig->setVelocity({0.0f, std::abs(power), power});
}

void PunchForce::onCollisionEnter3D(const eng::Collision3D& collision) { ImulseForce(collision.otherBody); }
