// The playability report plays real rounds through the scene's own input with scripted people,
// and the match it measures must be fair and winnable.
#include "app/playability.h"
#include "app/app.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <map>
#include <sstream>
#include <string>

namespace {

nlohmann::json lastLine(std::string text) {
  text.pop_back();  // the last newline
  return nlohmann::json::parse(text.substr(text.rfind('\n') + 1));
}

TEST(Playability, ReportsEachPairingAndThePeoplesTimingAsItsLastLine) {
  for (const char* scene : {"OnePlayer", "TwoPlayer"}) {
    std::ostringstream out, err;
    ASSERT_EQ(app::run({"--playability", "1", "--scene", scene, "--seed", "7"}, out, err), 0) << err.str();
    const nlohmann::json figures = lastLine(out.str());
    EXPECT_EQ(figures["scene"], scene);
    EXPECT_EQ(figures["seed"], 7);
    EXPECT_EQ(figures["people"]["first_press_s"], nlohmann::json::array({0.2, 0.8}));
    EXPECT_EQ(figures["failures"], 0);
    const std::size_t policies =
        std::string(scene) == "OnePlayer" ? app::onePlayerPolicies().size() : app::twoPlayerPolicies().size();
    const std::size_t pairs = std::string(scene) == "OnePlayer" ? policies : policies * policies;
    ASSERT_EQ(figures["pairs"].size(), pairs) << scene;
    for (const auto& pair : figures["pairs"])
      for (const char* key : {"blue", "orange", "rounds", "decided_pct", "median_s", "blue_pct", "orange_pct"})
        EXPECT_TRUE(pair.contains(key)) << scene << " " << key;
    EXPECT_NE(out.str().find("rhythm 0.4"), std::string::npos);
    for (const char* key : {"pressing_rounds", "pressing_decided_pct", "pressing_median_s"})
      EXPECT_TRUE(figures.contains(key)) << scene << " " << key;
  }
}

TEST(Playability, NeedsAPositiveNumberOfRounds) {
  for (const char* bad : {"0", "-3", "many"}) {
    std::ostringstream out, err;
    EXPECT_EQ(app::run({"--playability", bad}, out, err), 2) << bad;
    EXPECT_NE(err.str().find("--playability needs a number of rounds"), std::string::npos) << bad;
  }
}

// A person-like rhythm beats the computer about as often as it loses, at every period a person
// keeps, and so does a person who answers what the character and the table do, late as people
// are; a person who never presses loses, and one who stands up for good neither wins for sure
// nor stands the round out.
TEST(Playability, OnePlayerARhythmWinsAboutHalfTheRoundsAndAnIdlePersonLoses) {
  // Enough rounds that a fair share stays within the bounds by more than the luck of the seeds.
  constexpr int kRhythmRounds = 100;
  constexpr int kOtherRounds = 40;
  const auto isRhythm = [](const app::Policy& person) {
    return person.kind == app::Policy::Kind::Rhythm || person.kind == app::Policy::Kind::Person;
  };
  const std::vector<app::Policy> policies = app::onePlayerPolicies();
  std::vector<app::Matchup> matchups;
  for (const app::Policy& person : policies)
    matchups.push_back({std::nullopt, person, isRhythm(person) ? kRhythmRounds : kOtherRounds});
  const std::vector<app::Pairing> pairings = app::playMatchups(matchups, app::kPlayabilitySeed);
  for (std::size_t i = 0; i < policies.size(); ++i) {
    const app::Policy& person = policies[i];
    const bool rhythm = isRhythm(person);
    const app::Pairing& p = pairings[i];
    EXPECT_EQ(p.failures, 0) << p.orange;
    if (!person.presses()) {
      EXPECT_GE(p.share(p.blueWins), 90.0) << "idle";
    } else if (person.kind == app::Policy::Kind::Hold) {
      EXPECT_GE(p.share(p.decided), 90.0) << "hold";
      EXPECT_LE(p.share(p.orangeWins), 65.0) << "hold";
    } else if (rhythm) {
      EXPECT_GE(p.share(p.orangeWins), 35.0) << p.orange;
      EXPECT_LE(p.share(p.orangeWins), 65.0) << p.orange;
      EXPECT_GE(p.share(p.decided), 95.0) << p.orange;
      EXPECT_GE(p.medianSeconds, 5.0) << p.orange;
      EXPECT_LE(p.medianSeconds, 20.0) << p.orange;
    }
  }
}

// The two sides are mirror images: the same policy on both wins half the rounds; pressing beats
// an idle opponent from either side and never does worse than staying idle; rounds are decided,
// in a few seconds. A side that holds its button for good is decided against a side that
// presses; two who both stand may still stand a round out now and then.
TEST(Playability, TwoPlayerTheSidesAreMirrorImages) {
  constexpr int kRounds = 40;
  const std::vector<app::Policy> policies = app::twoPlayerPolicies();
  std::vector<app::Matchup> matchups;
  for (const app::Policy& blue : policies)
    for (const app::Policy& orange : policies) matchups.push_back({blue, orange, kRounds});
  const std::vector<app::Pairing> all = app::playMatchups(matchups, app::kPlayabilitySeed);
  std::map<std::pair<std::string, std::string>, app::Pairing> table;
  for (const app::Pairing& p : all) table[{p.blue, p.orange}] = p;
  const std::string idle = app::Policy{}.name();
  const std::string hold = app::Policy{app::Policy::Kind::Hold}.name();

  for (const app::Policy& p : policies) {
    if (!p.presses()) continue;
    const app::Pairing& self = table[{p.name(), p.name()}];
    if (p.name() != hold) {
      EXPECT_NEAR(self.share(self.blueWins), 50.0, 10.0) << p.name();
      EXPECT_NEAR(self.share(self.orangeWins), 50.0, 10.0) << p.name();
    }
    const app::Pairing& blueVsIdle = table[{p.name(), idle}];
    const app::Pairing& orangeVsIdle = table[{idle, p.name()}];
    EXPECT_GE(blueVsIdle.share(blueVsIdle.blueWins), 95.0) << p.name();
    EXPECT_GE(orangeVsIdle.share(orangeVsIdle.orangeWins), 95.0) << p.name();
    for (const app::Policy& other : policies) {
      const app::Pairing& pressingBlue = table[{p.name(), other.name()}];
      const app::Pairing& idleBlue = table[{idle, other.name()}];
      EXPECT_LE(pressingBlue.orangeWins, idleBlue.orangeWins) << p.name() << " on blue against " << other.name();
      const app::Pairing& pressingOrange = table[{other.name(), p.name()}];
      const app::Pairing& idleOrange = table[{other.name(), idle}];
      EXPECT_LE(pressingOrange.blueWins, idleOrange.blueWins) << p.name() << " on orange against " << other.name();
    }
  }
  for (const auto& [names, p] : table) {
    EXPECT_EQ(p.failures, 0) << names.first << " / " << names.second;
    const bool someonePresses = names.first != idle || names.second != idle;
    const int holders = (names.first == hold) + (names.second == hold);
    if (someonePresses && holders == 0) {
      EXPECT_GE(p.share(p.decided), 95.0) << names.first << " / " << names.second;
    } else if (someonePresses && names.first != names.second) {
      EXPECT_GE(p.share(p.decided), 90.0) << names.first << " / " << names.second;
    }
  }
  const app::Pairing pressing = app::pooled(all);
  EXPECT_GE(pressing.share(pressing.decided), 95.0);
  EXPECT_GE(pressing.medianSeconds, 5.0);
  EXPECT_LE(pressing.medianSeconds, 20.0);
}

}  // namespace
