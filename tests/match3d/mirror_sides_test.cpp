// The two sides of the 3D match are mirror images: both players pressing in exact step hold
// the table where it started, and the joined bodies do not turn about the vertical, which
// would bring one side's scoring foot nearer its zone than the other's.
#include "engine/engine.h"
#include "engine/input.h"
#include "match3d/player_control.h"
#include "services/home_script_state.h"

#include <SDL_keycode.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace {

constexpr double kFrame = 1.0 / 60.0;

void freshTwoPlayerRound() {
  PlayerControl::contineGameCycle = PlayerControl::anotherChanceBool = false;
  PlayerControl::restartGame = true;
  PlayerControl::onePlayerPlaying = false;
  PlayerControl::twoPlayerPlaying = true;
  PlayerControl::BlueScore = PlayerControl::orangeScore = 0;
  HomeScriptState::arena = 0;
  HomeScriptState::twoD = false;
}

// Degrees the object's forward axis has turned about the vertical.
float yawDegrees(const eng::GameObject& o) {
  const glm::vec3 forward = o.rotation3D() * glm::vec3{0.0f, 0.0f, 1.0f};
  return glm::degrees(std::atan2(forward.x, forward.z));
}

struct Drift {
  float tableAlong = 0.0f;  // farthest the table went along the match, metres
  float turn = 0.0f;        // farthest it turned about the vertical, degrees
  int points = 0;
};

// Both keys pressed and let go on the same frames, half a period each, for `seconds`; a
// period of 0 never presses.
Drift playInStep(double period, double seconds) {
  freshTwoPlayerRound();
  eng::Engine engine(1);
  engine.loadSceneNow("GameScene");
  const eng::GameObject& table = *engine.find("Table");
  Drift d;
  bool held = false;
  for (int frame = 0; frame < static_cast<int>(seconds / kFrame); ++frame) {
    const double now = frame * kFrame;
    const bool hold = period > 0.0 && now > 0.5 && std::fmod(now - 0.5, period) < period / 2.0;
    if (hold != held) {
      for (SDL_Keycode key : {SDLK_l, SDLK_a}) hold ? engine.input().keyDown(key) : engine.input().keyUp(key);
      held = hold;
    }
    engine.frame(kFrame);
    d.tableAlong = std::max(d.tableAlong, std::abs(table.position3D().z));
    d.turn = std::max(d.turn, std::abs(yawDegrees(table)));
    d.points = PlayerControl::BlueScore + PlayerControl::orangeScore;
    if (d.points > 0) break;
  }
  return d;
}

// Sitting still, the bodies only settle: they keep square to the match, the table in the middle.
TEST(MirrorSides3D, BothSidesSittingStillKeepTheJoinedBodiesSquare) {
  const Drift d = playInStep(0.0, 30.0);
  EXPECT_EQ(d.points, 0);
  EXPECT_LE(d.tableAlong, 0.02f);
  EXPECT_LE(d.turn, 0.5f);
}

// Pressing in step, the tug goes to and fro about the middle and the turn wanders a little
// either way instead of winding up one way.
TEST(MirrorSides3D, BothSidesPressingInStepKeepTheTableInTheMiddleAndSquare) {
  for (double period : {0.7, 0.9, 1.1}) {
    const Drift d = playInStep(period, 30.0);
    EXPECT_EQ(d.points, 0) << period;
    EXPECT_LE(d.tableAlong, 0.2f) << period;
    EXPECT_LE(d.turn, 8.0f) << period;
  }
}

}  // namespace
