#include "app/playability3d.h"

#include "app/command_line.h"
#include "app/playability.h"
#include "app/workers.h"
#include "engine/engine.h"
#include "engine/input.h"
#include "engine/physics3d.h"
#include "match3d/motor_contol.h"
#include "match3d/player_control.h"
#include "match3d/player_stability.h"
#include "services/home_offer.h"

#include <SDL_keycode.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <optional>

namespace app {

namespace {

constexpr double kFrame = 1.0 / 60.0;
constexpr float kFastestSound = 60.0f;  // metres per second: beyond it a body has blown up
constexpr float kFarthestSound = 30.0f;
constexpr SDL_Keycode kPersonKey = SDLK_l;

struct Round {
  std::optional<int> winner;  // 1 blue (the person), -1 orange (the computer)
  double seconds = 0.0;
  int pointsBeforeInput = 0;
  int nanBodies = 0;
  int jointsOutOfLimits = 0;
  int failures = 0;
  float largestIntegral = 0.0f, largestTorque = 0.0f, largestOvershoot = 0.0f;
  std::string overshootAt;
  bool balanceCapped = false;
};

// A fresh one-player round, as the match's restart leaves it.
void freshRound() {
  PlayerControl::contineGameCycle = PlayerControl::anotherChanceBool = false;
  PlayerControl::restartGame = true;
  PlayerControl::onePlayerPlaying = true;
  PlayerControl::twoPlayerPlaying = false;
  PlayerControl::BlueScore = PlayerControl::orangeScore = 0;
  PlayerControl::tempBlueStar = PlayerControl::tempOrangeStar = -1;
  HomeScriptState::arena = 0;
  HomeScriptState::twoD = false;
}

int unsoundBodies(const std::vector<eng::Rigidbody3D*>& bodies) {
  int unsound = 0;
  for (const eng::Rigidbody3D* body : bodies) {
    const glm::vec3 p = body->position(), v = body->velocity();
    const bool finite = std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z) && std::isfinite(v.x) &&
                        std::isfinite(v.y) && std::isfinite(v.z);
    if (!finite || glm::length(p) > kFarthestSound || glm::length(v) > kFastestSound) ++unsound;
  }
  return unsound;
}

// The scene names a hip's part "upper...Leg", a knee's "lower...Leg", an ankle's the foot.
const char* jointKind(const MotorContol& joint) {
  const std::string& name = joint.gameObject().name();
  if (name.rfind("upper", 0) == 0) return "hip";
  if (name.rfind("lower", 0) == 0) return "knee";
  return "ankle";
}

void watchJoints(const std::vector<MotorContol*>& joints, Round& round) {
  int outside = 0;
  for (const MotorContol* joint : joints) {
    if (!joint->hingJoint) continue;
    const float a = joint->hingJoint->angle();
    const float below = joint->minLimit - a, above = a - joint->maxLimit;
    const float past = std::max(below, above);
    if (past > kLimitSlack3D) ++outside;
    if (past > round.largestOvershoot) {
      round.largestOvershoot = past;
      round.overshootAt = std::string(jointKind(*joint)) + (below > above ? " seated" : " standing") +
                          (joint->Press ? ", pressed" : ", released");
    }
  }
  round.jointsOutOfLimits = std::max(round.jointsOutOfLimits, outside);
}

void watchBalance(const std::vector<PlayerStability*>& balances, Round& round) {
  for (const PlayerStability* b : balances) {
    round.largestIntegral = std::max(round.largestIntegral, std::abs(b->sum));
    round.largestTorque = std::max(round.largestTorque, std::abs(b->force));
    round.balanceCapped = round.balanceCapped || std::abs(b->force) >= PlayerStability::kMaxForce;
  }
}

// The person's own draws, apart from the game's.
std::uint64_t personSeed(std::uint64_t seed) { return (seed * 2 + 1) ^ 0x5eedf00dULL; }

Round playRound(const Policy& policy, std::uint64_t seed) {
  freshRound();
  eng::Engine engine(seed);
  engine.loadSceneNow("GameScene");
  std::vector<eng::Rigidbody3D*> bodies;
  std::vector<MotorContol*> joints;
  std::vector<PlayerStability*> balances;
  for (eng::GameObject* root : engine.roots()) {
    for (eng::Rigidbody3D* b : root->getInChildren<eng::Rigidbody3D>()) bodies.push_back(b);
    for (MotorContol* j : root->getInChildren<MotorContol>()) joints.push_back(j);
    for (PlayerStability* s : root->getInChildren<PlayerStability>()) balances.push_back(s);
  }

  // The match starts as the scene loads: the person takes a moment to see it, then plays.
  Person person(policy, personSeed(seed));
  eng::Random reaction(seed ^ 0x7a9ULL);
  const double startsAt = reaction.floatBetween(static_cast<float>(kPersonTiming.reactionMin),
                                                static_cast<float>(kPersonTiming.reactionMax));
  Round round;
  bool held = false, anyInput = false;
  for (long frame = 0;; ++frame) {
    const double now = static_cast<double>(frame) * kFrame;
    const bool hold = now >= startsAt && person.wantsDown(now - startsAt);
    if (hold != held) hold ? engine.input().keyDown(kPersonKey) : engine.input().keyUp(kPersonKey);
    held = hold;
    engine.frame(kFrame);
    for (const MotorContol* j : joints) anyInput = anyInput || j->Press;

    const int points = PlayerControl::BlueScore + PlayerControl::orangeScore;
    if (points > 0 && !anyInput) round.pointsBeforeInput += points;
    watchJoints(joints, round);
    watchBalance(balances, round);
    if (const int unsound = unsoundBodies(bodies)) {
      round.nanBodies = unsound;
      ++round.failures;
      return round;
    }
    const double played = engine.time().gameTime();
    if (points > 0) {
      round.winner = PlayerControl::BlueScore > 0 ? 1 : -1;
      round.seconds = played;
      return round;
    }
    if (played >= kRoundLimit3D) return round;
  }
}

void add(Figures3D& f, const Figures3D& r) {
  f.rounds += r.rounds;
  f.decided += r.decided;
  f.personWins += r.personWins;
  f.computerWins += r.computerWins;
  f.pointsBeforeInput += r.pointsBeforeInput;
  f.nanBodies += r.nanBodies;
  f.failures += r.failures;
  f.jointsOutOfLimits = std::max(f.jointsOutOfLimits, r.jointsOutOfLimits);
  f.seconds.insert(f.seconds.end(), r.seconds.begin(), r.seconds.end());
  f.largestIntegral = std::max(f.largestIntegral, r.largestIntegral);
  f.largestTorque = std::max(f.largestTorque, r.largestTorque);
  f.balanceCappedRounds += r.balanceCappedRounds;
  if (r.largestOvershoot > f.largestOvershoot) {
    f.largestOvershoot = r.largestOvershoot;
    f.overshootAt = r.overshootAt;
  }
}

double rounded(double v) { return std::round(v * 10.0) / 10.0; }

void printRow(std::ostream& out, const Figures3D& f) {
  char line[240];
  const double lo = f.seconds.empty() ? 0.0 : *std::min_element(f.seconds.begin(), f.seconds.end());
  const double hi = f.seconds.empty() ? 0.0 : *std::max_element(f.seconds.begin(), f.seconds.end());
  std::snprintf(line, sizeof line, "%-11s %6d %7.1f%% %6.1f %6.1f %6.1f %7.1f%% %7.1f%% %5d %4d %6d %8d %9.0f %7.3f %5.1f\n",
                f.policy.c_str(), f.rounds, f.share(f.decided), f.medianSeconds, lo, hi, f.share(f.personWins),
                f.share(f.computerWins), f.pointsBeforeInput, f.nanBodies, f.jointsOutOfLimits, f.failures,
                f.largestIntegral, f.largestTorque, f.largestOvershoot);
  out << line;
}

}  // namespace

std::vector<Policy> playability3DPolicies() {
  std::vector<Policy> policies{{Policy::Kind::Idle}};
  for (double period : {0.5, 0.7, 0.9}) policies.push_back({Policy::Kind::Rhythm, period});
  return policies;
}

// One round as a row of its own, so rounds pool the way rows do.
Figures3D figuresOf(const Round& r) {
  Figures3D one;
  one.rounds = 1;
  one.pointsBeforeInput = r.pointsBeforeInput;
  one.nanBodies = r.nanBodies;
  one.failures = r.failures;
  one.jointsOutOfLimits = r.jointsOutOfLimits;
  one.largestIntegral = r.largestIntegral;
  one.largestTorque = r.largestTorque;
  one.balanceCappedRounds = r.balanceCapped ? 1 : 0;
  one.largestOvershoot = r.largestOvershoot;
  one.overshootAt = r.overshootAt;
  if (r.winner) {
    one.decided = 1;
    one.seconds.push_back(r.seconds);
    (*r.winner > 0 ? one.personWins : one.computerWins) = 1;
  }
  return one;
}

// A round as it comes back from its worker process; every field of Round goes both ways.
std::string roundBytes(const Round& r) {
  nlohmann::json j{{"seconds", r.seconds},
                   {"pointsBeforeInput", r.pointsBeforeInput},
                   {"nanBodies", r.nanBodies},
                   {"jointsOutOfLimits", r.jointsOutOfLimits},
                   {"failures", r.failures},
                   {"largestIntegral", r.largestIntegral},
                   {"largestTorque", r.largestTorque},
                   {"largestOvershoot", r.largestOvershoot},
                   {"overshootAt", r.overshootAt},
                   {"balanceCapped", r.balanceCapped}};
  if (r.winner) j["winner"] = *r.winner;
  return j.dump();
}

Round roundFrom(const std::string& bytes) {
  const nlohmann::json j = nlohmann::json::parse(bytes);
  Round r;
  if (j.contains("winner")) r.winner = j["winner"].get<int>();
  j.at("seconds").get_to(r.seconds);
  j.at("pointsBeforeInput").get_to(r.pointsBeforeInput);
  j.at("nanBodies").get_to(r.nanBodies);
  j.at("jointsOutOfLimits").get_to(r.jointsOutOfLimits);
  j.at("failures").get_to(r.failures);
  j.at("largestIntegral").get_to(r.largestIntegral);
  j.at("largestTorque").get_to(r.largestTorque);
  j.at("largestOvershoot").get_to(r.largestOvershoot);
  j.at("overshootAt").get_to(r.overshootAt);
  j.at("balanceCapped").get_to(r.balanceCapped);
  return r;
}

Figures3D play3D(const Policy& person, int rounds, std::uint64_t firstSeed) {
  Figures3D f;
  f.policy = person.name();
  const auto play = [&](int i) { return roundBytes(playRound(person, firstSeed + static_cast<std::uint64_t>(i))); };
  for (const std::string& bytes : runInWorkers(rounds, play)) add(f, figuresOf(roundFrom(bytes)));
  f.medianSeconds = median(f.seconds);
  return f;
}

Figures3D pooled3D(const std::vector<Figures3D>& rows) {
  Figures3D all;
  all.policy = "rhythms";
  for (const Figures3D& r : rows)
    if (r.policy != Policy{}.name()) add(all, r);
  all.medianSeconds = median(all.seconds);
  return all;
}

int runPlayability3D(int rounds, std::uint64_t firstSeed, std::ostream& out) {
  std::vector<Figures3D> rows;
  for (const Policy& p : playability3DPolicies()) rows.push_back(play3D(p, rounds, firstSeed));
  const Figures3D rhythm = pooled3D(rows);
  const Figures3D& idle = rows.front();
  Figures3D everything;
  for (const Figures3D& r : rows) add(everything, r);

  out << "3D one-player rounds from seed " << firstSeed << ", the person on blue, the computer on orange; "
      << "times in seconds of game time, limit " << kRoundLimit3D << " s\n";
  out << "person: starts " << kPersonTiming.reactionMin << "-" << kPersonTiming.reactionMax
      << " s after the round loads, first press " << kPersonTiming.firstPressMin << "-" << kPersonTiming.firstPressMax
      << " s later, rhythm period ±" << kPersonTiming.periodJitter * 100 << "%, hold half the period ±"
      << kPersonTiming.holdJitter * 100 << "%\n";
  out << "person      rounds  decided median    min    max  person%    cpu% early  nan joints failures  integral  torque  past\n";
  for (const Figures3D& r : rows) printRow(out, r);
  printRow(out, rhythm);
  for (const Figures3D& r : rows)
    if (r.largestOvershoot > 0.0f)
      out << r.policy << ": farthest past a stop " << rounded(r.largestOvershoot) << " degrees, " << r.overshootAt << "\n";
  out << "rounds whose balance output reached its cap of " << PlayerStability::kMaxForce
      << " N m s: " << everything.balanceCappedRounds << "\n";

  const nlohmann::ordered_json summary{
      {"seed", firstSeed},
      {"rhythm_rounds", rhythm.rounds},
      {"rhythm_decided_pct", rounded(rhythm.share(rhythm.decided))},
      {"rhythm_median_s", rounded(rhythm.medianSeconds)},
      {"rhythm_person_pct", rounded(rhythm.share(rhythm.personWins))},
      {"idle_cpu_pct", rounded(idle.share(idle.computerWins))},
      {"points_before_input", everything.pointsBeforeInput},
      {"nan_bodies", everything.nanBodies},
      {"largest_integral", rounded(everything.largestIntegral)},
      {"largest_torque", std::round(everything.largestTorque * 1000.0f) / 1000.0},
      {"balance_torque_cap", PlayerStability::kMaxForce},
      {"balance_capped_rounds", everything.balanceCappedRounds},
      {"joints_out_of_limits", everything.jointsOutOfLimits},
      {"largest_overshoot_deg", rounded(everything.largestOvershoot)},
      {"overshoot_at", everything.overshootAt},
      {"failures", everything.failures}};
  out << summary.dump() << '\n';
  return kExitOk;
}

}  // namespace app
