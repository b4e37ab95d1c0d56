#include "app/person.h"

#include <cstdio>

namespace app {

std::string Policy::name() const {
  switch (kind) {
    case Kind::Idle: return "idle";
    case Kind::Hold: return "hold";
    case Kind::Masher: return "masher";
    case Kind::Rhythm: break;
  }
  char text[32];
  std::snprintf(text, sizeof text, "rhythm %.1f", period);
  return text;
}

bool Person::wantsDown(double now) {
  if (!policy_.presses()) return false;
  if (!nextChange_) nextChange_ = draw(kPersonTiming.firstPressMin, kPersonTiming.firstPressMax);
  while (now >= *nextChange_) {
    down_ = !down_;
    *nextChange_ += down_ ? holdTime() : gapTime();
  }
  return down_;
}

double Person::draw(double lo, double hi) {
  return random_.floatBetween(static_cast<float>(lo), static_cast<float>(hi));
}

double Person::holdTime() {
  switch (policy_.kind) {
    case Policy::Kind::Hold: return 1e9;
    case Policy::Kind::Masher: return draw(kPersonTiming.mashMin, kPersonTiming.mashMax);
    default:
      period_ = policy_.period * draw(1.0 - kPersonTiming.periodJitter, 1.0 + kPersonTiming.periodJitter);
      hold_ = 0.5 * period_ * draw(1.0 - kPersonTiming.holdJitter, 1.0 + kPersonTiming.holdJitter);
      return hold_;
  }
}

double Person::gapTime() {
  if (policy_.kind == Policy::Kind::Masher) return draw(kPersonTiming.mashMin, kPersonTiming.mashMax);
  return period_ - hold_;
}

}  // namespace app
