#pragma once
// Plays seeded rounds of the 3D match headless, the real computer on the left against a
// person-like policy on the right (or two policies, one a side), and reports how it plays.
#include "app/person.h"

#include <cstdint>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace app {

constexpr double kRoundLimit3D = 60.0;    // seconds of game time
constexpr float kLimitSlack3D = 5.0f;     // degrees a joint may be past its stop before it counts
constexpr float kToppledDegrees = 60.0f;  // the loser's body this far from upright has folded over
// Metres a leg may press into the table before it counts as inside: Bullet resolves a resting
// contact of boxes within its collision margin (0.04 m), so a thigh held up against the
// table's underside sits some 2 cm in. A leg through the 10 cm top passes deeper than this.
constexpr float kTableSlack3D = 0.04f;

struct Figures3D {
  std::string policy;
  int rounds = 0, decided = 0, personWins = 0, computerWins = 0;
  int pointsBeforeInput = 0, nanBodies = 0, failures = 0;
  int loserToppled = 0;         // decided rounds whose loser was past kToppledDegrees at the point
  int legsThroughTable = 0;     // rounds in which a leg box came inside the table
  int jointsOutOfLimits = 0;    // the most joints past a stop by more than the slack at once
  std::vector<double> seconds;  // of each decided round
  double medianSeconds = 0.0;
  // Of the balance controllers: the largest running sum (degree steps) and output (N m s).
  float largestIntegral = 0.0f, largestTorque = 0.0f;
  int balanceCappedRounds = 0;  // rounds in which a controller's output reached its cap
  // The farthest any joint went past a stop, and where: "hip seated", "knee standing", ...
  float largestOvershoot = 0.0f;
  std::string overshootAt;

  double share(int n) const { return rounds ? 100.0 * n / rounds : 0.0; }
  double shareOfDecided(int n) const { return decided ? 100.0 * n / decided : 0.0; }
};

// Idle, then rhythms at the periods a person keeps.
std::vector<Policy> playability3DPolicies();

// A row of a table: `right` on the right character's key against the computer, or with `left`
// set, two players and no computer, `left` on the left one's key. In a two-player row's figures
// personWins counts the right side's rounds and computerWins the left side's.
struct Row3D {
  Policy right;
  std::optional<Policy> left;
  int rounds = 0;
};
// Every round of every row on the workers at once, the figures per row.
std::vector<Figures3D> play3DRows(const std::vector<Row3D>& rows, std::uint64_t firstSeed);
// Every round of the rows whose person presses.
Figures3D pooled3D(const std::vector<Figures3D>& rows);

int runPlayability3D(int rounds, std::uint64_t firstSeed, std::ostream& out);
// Every policy on the right against every policy on the left (so each pair from both sides).
int runPlayability3DTwoPlayers(int rounds, std::uint64_t firstSeed, std::ostream& out);

}  // namespace app
