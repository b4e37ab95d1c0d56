#include "app/person.h"

#include "engine/engine.h"
#include "engine/physics2d.h"
#include "match2d/player_rig.h"

#include <cstdio>

namespace app {

std::string Policy::name() const {
  switch (kind) {
    case Kind::Idle: return "idle";
    case Kind::Hold: return "hold";
    case Kind::Masher: return "masher";
    case Kind::Person: return "person";
    case Kind::Rhythm: break;
  }
  char text[32];
  std::snprintf(text, sizeof text, "rhythm %.1f", period);
  return text;
}

bool Person::wantsDown(double now) {
  if (!policy_.presses()) return false;
  if (policy_.kind == Policy::Kind::Person) return reacts(now);
  if (!nextChange_) nextChange_ = draw(kPersonTiming.firstPressMin, kPersonTiming.firstPressMax);
  while (now >= *nextChange_) {
    down_ = !down_;
    *nextChange_ += down_ ? holdTime() : gapTime();
  }
  return down_;
}

namespace {
// A person reads the pose by the knee: folded under the seat, or straight.
constexpr float kKneeFolded = 95.0f;  // degrees the knee is bent from standing
constexpr float kKneeStraight = 20.0f;
constexpr float kComing = 0.05f;  // world units a second: the table visibly moves
}  // namespace

Person::Sight Person::look() {
  Sight sight;
  eng::Engine& engine = eng::Engine::current();
  const auto* rig = engine.findComponent<RightPlayer>();
  const eng::GameObject* table = engine.find("Table");
  if (!rig || !rig->BootHJ || !table) return sight;
  // The right rig reads its angles mirrored: the knee at 0 standing, folded when seated.
  const float knee = -rig->BootHJ->jointAngle();
  sight.seated = knee > kKneeFolded;
  sight.stretched = knee < kKneeStraight;
  if (const auto* body = table->get<eng::Rigidbody2D>()) sight.tableComing = body->velocity().x;
  return sight;
}

// The finger follows the last sight that called for a change, a reaction later; a missed beat
// is answered later still. A seated character pushes anyway once the person loses patience.
bool Person::reacts(double now) {
  if (!nextChange_) {
    nextChange_ = draw(kPersonTiming.firstPressMin, kPersonTiming.firstPressMax);
    answerAt_ = *nextChange_;
  }
  if (answerAt_) {
    if (now < *answerAt_) return down_;
    down_ = !down_;
    answerAt_.reset();
    changedAt_ = now;
    patience_ = draw(kPersonTiming.patienceMin, kPersonTiming.patienceMax);
    return down_;
  }
  const Sight sight = look();
  const bool wantsChange = down_ ? sight.stretched || now - changedAt_ > 2.0 * patience_
                                 : sight.seated && (sight.tableComing > kComing || now - changedAt_ > patience_);
  if (wantsChange) {
    double answer = draw(kPersonTiming.reactionSeenMin, kPersonTiming.reactionSeenMax);
    if (draw(0.0, 1.0) < kPersonTiming.missedBeat) answer += draw(kPersonTiming.lateMin, kPersonTiming.lateMax);
    answerAt_ = now + answer;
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
