// The 3D match's playability report plays real rounds of the scene with a scripted person on
// the blue key against the real computer, and the match it measures must be fair and winnable.
#include "app/playability3d.h"
#include "app/app.h"
#include "app/playability.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <sstream>
#include <string>
#include <vector>

namespace {

TEST(Playability3D, ReportsEveryRowAndItsFiguresAsTheLastLine) {
  std::ostringstream out, err;
  ASSERT_EQ(app::run({"--playability", "1", "--scene", "GameScene", "--seed", "7"}, out, err), 0) << err.str();
  std::string text = out.str();
  text.pop_back();
  const nlohmann::json figures = nlohmann::json::parse(text.substr(text.rfind('\n') + 1));
  EXPECT_EQ(figures["seed"], 7);
  EXPECT_EQ(figures["rhythm_rounds"], 3);
  for (const char* key :
       {"rhythm_decided_pct", "rhythm_median_s", "rhythm_person_pct", "idle_cpu_pct", "points_before_input",
        "nan_bodies", "largest_integral", "largest_torque", "joints_out_of_limits", "largest_overshoot_deg",
        "loser_toppled_pct", "legs_through_table_pct", "failures"})
    EXPECT_TRUE(figures.contains(key)) << key;
  for (const char* row : {"idle ", "rhythm 0.5", "rhythm 0.7", "rhythm 0.9", "rhythms "})
    EXPECT_NE(text.find(std::string("\n") + row), std::string::npos) << row;
}

constexpr int kRowRounds = 80;  // per row: a row's share is good to some ±6 points

// The one-player rows of the policies that press, or of the one that does not.
std::vector<app::Figures3D> onePlayerRows(bool pressing) {
  std::vector<app::Row3D> table;
  for (const app::Policy& person : app::playability3DPolicies())
    if (person.presses() == pressing) table.push_back({person, std::nullopt, kRowRounds});
  return app::play3DRows(table, app::kPlayabilitySeed);
}

// Nothing scores on its own or blows up; the loser is dragged, not folded over, and no leg goes
// through the table.
void expectSoundRounds(const std::vector<app::Figures3D>& rows) {
  for (const app::Figures3D& r : rows) {
    EXPECT_EQ(r.pointsBeforeInput, 0) << r.policy;
    EXPECT_EQ(r.nanBodies, 0) << r.policy;
    EXPECT_EQ(r.failures, 0) << r.policy;
    EXPECT_LE(r.shareOfDecided(r.loserToppled), 10.0) << r.policy;
    EXPECT_EQ(r.legsThroughTable, 0) << r.policy;
  }
}

// Each rhythm a person keeps wins about as often as the computer, in rounds of some seconds.
TEST(Playability3D, EachRhythmWinsAboutHalfTheRounds) {
  const std::vector<app::Figures3D> rows = onePlayerRows(true);
  expectSoundRounds(rows);
  for (const app::Figures3D& r : rows) {
    EXPECT_GE(r.share(r.personWins), 35.0) << r.policy;
    EXPECT_LE(r.share(r.personWins), 65.0) << r.policy;
  }

  const app::Figures3D rhythm = app::pooled3D(rows);
  ASSERT_EQ(rhythm.rounds, 3 * kRowRounds);
  // Evenly matched rounds still end: hardly any runs to the 60 s limit, and a round takes
  // some seconds, neither a blink nor a minute.
  EXPECT_GE(rhythm.share(rhythm.decided), 95.0);
  EXPECT_GE(rhythm.medianSeconds, 5.0);
  EXPECT_LE(rhythm.medianSeconds, 25.0);
}

// A person who never presses loses.
TEST(Playability3D, AnIdlePersonLoses) {
  const std::vector<app::Figures3D> rows = onePlayerRows(false);
  expectSoundRounds(rows);
  ASSERT_EQ(rows.size(), 1u);
  ASSERT_EQ(rows.front().policy, "idle");
  EXPECT_GE(rows.front().share(rows.front().computerWins), 90.0);
}

// Two players: whoever presses beats one who does not, from either side.
TEST(Playability3D, TwoPlayersAnyPressingPolicyBeatsAnIdleOneFromEitherSide) {
  constexpr int kRounds = 10;
  const app::Policy idle{app::Policy::Kind::Idle};
  std::vector<app::Row3D> table;  // each pressing policy on the right, then on the left
  for (const app::Policy& pressing : app::playability3DPolicies())
    if (pressing.presses()) {
      table.push_back({pressing, idle, kRounds});
      table.push_back({idle, pressing, kRounds});
    }
  const std::vector<app::Figures3D> rows = app::play3DRows(table, app::kPlayabilitySeed);
  for (std::size_t i = 0; i < table.size(); i += 2) {
    const app::Policy& pressing = table[i].right;
    const app::Figures3D &onRight = rows[i], &onLeft = rows[i + 1];
    EXPECT_GE(onRight.share(onRight.personWins), 90.0) << pressing.name() << " on the right";
    EXPECT_GE(onLeft.share(onLeft.computerWins), 90.0) << pressing.name() << " on the left";
    for (const app::Figures3D* f : {&onRight, &onLeft}) {
      EXPECT_EQ(f->pointsBeforeInput, 0) << f->policy;
      EXPECT_EQ(f->nanBodies, 0) << f->policy;
    }
  }
}

}  // namespace
