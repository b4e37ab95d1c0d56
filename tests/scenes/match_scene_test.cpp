// The real match scene, stepped headless: what decides a round is what a player sees.
#include "common/selections.h"
#include "engine/engine.h"
#include "engine/physics2d.h"
#include "match2d/game_end.h"

#include <gtest/gtest.h>

#include <string>

namespace {

struct CrossingCase {
  const char* part;
  bool decides;
};

void PrintTo(const CrossingCase& c, std::ostream* os) { *os << c.part; }

class MatchSceneCrossing : public ::testing::TestWithParam<CrossingCase> {};

// The arms reach over the table towards the middle: a fist over the line is no loss, the
// character's own body or boot over it is.
TEST_P(MatchSceneCrossing, OnlyTheCharacterOverTheMiddleLineLosesTheRound) {
  const CrossingCase& c = GetParam();
  PlayerOneFlowScript::PlayerTwo = true;
  eng::Engine e(1);
  e.loadSceneNow("TwoPlayer");
  for (int i = 0; i < 10; ++i) e.frame(1.0 / 60.0);
  ASSERT_EQ(GameEnd::value, 0);

  e.find(c.part)->get<eng::Rigidbody2D>()->setPosition({0.6f, 1.0f});
  for (int i = 0; i < 3; ++i) e.frame(1.0 / 60.0);
  EXPECT_EQ(GameEnd::value, c.decides ? -1 : 0) << "orange wins when blue crosses";
}

INSTANTIATE_TEST_SUITE_P(Parts, MatchSceneCrossing,
                         ::testing::Values(CrossingCase{"BlueHandNear", false}, CrossingCase{"BlueHandFar", false},
                                           CrossingCase{"BlueArmNear", false}, CrossingCase{"BlueBody", true},
                                           CrossingCase{"BlueBoot", true}),
                         [](const auto& info) { return std::string(info.param.part); });

// Both end zones begin at the middle line, one on each side.
TEST(MatchScene, TheEndZonesMeetAtTheMiddleLine) {
  PlayerOneFlowScript::PlayerTwo = true;
  eng::Engine e(1);
  e.loadSceneNow("TwoPlayer");
  e.frame(1.0 / 60.0);
  const eng::GameObject* middle = e.find("MiddleLine");
  ASSERT_TRUE(middle);
  EXPECT_FLOAT_EQ(middle->position().x, 0.0f);
  for (const char* name : {"EndZoneLeft", "EndZoneRight"}) {
    const eng::GameObject* zone = e.find(name);
    ASSERT_TRUE(zone) << name;
    const auto* box = zone->get<eng::BoxCollider2D>();
    const float inner = zone->position().x + (zone->position().x < 0 ? 0.5f : -0.5f) * box->size().x;
    EXPECT_NEAR(inner, 0.0f, 1e-4f) << name;
    EXPECT_TRUE(zone->get<GameEnd>()->zoneMark) << name << " is drawn";
  }
}

}  // namespace
