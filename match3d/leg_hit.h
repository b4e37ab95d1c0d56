#pragma once
// The push a moving leg gives the character it strikes.
#include <glm/glm.hpp>

#include <optional>

struct LegHitPush {
  glm::vec3 force;  // a continuous force for the struck body's middle
  float power;      // its strength: the relative speed, at most kMaxLegHitPower
};

inline constexpr float kMaxLegHitPower = 5.0f;
// Slower than this the two barely move against each other and give no direction to push in.
inline constexpr float kMinLegHitSpeed = 1e-4f;

// From the struck side's velocity relative to the leg: a push the way the leg moves, as
// strong as the relative speed, capped. Logs "Power <speed>", and "So Powerfull Hit" when capped.
std::optional<LegHitPush> legHitPush(glm::vec3 relativeVelocity);
