// The real match scene, stepped headless: what decides a round is what a player sees.
#include "common/selections.h"
#include "engine/engine.h"
#include "engine/input.h"
#include "engine/physics2d.h"
#include "engine/settings_store.h"
#include "engine/ui.h"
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

// The arms reach over the table towards the middle and the boot swings ahead of the knee: a fist
// or a foot over the line is no loss, the character's own body over it is.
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
                                           CrossingCase{"BlueBoot", false}),
                         [](const auto& info) { return std::string(info.param.part); });

// Dragged close to the line by a computer that then tips onto its back, the person presses for
// the first time: standing up must not carry its own character over by itself. Seeds and press
// times where the boot used to swing across within a fraction of a second.
TEST(MatchScene, AFirstPressNearTheLineDoesNotLoseTheRoundAtOnce) {
  struct Case {
    std::uint64_t seed;
    double pressAt;  // real seconds after the scene loads; the banner goes at 1.5 s
  };
  constexpr double kFrame = 1.0 / 60.0;
  for (const Case& c : {Case{104, 9.0}, Case{107, 9.0}, Case{108, 9.0}, Case{112, 9.0}, Case{157, 6.0}}) {
    SCOPED_TRACE(c.seed);
    PlayerOneFlowScript::playerOne = true;
    PlayerOneFlowScript::PlayerTwo = false;
    eng::Engine e(c.seed);
    e.settings().setInt("howto", 1);
    e.loadSceneNow("OnePlayer");
    const auto press = [&](const char* name) {
      const eng::Vec2 at = eng::canvasRect(*e.find(name)).centre();
      e.input().pointerDown(1, at);
      return at;
    };
    double pressedAt = -1.0;
    for (int frame = 0; frame < 60 * 20 && GameEnd::value == 0; ++frame) {
      const double now = frame * kFrame;
      if (frame == 90) e.input().pointerUp(1, press("startPanel"));
      if (pressedAt < 0 && now >= c.pressAt) {
        press("OrangeButton");
        pressedAt = now;
      }
      e.frame(kFrame);
      if (GameEnd::value == 1) EXPECT_GT(now - pressedAt, 0.5) << "orange lost the moment it pressed";
    }
    GameEnd::value = 0;
  }
}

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
