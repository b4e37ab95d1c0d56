#pragma once
// A scripted person on one button, shared by the playability reports of both matches: a
// policy (idle, hold, a rhythm of some period, a masher) played with a person's jitter, or a
// person who watches the 2D match and answers what it sees, late as people are.
#include "engine/random.h"

#include <cstdint>
#include <optional>
#include <string>

namespace app {

// How a scripted person presses. Times are real seconds, as a person feels them.
struct Policy {
  // Person: presses when its character sits and the table comes its way (or has sat a while),
  // lets go when the character stands stretched; the orange (right) side of the 2D match.
  enum class Kind { Idle, Hold, Rhythm, Masher, Person };
  Kind kind = Kind::Idle;
  double period = 0.0;  // rhythm: one press and release

  std::string name() const;
  bool presses() const { return kind != Kind::Idle; }
};

// The person's timing jitter, the same for every policy.
struct PersonTiming {
  double reactionMin = 0.25, reactionMax = 0.5;          // from "START!" to the banner tap
  double firstPressMin = 0.2, firstPressMax = 0.8;       // from the banner tap to the first press
  double periodJitter = 0.2;                             // each rhythm period, ± this share
  double holdJitter = 0.25;                              // each hold, half the period ± this share
  double mashMin = 0.05, mashMax = 0.25;                 // a masher's presses and gaps
  double reactionSeenMin = 0.2, reactionSeenMax = 0.35;  // from a sight to the finger's answer
  double missedBeat = 0.15;                              // share of sights noticed late
  double lateMin = 0.3, lateMax = 0.6;                   // how much later a missed one is answered
  double patienceMin = 0.2, patienceMax = 0.5;           // seated this long, it pushes anyway
};

inline const PersonTiming kPersonTiming;

// Presses and releases on its own seeded timing.
class Person {
 public:
  Person(const Policy& policy, std::uint64_t seed) : policy_(policy), random_(seed) {}

  // Whether the button is down, now real seconds after the person's clock started.
  bool wantsDown(double now);

 private:
  // What the person sees of its character and the table.
  struct Sight {
    bool seated = false, stretched = false;
    float tableComing = 0.0f;  // the table's speed towards this side
  };
  static Sight look();
  bool reacts(double now);
  double draw(double lo, double hi);
  double holdTime();
  double gapTime();

  Policy policy_;
  eng::Random random_;
  std::optional<double> nextChange_;
  bool down_ = false;
  double period_ = 0.0, hold_ = 0.0;
  std::optional<double> answerAt_;  // when the finger answers the last sight
  double changedAt_ = 0.0, patience_ = 0.0;
};

}  // namespace app
