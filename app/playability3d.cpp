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
#include "services/home_script_state.h"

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
constexpr SDL_Keycode kPersonKey = SDLK_l;  // the right character's
constexpr SDL_Keycode kSecondKey = SDLK_a;  // the left character's, in a two-player match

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
  bool loserToppled = false, legsThroughTable = false;
};

// Every field but the winner, which goes across only when there is one.
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE(Round, seconds, pointsBeforeInput, nanBodies, jointsOutOfLimits, failures,
                                   largestIntegral, largestTorque, largestOvershoot, overshootAt, balanceCapped,
                                   loserToppled, legsThroughTable)

// The bodies a round watches for folding over and for legs inside the table.
struct Watched {
  eng::Rigidbody3D* personBody = nullptr;    // "BlueBody", the right character
  eng::Rigidbody3D* computerBody = nullptr;  // "OrangeBody", the left one
  const eng::GameObject* table = nullptr;
  glm::vec3 tableHalf{0.0f};
  std::vector<const eng::BoxCollider3D*> legBoxes;
};

Watched watched(eng::Engine& engine, const std::vector<MotorContol*>& joints) {
  Watched w;
  auto bodyOf = [&](const char* name) {
    const eng::GameObject* o = engine.find(name);
    return o ? o->get<eng::Rigidbody3D>() : nullptr;
  };
  w.personBody = bodyOf("BlueBody");
  w.computerBody = bodyOf("OrangeBody");
  w.table = engine.find("Table");
  if (const auto* box = w.table ? w.table->get<eng::BoxCollider3D>() : nullptr) w.tableHalf = box->size() / 2.0f;
  for (const MotorContol* j : joints)
    for (const eng::BoxCollider3D* box : j->gameObject().getInChildren<eng::BoxCollider3D>()) w.legBoxes.push_back(box);
  return w;
}

float degreesFromUpright(const eng::Rigidbody3D& body) {
  const glm::vec3 up = body.rotation() * glm::vec3{0.0f, 1.0f, 0.0f};
  return glm::degrees(std::acos(std::clamp(up.y, -1.0f, 1.0f)));
}

// A corner or the middle of a leg box deeper than the slack inside the table's box.
bool legInsideTable(const Watched& w) {
  if (!w.table) return false;
  const glm::vec3 tableAt = w.table->position3D();
  const glm::quat toTable = glm::inverse(w.table->rotation3D());
  const glm::vec3 inner = w.tableHalf - glm::vec3(kTableSlack3D);
  for (const eng::BoxCollider3D* box : w.legBoxes) {
    const eng::GameObject& part = box->gameObject();
    // Each walks the part's parents: once per box, not once per corner.
    const glm::vec3 partAt = part.position3D();
    const glm::quat partTurn = part.rotation3D();
    const glm::vec3 half = box->size() / 2.0f;
    for (int corner = 0; corner < 9; ++corner) {
      const glm::vec3 local = corner == 8
                                  ? glm::vec3(0.0f)
                                  : half * glm::vec3(corner & 1 ? 1 : -1, corner & 2 ? 1 : -1, corner & 4 ? 1 : -1);
      const glm::vec3 p = toTable * (partAt + partTurn * local - tableAt);
      if (std::abs(p.x) < inner.x && std::abs(p.y) < inner.y && std::abs(p.z) < inner.z) return true;
    }
  }
  return false;
}

// A fresh round, as the match's restart leaves it: one player, or two without the computer.
void freshRound(bool twoPlayers) {
  PlayerControl::contineGameCycle = PlayerControl::anotherChanceBool = false;
  PlayerControl::restartGame = true;
  PlayerControl::onePlayerPlaying = !twoPlayers;
  PlayerControl::twoPlayerPlaying = twoPlayers;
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

// The person's own draws, apart from the game's; a second person has draws of its own.
std::uint64_t personSeed(std::uint64_t seed, int seat = 0) { return (seed * 2 + 1 + 7919ULL * seat) ^ 0x5eedf00dULL; }

// A person at a key: its own timing, and its own moment to see the round before it plays.
struct Seat {
  Seat(const Policy& policy, std::uint64_t seed, int seat, SDL_Keycode key)
      : person(policy, personSeed(seed, seat)), key(key) {
    eng::Random reaction(seed ^ (0x7a9ULL + 0x1000ULL * static_cast<std::uint64_t>(seat)));
    startsAt = reaction.floatBetween(static_cast<float>(kPersonTiming.reactionMin),
                                     static_cast<float>(kPersonTiming.reactionMax));
  }
  void play(eng::Engine& engine, double now) {
    const bool hold = now >= startsAt && person.wantsDown(now - startsAt);
    if (hold != held) hold ? engine.input().keyDown(key) : engine.input().keyUp(key);
    held = hold;
  }
  Person person;
  SDL_Keycode key;
  double startsAt = 0.0;
  bool held = false;
};

// `left` set: a two-player round, that policy on the left key instead of the computer.
Round playRound(const Policy& policy, std::uint64_t seed, const Policy* left = nullptr) {
  freshRound(left != nullptr);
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
  const Watched watch = watched(engine, joints);

  // The match starts as the scene loads: a person takes a moment to see it, then plays.
  std::vector<Seat> seats{Seat(policy, seed, 0, kPersonKey)};
  if (left) seats.emplace_back(*left, seed, 1, kSecondKey);
  Round round;
  bool anyInput = false;
  for (long frame = 0;; ++frame) {
    const double now = static_cast<double>(frame) * kFrame;
    for (Seat& seat : seats) seat.play(engine, now);
    engine.frame(kFrame);
    for (const MotorContol* j : joints) anyInput = anyInput || j->Press;

    const int points = PlayerControl::BlueScore + PlayerControl::orangeScore;
    if (points > 0 && !anyInput) round.pointsBeforeInput += points;
    watchJoints(joints, round);
    watchBalance(balances, round);
    round.legsThroughTable = round.legsThroughTable || legInsideTable(watch);
    if (const int unsound = unsoundBodies(bodies)) {
      round.nanBodies = unsound;
      ++round.failures;
      return round;
    }
    const double played = engine.time().gameTime();
    if (points > 0) {
      round.winner = PlayerControl::BlueScore > 0 ? 1 : -1;
      round.seconds = played;
      const eng::Rigidbody3D* loser = *round.winner > 0 ? watch.computerBody : watch.personBody;
      round.loserToppled = loser && degreesFromUpright(*loser) > kToppledDegrees;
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
  f.loserToppled += r.loserToppled;
  f.legsThroughTable += r.legsThroughTable;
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
  char line[300];
  const double lo = f.seconds.empty() ? 0.0 : *std::min_element(f.seconds.begin(), f.seconds.end());
  const double hi = f.seconds.empty() ? 0.0 : *std::max_element(f.seconds.begin(), f.seconds.end());
  std::snprintf(
      line, sizeof line,
      "%-11s %6d %7.1f%% %6.1f %6.1f %6.1f %7.1f%% %7.1f%% %5d %4d %6d %8d %9.0f %7.3f %5.1f %8.1f%% %6.1f%%\n",
      f.policy.c_str(), f.rounds, f.share(f.decided), f.medianSeconds, lo, hi, f.share(f.personWins),
      f.share(f.computerWins), f.pointsBeforeInput, f.nanBodies, f.jointsOutOfLimits, f.failures, f.largestIntegral,
      f.largestTorque, f.largestOvershoot, f.shareOfDecided(f.loserToppled), f.share(f.legsThroughTable));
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
  one.loserToppled = r.loserToppled ? 1 : 0;
  one.legsThroughTable = r.legsThroughTable ? 1 : 0;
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
  nlohmann::json j = r;
  if (r.winner) j["winner"] = *r.winner;
  return j.dump();
}

Round roundFrom(const std::string& bytes) {
  const nlohmann::json j = nlohmann::json::parse(bytes);
  Round r = j.get<Round>();
  if (j.contains("winner")) r.winner = j["winner"].get<int>();
  return r;
}

std::vector<Figures3D> play3DRows(const std::vector<Row3D>& rows, std::uint64_t firstSeed) {
  readSoundsOnce();
  std::vector<int> rounds;
  for (const Row3D& row : rows) rounds.push_back(row.rounds);
  const std::vector<std::vector<std::string>> played = runRowsInWorkers<std::string>(rounds, [&](int row, int i) {
    const Row3D& r = rows[static_cast<std::size_t>(row)];
    return roundBytes(playRound(r.right, firstSeed + static_cast<std::uint64_t>(i), r.left ? &*r.left : nullptr));
  });
  std::vector<Figures3D> figures;
  for (std::size_t row = 0; row < rows.size(); ++row) {
    Figures3D f;
    f.policy = rows[row].left ? rows[row].right.name() + " v " + rows[row].left->name() : rows[row].right.name();
    for (const std::string& bytes : played[row]) add(f, figuresOf(roundFrom(bytes)));
    f.medianSeconds = median(f.seconds);
    figures.push_back(std::move(f));
  }
  return figures;
}

Figures3D pooled3D(const std::vector<Figures3D>& rows) {
  Figures3D all;
  all.policy = "rhythms";
  for (const Figures3D& r : rows)
    if (r.policy != Policy{}.name()) add(all, r);
  all.medianSeconds = median(all.seconds);
  return all;
}

int runPlayability3DTwoPlayers(int rounds, std::uint64_t firstSeed, std::ostream& out) {
  out << "3D two-player rounds from seed " << firstSeed << ", every policy on the right (player 1, key L) "
      << "against every policy on the left (player 2, key A); right% and left% of all rounds\n";
  out << "right v left              rounds  decided median  right%   left%  toppled  legs-in\n";
  std::vector<Row3D> table;
  for (const Policy& right : playability3DPolicies())
    for (const Policy& left : playability3DPolicies()) table.push_back({right, left, rounds});
  const std::vector<Figures3D> rows = play3DRows(table, firstSeed);
  Figures3D everything;
  nlohmann::ordered_json pairs = nlohmann::ordered_json::array();
  for (std::size_t i = 0; i < table.size(); ++i) {
    const Figures3D& f = rows[i];
    char line[200];
    std::snprintf(line, sizeof line, "%-25s %6d %7.1f%% %6.1f %6.1f%% %6.1f%% %7.1f%% %7.1f%%\n", f.policy.c_str(),
                  f.rounds, f.share(f.decided), f.medianSeconds, f.share(f.personWins), f.share(f.computerWins),
                  f.shareOfDecided(f.loserToppled), f.share(f.legsThroughTable));
    out << line;
    pairs.push_back({{"right", table[i].right.name()},
                     {"left", table[i].left->name()},
                     {"right_pct", rounded(f.share(f.personWins))},
                     {"left_pct", rounded(f.share(f.computerWins))},
                     {"decided_pct", rounded(f.share(f.decided))},
                     {"loser_toppled_pct", rounded(f.shareOfDecided(f.loserToppled))},
                     {"legs_through_table_pct", rounded(f.share(f.legsThroughTable))}});
    add(everything, f);
  }
  const nlohmann::ordered_json summary{
      {"seed", firstSeed},
      {"players", 2},
      {"pairs", pairs},
      {"points_before_input", everything.pointsBeforeInput},
      {"nan_bodies", everything.nanBodies},
      {"loser_toppled_pct", rounded(everything.shareOfDecided(everything.loserToppled))},
      {"legs_through_table_pct", rounded(everything.share(everything.legsThroughTable))},
      {"failures", everything.failures}};
  out << summary.dump() << '\n';
  return kExitOk;
}

int runPlayability3D(int rounds, std::uint64_t firstSeed, std::ostream& out) {
  std::vector<Row3D> table;
  for (const Policy& p : playability3DPolicies()) table.push_back({p, std::nullopt, rounds});
  const std::vector<Figures3D> rows = play3DRows(table, firstSeed);
  const Figures3D rhythm = pooled3D(rows);
  const Figures3D& idle = rows.front();
  Figures3D everything;
  for (const Figures3D& r : rows) add(everything, r);

  out << "3D one-player rounds from seed " << firstSeed
      << ", the person on the right (orange), the computer on the left (blue); "
      << "times in seconds of game time, limit " << kRoundLimit3D << " s\n";
  out << "person: starts " << kPersonTiming.reactionMin << "-" << kPersonTiming.reactionMax
      << " s after the round loads, first press " << kPersonTiming.firstPressMin << "-" << kPersonTiming.firstPressMax
      << " s later, rhythm period ±" << kPersonTiming.periodJitter * 100 << "%, hold half the period ±"
      << kPersonTiming.holdJitter * 100 << "%\n";
  out << "person      rounds  decided median    min    max  person%    cpu% early  nan joints failures  integral  "
         "torque  past  toppled  legs-in\n";
  for (const Figures3D& r : rows) printRow(out, r);
  printRow(out, rhythm);
  for (const Figures3D& r : rows)
    if (r.largestOvershoot > 0.0f)
      out << r.policy << ": farthest past a stop " << rounded(r.largestOvershoot) << " degrees, " << r.overshootAt
          << "\n";
  out << "rounds whose balance output reached its cap of " << PlayerStability::kMaxForce
      << " N m s: " << everything.balanceCappedRounds << "\n";

  // Per row: the same two figures the table prints, so a row's toppling is read without parsing it.
  nlohmann::ordered_json rowFigures = nlohmann::ordered_json::object();
  for (const Figures3D& r : rows)
    rowFigures[r.policy] = {{"person_pct", rounded(r.share(r.personWins))},
                            {"decided_pct", rounded(r.share(r.decided))},
                            {"median_s", rounded(r.medianSeconds)},
                            {"loser_toppled_pct", rounded(r.shareOfDecided(r.loserToppled))},
                            {"legs_through_table_pct", rounded(r.share(r.legsThroughTable))}};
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
      {"loser_toppled_pct", rounded(everything.shareOfDecided(everything.loserToppled))},
      {"legs_through_table_pct", rounded(everything.share(everything.legsThroughTable))},
      {"rows", rowFigures},
      {"failures", everything.failures}};
  out << summary.dump() << '\n';
  return kExitOk;
}

}  // namespace app
