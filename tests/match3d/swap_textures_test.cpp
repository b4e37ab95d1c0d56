// The texture swap by object name with the picks and the mode flags.
#include "match3d/swap_textures.h"
#include "common/selections.h"
#include "engine/engine.h"
#include "engine/render3d.h"
#include "match3d/player_control.h"
#include "support/log_capture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <set>
#include <string>

namespace {

void runFor(eng::Engine& e, double seconds, double fps) {
  const int frames = int(std::lround(seconds * fps));
  for (int i = 0; i < frames; ++i) e.frame(1.0 / fps);
}

// A body named as the scene names it: parts whose first child carries the renderer.
struct Dressing {
  Dressing() {
    PlayerOneFlowScript::playerOne = PlayerOneFlowScript::PlayerTwo = false;
    SelectCharacterState::playerNumber = SelectCharacterState::playerTemp = 0;
    SelectArenaState::arenaNumber = 0;
  }
  eng::GameObject& body(const std::string& name, int parts = 2) {
    auto& root = e.createObject(name);
    for (int i = 0; i < parts; ++i)
      root.addChild("Part" + std::to_string(i)).addChild("Skin").add<eng::BoxRenderer3D>();
    auto& swap = root.add<SwapTextures>();
    for (int i = 0; i < 8; ++i) swap.textures.push_back("character" + std::to_string(i) + ".png");
    return root;
  }
  static std::string worn(const eng::GameObject& body, int part = 0) {
    return body.child(part)->child(0)->get<eng::BoxRenderer3D>()->texture();
  }
  eng::Engine e{42};
};

TEST(SwapTexturesDress, OnePlayerPutsARandomCharacterOnPlayer1OnceAndThePickOnPlayer2) {
  Dressing d;
  PlayerOneFlowScript::playerOne = true;
  SelectCharacterState::playerNumber = 5;
  auto& one = d.body("Player1");
  auto& two = d.body("Player2");
  d.e.frame(1.0 / 60);
  const std::string drawn = Dressing::worn(one);
  EXPECT_EQ(Dressing::worn(one, 1), drawn);
  EXPECT_EQ(Dressing::worn(two), "character5.png");
  SelectCharacterState::playerNumber = 2;  // the pick is read every frame, the draw never again
  runFor(d.e, 0.5, 60);
  EXPECT_EQ(Dressing::worn(one), drawn);
  EXPECT_EQ(Dressing::worn(two), "character2.png");
}

TEST(SwapTexturesDress, TheComputerKeepsItsKitFromRoundToRoundAndDrawsANewOneForANewMatch) {
  PlayerControl::orangeScore = PlayerControl::BlueScore = 0;
  const auto roundKit = [](std::uint64_t seed) {
    Dressing d;
    d.e.random().seed(seed);
    PlayerOneFlowScript::playerOne = true;
    auto& one = d.body("Player1");
    d.e.frame(1.0 / 60);
    return Dressing::worn(one);
  };
  const std::string first = roundKit(1);
  std::set<std::string> later;
  PlayerControl::orangeScore = 1;  // each round builds the scene again, with its own seed
  for (std::uint64_t seed = 2; seed < 12; ++seed) later.insert(roundKit(seed));
  EXPECT_EQ(later, std::set<std::string>{first});
  PlayerControl::orangeScore = PlayerControl::BlueScore = 0;
  std::set<std::string> newMatches;
  for (std::uint64_t seed = 2; seed < 12; ++seed) newMatches.insert(roundKit(seed));
  EXPECT_GT(newMatches.size(), 1u);
}

TEST(SwapTexturesDress, TwoPlayersSwapThePicksAndLogTheirNames) {
  test::LogCapture log;
  Dressing d;
  PlayerOneFlowScript::PlayerTwo = true;
  SelectCharacterState::playerTemp = 1;
  SelectCharacterState::playerNumber = 6;
  auto& one = d.body("Player1");
  auto& two = d.body("Player2");
  d.e.frame(1.0 / 60);
  d.e.frame(1.0 / 60);
  EXPECT_EQ(Dressing::worn(one), "character6.png");
  EXPECT_EQ(Dressing::worn(two), "character1.png");
  EXPECT_EQ(log.count("debug|Player 1 Saga"), 1);
  EXPECT_EQ(log.count("debug|Player 2 Saga"), 1);
}

TEST(SwapTexturesDress, SurfacesWearTheArenaAndOtherNamesNothing) {
  Dressing d;
  SelectArenaState::arenaNumber = 1;
  for (const char* name : {"Plane.001", "Cube.035", "Plane.002"}) {
    auto& surface = d.e.createObject(name);
    surface.add<eng::BoxRenderer3D>();
    surface.add<SwapTextures>().textures = {"arena0.png", "arena1.png"};
  }
  auto& other = d.body("Player3");
  d.e.frame(1.0 / 60);
  d.e.frame(1.0 / 60);
  EXPECT_EQ(d.e.find("Plane.001")->get<eng::BoxRenderer3D>()->texture(), "arena1.png");
  EXPECT_EQ(d.e.find("Cube.035")->get<eng::BoxRenderer3D>()->texture(), "arena1.png");
  EXPECT_EQ(d.e.find("Plane.002")->get<eng::BoxRenderer3D>()->texture(), "");
  EXPECT_EQ(Dressing::worn(other), "");
}

TEST(SwapTexturesDress, AMissingTextureOrChildIsLoggedOnceAndSkipped) {
  test::LogCapture log;
  Dressing d;
  PlayerOneFlowScript::PlayerTwo = true;
  SelectCharacterState::playerNumber = 9;
  auto& one = d.body("Player1");
  SelectArenaState::arenaNumber = 0;
  auto& bare = d.e.createObject("Player2");
  bare.addChild("Part0");  // no child to dress
  bare.add<SwapTextures>().textures = {"character0.png"};
  runFor(d.e, 0.5, 60);
  EXPECT_EQ(Dressing::worn(one), "");
  EXPECT_EQ(log.count("error|SwapTextures on \"Player1\" has no texture 9 (8 listed)"), 1);
  EXPECT_EQ(log.count("error|SwapTextures on \"Player2\": \"Part0\" has no child to dress"), 1);
}

}  // namespace
