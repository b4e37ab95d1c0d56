#include "match3d/leg_hit.h"

#include "engine/log.h"

std::optional<LegHitPush> legHitPush(glm::vec3 relativeVelocity) {
  const float speed = glm::length(relativeVelocity);
  eng::log::info("Power {}", speed);
  if (!(speed >= kMinLegHitSpeed)) return std::nullopt;
  float power = speed;
  if (power > kMaxLegHitPower) {
    eng::log::error("So Powerfull Hit");
    power = kMaxLegHitPower;
  }
  return LegHitPush{-(relativeVelocity / speed) * power, power};
}
