#pragma once
// The real "GameScene" run headless as a menu scene is, entered as Home enters it, with points
// scored the way a scoring zone scores them.
#include "common/selections.h"
#include "engine/engine.h"
#include "engine/input.h"
#include "engine/ui.h"
#include "match3d/motor_contol.h"
#include "match3d/player_control.h"
#include "menus/menu_run.h"
#include "platform/ad_network.h"
#include "services/ads_script.h"
#include "services/home_script_state.h"

#include <gtest/gtest.h>

#include <string>

namespace game_test {

class GameRun : public menu_test::MenuRun {
 public:
  // Home's 3D choice: the selection panel stays up, nothing starts.
  explicit GameRun(Mode ads = Mode::Ready) : MenuRun(enteredFromHome(), ads) {}

  PlayerControl& blue() const { return *find("BluePlayer")->get<PlayerControl>(); }
  PlayerControl& orange() const { return *find("OrangePlayer")->get<PlayerControl>(); }

  // Mode, character (two picks for two players), confirm; a one-player start reloads the scene.
  void startMatch(bool onePlayer) {
    tap(onePlayer ? "openArenaPlayerOne" : "openArenaPlayerTwo");
    tap("selectArena.character");
    if (!onePlayer) tap("selectArena.character");
    frame();
  }

  // What a scoring zone does when a foot enters it.
  void score(bool blueScores) {
    if (blueScores) {
      ++PlayerControl::BlueScore;
      blue().blueScoreMethod();
    } else {
      ++PlayerControl::orangeScore;
      blue().orangeScoreMethod();
    }
    frame();
  }

  // The pictures of a star row, left to right, without the stars going at the frame's end.
  std::vector<std::string> row(const std::string& name) const {
    std::vector<std::string> out;
    for (auto& star : find(name)->children())
      if (!star->isDestroyed()) out.push_back(star->get<eng::UiImage>()->texture());
    return out;
  }

  bool resultElement(std::size_t index) const { return find("gameoverPanel")->child(0)->child(index)->activeSelf(); }

 private:
  static std::string enteredFromHome() {
    HomeScriptState::arena = 1;
    return "GameScene";
  }
};

}  // namespace game_test
