#pragma once
// Plays seeded rounds headless with person-like players and reports how the match plays: a
// readable table, then one line of JSON. One player: each orange policy against the computer.
// Two players: every policy on each side against every other policy.
#include "app/person.h"

#include <cstdint>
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

// Each seed is played twice, the two people's timing draws swapped between the sides, so a
// policy against itself differs between the sides only by what the sides themselves do.
Pairing playOnePlayer(const Policy& orange, int rounds, std::uint64_t seedBase);
Pairing playTwoPlayer(const Policy& blue, const Policy& orange, int rounds, std::uint64_t seedBase);

// scene: "OnePlayer" or "TwoPlayer".
int runPlayability(const std::string& scene, int rounds, std::uint64_t seedBase, std::ostream& out);

}  // namespace app
