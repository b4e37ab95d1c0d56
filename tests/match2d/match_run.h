#pragma once
// A real match scene run headless: class-wide state as a fresh launch has it, and rounds decided
// the way an end zone decides them (the round flag, the scored flag and the slow motion), without
// the physics.
#include "common/selections.h"
#include "common/string_values.h"
#include "common/toast.h"
#include "engine/settings_store.h"
#include "engine/state_registry.h"
#include "match2d/canvas_script.h"
#include "match2d/game_end.h"
#include "match2d/how_to_play.h"
#include "match2d/test_button.h"
#include "platform/ad_network.h"
#include "profile/global_values.h"
#include "services/ads_script.h"
#include "support/scene_run.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace match_test {

using test::kFrame;
constexpr float kSlowMotion = 0.4f;
// Frames from a decision to the round restart: 2 s of game time at 0.4.
constexpr int kRestartFrames = 300;
// Real seconds from a decision to what follows 1 s of game time later.
constexpr double kOneGameSecondSlowed = 1.0 / kSlowMotion;

enum class Side { Blue, Orange };

// Every class-wide field as a fresh process has it, for tables of cases that run several
// matches in one process.
inline void freshMatchState() { eng::StateRegistry::instance().resetAll(); }

// A grey slot keeps the animator its template has, so only won stars tell whether they pop.
struct StarSlot {
  std::string name;  // "BlueStar", "OrangeStar" or "GreyStar"
  bool animated;
  bool operator==(const StarSlot&) const = default;
};

inline std::ostream& operator<<(std::ostream& out, const StarSlot& s) {
  return out << s.name << (s.animated ? "*" : "");
}

class MatchRun : public test::SceneRun {
 public:
  // Enters the scene as the menus leave it: its mode chosen, then the scene loaded and woken.
  // The profile has put the how-to away already unless `freshProfile`.
  explicit MatchRun(const std::string& scene, std::uint64_t seed = 1, bool freshProfile = false) : SceneRun(seed) {
    const bool onePlayer = scene == "OnePlayer";
    PlayerOneFlowScript::playerOne = onePlayer;
    PlayerOneFlowScript::PlayerTwo = !onePlayer;
    if (!freshProfile) engine.settings().setInt(HowToPlay::kSeenKey, 1);
    enter(scene);
  }

  void runGameTime(double seconds) {
    const double until = engine.time().gameTime() + seconds;
    while (engine.time().gameTime() < until) frame();
  }

  CanvasScript& controller() const { return *engine.findComponent<CanvasScript>(); }

  // A key pressed and let go within one frame, as a quick typist does.
  void key(SDL_Keycode k) {
    engine.input().keyDown(k);
    engine.input().keyUp(k);
    frame();
  }
  // The name of the button holding the keyboard focus; "none" when none does.
  std::string focused() {
    const eng::UiButton* b = engine.input().focusedButton();
    return b ? b->gameObject().name() : "none";
  }

  // Waits for "START!" and taps the banner away.
  void startPlay() {
    runGameTime(1.1);
    tap("startPanel");
  }

  // Plays from the banner to a round decided for `winner`, and one frame on.
  void playRoundWonBy(Side winner) {
    startPlay();
    decideRound(winner);
    frame();
  }

  // What the end zone does at a decision, minus the bodies.
  void decideRound(Side winner) {
    StringValues::BlueWin = winner == Side::Blue;
    StringValues::OrangeWin = winner == Side::Orange;
    CanvasScript::playerScored = true;
    engine.time().setTimeScale(kSlowMotion);
  }

  // The slots of a star row, left to right.
  std::vector<StarSlot> stars(const std::string& row) const {
    std::vector<StarSlot> out;
    for (auto& star : find(row)->children()) {
      if (star->isDestroyed()) continue;
      const auto* animator = star->get<eng::Animator>();
      const bool won = star->name() != "GreyStar";
      out.push_back({star->name(), won && animator && animator->enabled()});
    }
    return out;
  }
};

inline std::vector<StarSlot> row(int won, const char* wonName, int animatedFrom) {
  std::vector<StarSlot> out;
  for (int i = 0; i < CanvasScript::kRoundsToWin; ++i)
    out.push_back(i < won ? StarSlot{wonName, i >= animatedFrom} : StarSlot{"GreyStar", false});
  return out;
}

}  // namespace match_test
