// What tells a player how a round stands and why it ended, on the real scenes played with real
// bodies: the tug meter over the table's travel, a still middle line with both characters in
// view, and the how-to on a profile's first match.
#include "common/tug_meter.h"
#include "engine/physics2d.h"
#include "engine/render2d.h"
#include "match_run.h"
#include "scenes/match2d_scene.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace {

using match_test::MatchRun;

class MatchReadability : public ::testing::Test {
 protected:
  void SetUp() override { match_test::freshMatchState(); }
};

constexpr double kRoundLimit = 40.0;  // seconds of real time

// Plays the orange key in a steady rhythm until a zone decides the round, calling `each` every
// frame.
template <typename Each>
void playRound(MatchRun& m, Each each) {
  m.startPlay();
  for (int frame = 0; frame < kRoundLimit * 60 && GameEnd::value == 0; ++frame) {
    if (frame % 30 == 0) m.engine.input().keyDown(SDLK_l);
    if (frame % 30 == 15) m.engine.input().keyUp(SDLK_l);
    m.frame();
    each();
  }
  ASSERT_NE(GameEnd::value, 0) << "undecided";
}

TEST_F(MatchReadability, TheTugMeterFollowsTheTableAndEndsAtTheWinnersEnd) {
  for (std::uint64_t seed : {3u, 8u}) {
    SCOPED_TRACE(seed);
    match_test::freshMatchState();
    MatchRun m("OnePlayer", seed);
    const TugMeter& meter = *m.engine.findComponent<TugMeter>();
    const eng::GameObject& table = *m.find("Table");
    const float reach = MatchTuning{}.tugReach;
    float furthest = 0.0f;
    playRound(m, [&] {
      if (GameEnd::value != 0) return;
      const float expected = std::clamp(table.position().x / reach, -0.95f, 0.95f);
      ASSERT_NEAR(meter.position(), expected, 0.02f);
      ASSERT_NEAR(m.find("TugMarker")->transform().localPosition.x, expected * meter.halfWidth, 1.0f);
      furthest = std::max(furthest, std::abs(expected));
    });
    EXPECT_GT(furthest, 0.5f) << "the table went far enough to show on the meter";
    m.frame();
    // Blue (the left side) won: the marker stands at the left end.
    EXPECT_FLOAT_EQ(meter.position(), GameEnd::value > 0 ? -1.0f : 1.0f);
  }
}

TEST_F(MatchReadability, TheMiddleLineStaysStillAndEveryBodyStaysOnTheScreen) {
  MatchRun m("OnePlayer", 5);
  const eng::Camera2D& camera = *eng::Camera2D::active(m.engine);
  auto checkView = [&] {
    ASSERT_NEAR(camera.worldToCanvas(m.find("MiddleLine")->position()).x, eng::kCanvasWidth / 2.0f, 0.5f);
    for (const eng::Rigidbody2D* body : m.find("playerTable")->getInChildren<eng::Rigidbody2D>()) {
      const eng::Vec2 at = camera.worldToCanvas(body->position());
      ASSERT_GT(at.x, 0.0f) << body->gameObject().name();
      ASSERT_LT(at.x, eng::kCanvasWidth) << body->gameObject().name();
      ASSERT_GT(at.y, 142.0f) << body->gameObject().name() << " under the scoreboard and the meter";
    }
  };
  playRound(m, checkView);
  // The loser is thrown and the winner hops through the slow motion to the restart.
  for (int frame = 0; frame < match_test::kRestartFrames - 5; ++frame) {
    m.frame();
    checkView();
  }
}

// Any key or a tap puts the how-to away; none of them also starts the round or reaches the back key.
TEST_F(MatchReadability, TheHowToShowsOnAProfilesFirstMatchOnlyAndAnyKeyOrTapPutsItAway) {
  enum class Answer { Tap, KeyL, Space, Escape };
  for (Answer answer : {Answer::Tap, Answer::KeyL, Answer::Space, Answer::Escape}) {
    SCOPED_TRACE(static_cast<int>(answer));
    match_test::freshMatchState();
    MatchRun m("OnePlayer", 1, /*freshProfile=*/true);
    m.runGameTime(1.1);
    ASSERT_TRUE(m.shown("howTo"));
    EXPECT_TRUE(m.shown("startPanel")) << "over the banner";
    switch (answer) {
      case Answer::Tap: m.tap("howTo"); break;
      case Answer::KeyL: m.key(SDLK_l); break;
      case Answer::Space: m.key(SDLK_SPACE); break;
      case Answer::Escape: m.key(SDLK_ESCAPE); break;
    }
    m.frame();
    EXPECT_FALSE(m.shown("howTo"));
    EXPECT_TRUE(m.shown("startPanel")) << "the banner waits for its own answer";
    EXPECT_FALSE(StringValues::isStarted);
    EXPECT_FALSE(m.shown("pausePanel"));
    EXPECT_EQ(m.engine.settings().getInt(HowToPlay::kSeenKey), 1);

    m.key(SDLK_l);  // the keys are the banner's again
    EXPECT_TRUE(StringValues::isStarted);
    m.engine.reloadScene();  // the next round
    m.frame(2);
    EXPECT_FALSE(m.shown("howTo"));
    m.engine.loadScene("TwoPlayer");  // and a new match
    m.frame(2);
    EXPECT_FALSE(m.shown("howTo"));
  }
}

}  // namespace
