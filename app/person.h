#pragma once
// A scripted person on one button, shared by the playability reports of both matches: a
// policy (idle, hold, a rhythm of some period, a masher) played with a person's jitter.
#include "engine/random.h"

#include <cstdint>
#include <optional>
#include <string>

namespace app {

// How a scripted person presses. Times are real seconds, as a person feels them.
struct Policy {
  enum class Kind { Idle, Hold, Rhythm, Masher };
  Kind kind = Kind::Idle;
  double period = 0.0;  // rhythm: one press and release

  std::string name() const;
  bool presses() const { return kind != Kind::Idle; }
};

// The person's timing jitter, the same for every policy.
struct PersonTiming {
  double reactionMin = 0.25, reactionMax = 0.5;        // from "START!" to the banner tap
  double firstPressMin = 0.2, firstPressMax = 0.8;     // from the banner tap to the first press
  double periodJitter = 0.2;                           // each rhythm period, ± this share
  double holdJitter = 0.25;                            // each hold, half the period ± this share
  double mashMin = 0.05, mashMax = 0.25;               // a masher's presses and gaps
};

inline const PersonTiming kPersonTiming;

// Presses and releases on its own seeded timing.
class Person {
 public:
  Person(const Policy& policy, std::uint64_t seed) : policy_(policy), random_(seed) {}

  // Whether the button is down, now real seconds after the person's clock started.
  bool wantsDown(double now);

 private:
  double draw(double lo, double hi);
  double holdTime();
  double gapTime();

  Policy policy_;
  eng::Random random_;
  std::optional<double> nextChange_;
  bool down_ = false;
  double period_ = 0.0, hold_ = 0.0;
};

}  // namespace app
