#include "app/playability3d.h"

#include "app/command_line.h"
#include "services/home_offer.h"
#include "engine/engine.h"
#include "engine/input.h"
#include "engine/physics3d.h"
#include "match3d/motor_contol.h"
#include "match3d/player_control.h"

#include <SDL_keycode.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <optional>
#include <random>
#include <string>
#include <vector>

namespace app {

namespace {

constexpr double kFrame = 1.0 / 60.0;
constexpr double kRoundLimit = 60.0;  // seconds of game time
constexpr float kFastestSound = 60.0f;  // metres per second: beyond it a body has blown up
constexpr float kFarthestSound = 30.0f;
constexpr float kLimitSlack = 5.0f;  // degrees a motor may overshoot its stop before it counts
constexpr SDL_Keycode kPersonKey = SDLK_l;

enum class Policy { Rhythm, Idle };

// A person tapping a rhythm: a reaction before the first press, then holds and pauses of a
// preferred length, each a little off.
class Person {
 public:
  Person(Policy policy, std::uint64_t seed) : policy_(policy), random_(seed * 7919u + 17u) {
    next_ = uniform(0.4, 1.1);
  }

  // Whether the key is to be held at this real time.
  bool holds(double now) {
    if (policy_ == Policy::Idle) return false;
    while (now >= next_) {
      holding_ = !holding_;
      next_ += holding_ ? uniform(0.28, 0.5) : uniform(0.25, 0.55);
    }
    return holding_;
  }

 private:
  double uniform(double lo, double hi) { return std::uniform_real_distribution<double>(lo, hi)(random_); }

  Policy policy_;
  std::mt19937_64 random_;
  double next_ = 0.0;
  bool holding_ = false;
};

struct Round {
  std::optional<int> winner;  // 1 blue (the person), -1 orange (the computer)
  double seconds = 0.0;
  int pointsBeforeInput = 0;
  int nanBodies = 0;
  int jointsOutOfLimits = 0;
  int failures = 0;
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

int jointsOutside(const std::vector<MotorContol*>& joints) {
  int outside = 0;
  for (const MotorContol* joint : joints) {
    if (!joint->hingJoint) continue;
    const float a = joint->hingJoint->angle();
    if (a < joint->minLimit - kLimitSlack || a > joint->maxLimit + kLimitSlack) ++outside;
  }
  return outside;
}

Round playRound(Policy policy, std::uint64_t seed) {
  freshRound();
  eng::Engine engine(seed);
  engine.loadSceneNow("GameScene");
  std::vector<eng::Rigidbody3D*> bodies;
  std::vector<MotorContol*> joints;
  for (eng::GameObject* root : engine.roots()) {
    for (eng::Rigidbody3D* b : root->getInChildren<eng::Rigidbody3D>()) bodies.push_back(b);
    for (MotorContol* j : root->getInChildren<MotorContol>()) joints.push_back(j);
  }

  Person person(policy, seed);
  Round round;
  bool held = false, anyInput = false;
  for (long frame = 0;; ++frame) {
    const double now = static_cast<double>(frame) * kFrame;
    const bool hold = person.holds(now);
    if (hold != held) hold ? engine.input().keyDown(kPersonKey) : engine.input().keyUp(kPersonKey);
    held = hold;
    engine.frame(kFrame);
    for (const MotorContol* j : joints) anyInput = anyInput || j->Press;

    const int points = PlayerControl::BlueScore + PlayerControl::orangeScore;
    if (points > 0 && !anyInput) round.pointsBeforeInput += points;
    round.jointsOutOfLimits = std::max(round.jointsOutOfLimits, jointsOutside(joints));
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
    if (played >= kRoundLimit) return round;
  }
}

struct Figures {
  int rounds = 0, decided = 0, blueWins = 0, orangeWins = 0;
  int pointsBeforeInput = 0, nanBodies = 0, jointsOutOfLimits = 0, failures = 0;
  std::vector<double> times;

  double pct(int n) const { return rounds ? 100.0 * n / rounds : 0.0; }
  double median() const {
    if (times.empty()) return 0.0;
    std::vector<double> t = times;
    std::sort(t.begin(), t.end());
    const std::size_t mid = t.size() / 2;
    return t.size() % 2 ? t[mid] : (t[mid - 1] + t[mid]) / 2.0;
  }
};

Figures play(Policy policy, int rounds, std::uint64_t firstSeed) {
  Figures f;
  for (int i = 0; i < rounds; ++i) {
    const Round r = playRound(policy, firstSeed + static_cast<std::uint64_t>(i));
    ++f.rounds;
    f.pointsBeforeInput += r.pointsBeforeInput;
    f.nanBodies += r.nanBodies;
    f.jointsOutOfLimits = std::max(f.jointsOutOfLimits, r.jointsOutOfLimits);
    f.failures += r.failures;
    if (!r.winner) continue;
    ++f.decided;
    f.times.push_back(r.seconds);
    (*r.winner > 0 ? f.blueWins : f.orangeWins) += 1;
  }
  return f;
}

double rounded(double v) { return std::round(v * 10.0) / 10.0; }

void printRow(std::ostream& out, const char* name, const Figures& f) {
  char line[220];
  const double lo = f.times.empty() ? 0.0 : *std::min_element(f.times.begin(), f.times.end());
  const double hi = f.times.empty() ? 0.0 : *std::max_element(f.times.begin(), f.times.end());
  std::snprintf(line, sizeof line, "%-7s %6d %8.1f%% %7.1f %6.1f %6.1f %8.1f%% %8.1f%% %7d %6d %7d %8d\n", name,
                f.rounds, f.pct(f.decided), f.median(), lo, hi, f.pct(f.blueWins), f.pct(f.orangeWins),
                f.pointsBeforeInput, f.nanBodies, f.jointsOutOfLimits, f.failures);
  out << line;
}

}  // namespace

int runPlayability3D(int rounds, std::uint64_t firstSeed, std::ostream& out) {
  const Figures rhythm = play(Policy::Rhythm, rounds, firstSeed);
  const Figures idle = play(Policy::Idle, rounds, firstSeed);
  out << "3D one-player rounds from seed " << firstSeed << ", the person on blue, the computer on orange; "
      << "times in seconds of game time, limit " << kRoundLimit << " s\n";
  out << "policy  rounds  decided  median    min    max   person%      cpu%  early    nan  joints  failures\n";
  printRow(out, "rhythm", rhythm);
  printRow(out, "idle", idle);
  const nlohmann::ordered_json summary{
      {"rhythm_decided_pct", rounded(rhythm.pct(rhythm.decided))},
      {"rhythm_median_s", rounded(rhythm.median())},
      {"rhythm_person_pct", rounded(rhythm.pct(rhythm.blueWins))},
      {"idle_cpu_pct", rounded(idle.pct(idle.orangeWins))},
      {"points_before_input", rhythm.pointsBeforeInput + idle.pointsBeforeInput},
      {"nan_bodies", rhythm.nanBodies + idle.nanBodies},
      {"joints_out_of_limits", std::max(rhythm.jointsOutOfLimits, idle.jointsOutOfLimits)},
      {"failures", rhythm.failures + idle.failures}};
  out << summary.dump() << '\n';
  return kExitOk;
}

}  // namespace app
