// The 3D match wears the picks: the person's character in the kit picked on the selection
// screen, the computer in one of its own, both heads matching their bodies, and the floor and the
// walls in the arena's pictures. Played through the real "GameScene" and its selection screen.
#include "engine/physics3d.h"
#include "engine/render3d.h"
#include "game_run.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace {

using game_test::GameRun;

// The right side (the person, player 1) wears orange kits, the left side blue ones.
std::string kit(const char* side, int n) {
  return std::string("3d/character_") + side + "_" + std::to_string(n) + ".png";
}
std::string head(const char* side, int n) {
  return std::string("3d/character_") + side + "_" + std::to_string(n) + "_head.png";
}

class Dressing : public GameRun {
 public:
  Dressing() {
    // Every character bought, so any of them can be picked.
    for (const char* key : {"playerA", "playerO", "playerT", "playerTh", "playerF", "playerFv", "playerS", "playerSv"})
      engine.settings().setInt(key, 1);
  }

  // Mode, then each pick so many steps on from the first character, then play.
  void pickAndPlay(bool onePlayer, std::initializer_list<int> steps) {
    tap(onePlayer ? "openArenaPlayerOne" : "openArenaPlayerTwo");
    for (int step : steps) {
      for (int i = 0; i < step; ++i) tap("next.character");
      tap("selectArena.character");
    }
    frame(2);
  }

  // The one picture every part of a side's body wears; empty when they disagree.
  std::string worn(const std::string& side) const {
    const eng::GameObject* body = find(side)->child(0);
    std::set<std::string> pictures;
    for (const auto& part : body->children()) pictures.insert(part->child(0)->get<eng::BoxRenderer3D>()->texture());
    return pictures.size() == 1 ? *pictures.begin() : std::string();
  }

  std::string headOf(const std::string& side) const {
    return find(side)->child(0)->child(0)->child(0)->findChild("Head")->get<eng::BoxRenderer3D>()->texture();
  }

  std::string surface(const std::string& name) const { return find(name)->get<eng::BoxRenderer3D>()->texture(); }
};

TEST(Dressing3D, OnePlayerThePersonWearsThePickAndTheComputerOneKitAllMatch) {
  Dressing m;
  SelectArenaState::arenaNumber = 3;
  m.pickAndPlay(true, {2});
  ASSERT_TRUE(PlayerControl::onePlayerPlaying);

  // The person plays on the right, in orange: the body there is the one that wears the pick, in
  // the colours the character screen showed.
  EXPECT_EQ(m.find("BluePlayer")->child(0)->name(), "Player2");
  EXPECT_EQ(m.worn("BluePlayer"), kit("orange", 2));
  EXPECT_EQ(m.headOf("BluePlayer"), head("orange", 2));

  const std::string computer = m.worn("OrangePlayer");
  const std::string prefix = "3d/character_blue_";
  ASSERT_EQ(computer.rfind(prefix, 0), 0u) << computer;
  const std::string number = computer.substr(prefix.size(), computer.size() - prefix.size() - 4);
  EXPECT_EQ(m.headOf("OrangePlayer"), prefix + number + "_head.png");

  EXPECT_EQ(m.surface("Plane.001"), "3d/arena_3_floor.png");
  EXPECT_EQ(m.surface("Cube.035"), "3d/arena_3_wall.png");

  // The computer's kit is drawn once for the match, not again as play goes on or each round.
  m.runFor(2.0);
  EXPECT_EQ(m.worn("OrangePlayer"), computer);
  EXPECT_EQ(m.worn("BluePlayer"), kit("orange", 2));
  for (int round = 0; round < 3; ++round) {
    m.score(round % 2 == 0);
    m.tap("continueGame");
    m.frame(2);
    ASSERT_TRUE(PlayerControl::onePlayerPlaying);
    EXPECT_EQ(m.worn("OrangePlayer"), computer) << "round " << round + 2;
  }
}

// The first pick is player one's, on the right in orange; the second player two's, in blue.
TEST(Dressing3D, TwoPlayersEachSideWearsItsOwnPick) {
  Dressing m;
  SelectArenaState::arenaNumber = 6;
  m.pickAndPlay(false, {3, 5});
  ASSERT_TRUE(PlayerControl::twoPlayerPlaying);

  EXPECT_EQ(m.worn("BluePlayer"), kit("orange", 3));
  EXPECT_EQ(m.headOf("BluePlayer"), head("orange", 3));
  EXPECT_EQ(m.worn("OrangePlayer"), kit("blue", 5));
  EXPECT_EQ(m.headOf("OrangePlayer"), head("blue", 5));
  EXPECT_EQ(m.surface("Plane.001"), "3d/arena_6_floor.png");
  for (const auto& root : m.engine.roots())
    if (root->name() == "Cube.035") {
      EXPECT_EQ(root->get<eng::BoxRenderer3D>()->texture(), "3d/arena_6_wall.png");
    }

  // Every round is a fresh load of the scene, its character screen with it: the picks stay.
  m.score(true);
  m.tap("continueGame");
  m.frame(2);
  ASSERT_TRUE(PlayerControl::twoPlayerPlaying);
  EXPECT_EQ(m.worn("BluePlayer"), kit("orange", 3));
  EXPECT_EQ(m.worn("OrangePlayer"), kit("blue", 5));
  EXPECT_EQ(m.headOf("OrangePlayer"), head("blue", 5));
}

// The head and the bands are drawn on the body, not hit: the body's box is its only collider.
TEST(Dressing3D, TheHeadIsDrawnOnlyAndEveryPartStillABody) {
  Dressing m;
  m.pickAndPlay(true, {1});
  for (const char* side : {"OrangePlayer", "BluePlayer"}) {
    const eng::GameObject* body = m.find(side)->child(0);
    for (const auto& part : body->children()) {
      EXPECT_NE(part->get<eng::Rigidbody3D>(), nullptr) << part->name();
      for (const eng::Collider3D* shape : part->child(0)->getInChildren<eng::Collider3D>())
        ADD_FAILURE() << part->name() << "'s look has a collider on " << shape->gameObject().name();
    }
  }
}

// Something in the arena moves all through the match: the fan turns, the coin spins, the star
// pulses, and the launch pads strike the crate from one to the other and back.
TEST(Dressing3D, TheFanTurnsTheCoinSpinsTheStarPulsesAndThePadsKeepTheCrateFlying) {
  GameRun m;
  const auto turn = [&](const char* name) { return m.find(name)->rotation3D(); };
  const glm::quat fan = turn("Fan"), coin = turn("SpinningCoin");
  const float star = m.find("PulsingStar")->transform().localScale3D().x;
  eng::Rigidbody3D& crate = *m.find("Crate")->get<eng::Rigidbody3D>();
  const float pad1 = m.find("LaunchPad.1")->position3D().z, pad2 = m.find("LaunchPad.2")->position3D().z;
  int landings = 0;
  bool goingTowardsTwo = true;
  for (int frame = 0; frame < 600; ++frame) {
    m.frame();
    const bool towardsTwo = crate.velocity().z > 0.0f;
    if (std::abs(crate.velocity().z) > 1.0f && towardsTwo != goingTowardsTwo) {
      ++landings;
      goingTowardsTwo = towardsTwo;
    }
    const float z = crate.position().z;
    ASSERT_GT(z, pad1 - 1.0f) << "frame " << frame;
    ASSERT_LT(z, pad2 + 1.0f) << "frame " << frame;
  }
  EXPECT_GE(landings, 6) << "ten seconds of to and fro";
  EXPECT_LT(std::abs(glm::dot(fan, turn("Fan"))), 0.9999f);
  EXPECT_LT(std::abs(glm::dot(coin, turn("SpinningCoin"))), 0.9999f);
  EXPECT_NE(m.find("PulsingStar")->transform().localScale3D().x, star);
}

}  // namespace
