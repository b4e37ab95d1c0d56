#pragma once
// Plays seeded rounds headless with person-like players and reports how the match plays: a
// readable table, then one line of JSON. One player: each orange policy against the computer.
// Two players: every policy on each side against every other policy.
#include "app/person.h"

#include <cstdint>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace app {

struct Pairing {
  std::string blue, orange;  // the blue side's "computer" in a one-player match
  int rounds = 0, decided = 0, blueWins = 0, orangeWins = 0, failures = 0;
  std::vector<double> seconds;  // of each decided round, game time from the banner
  double medianSeconds = 0.0;

  double share(int n) const { return rounds ? 100.0 * n / rounds : 0.0; }
};

double median(std::vector<double> values);
// Every round of the pairings in which at least one side presses.
Pairing pooled(const std::vector<Pairing>& pairings);

constexpr double kRoundLimit = 40.0;              // seconds of game time after the banner
constexpr std::uint64_t kPlayabilitySeed = 1000;  // the first seed when --seed is not given

std::vector<Policy> onePlayerPolicies();
std::vector<Policy> twoPlayerPolicies();

// A row of a table; blue empty in a one-player match, where the computer plays it.
struct Matchup {
  std::optional<Policy> blue;
  Policy orange;
  int rounds = 0;
};

// Every round of every matchup on the workers at once, a pairing per matchup. Two-player: each
// seed is played twice, the two people's timing draws swapped between the sides, so a policy
// against itself differs between the sides only by what the sides themselves do.
std::vector<Pairing> playMatchups(const std::vector<Matchup>& matchups, std::uint64_t seedBase);

// Every sound read once, so rounds in workers forked from here do not each read them again.
void readSoundsOnce();

// scene: "OnePlayer" or "TwoPlayer".
int runPlayability(const std::string& scene, int rounds, std::uint64_t seedBase, std::ostream& out);

}  // namespace app
