#pragma once
// The real "GameScene" run headless in a test's own engine, entered as Home enters it, with
// points scored the way a scoring zone scores them.
#include "services/home_offer.h"
#include "common/selections.h"
#include "engine/engine.h"
#include "engine/input.h"
#include "engine/ui.h"
#include "match3d/motor_contol.h"
#include "match3d/player_control.h"
#include "platform/ad_network.h"
#include "services/ads_script.h"
#include "support/log_capture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace game_test {

constexpr double kFrame = 1.0 / 60.0;

class GameRun {
 public:
  // Home's 3D choice: the selection panel stays up, nothing starts.
  explicit GameRun(std::uint64_t seed = 1) : engine(seed) {
    HomeScriptState::arena = 1;
    engine.loadSceneNow("GameScene");
    frame();
  }

  void frame(int n = 1) {
    for (int i = 0; i < n; ++i) engine.frame(kFrame);
  }
  void runFor(double realSeconds) { frame(static_cast<int>(std::lround(realSeconds / kFrame))); }

  eng::GameObject* find(const std::string& name) const { return engine.find(name); }
  bool shown(const std::string& name) const {
    const eng::GameObject* o = find(name);
    return o && o->activeInHierarchy();
  }
  std::string text(const std::string& name) const {
    const eng::GameObject* o = find(name);
    const eng::UiText* t = o ? o->get<eng::UiText>() : nullptr;
    return t ? t->text() : "<no text " + name + ">";
  }
  PlayerControl& blue() const { return *find("BluePlayer")->get<PlayerControl>(); }
  PlayerControl& orange() const { return *find("OrangePlayer")->get<PlayerControl>(); }

  // A finger on the middle of the object, lifted in the same frame.
  void tap(const std::string& name) {
    const eng::GameObject* o = find(name);
    ASSERT_TRUE(o && o->activeInHierarchy()) << name << " is not on screen";
    const eng::Vec2 p = eng::canvasRect(*o).centre();
    engine.input().pointerDown(eng::kMousePointer, p);
    engine.input().pointerUp(eng::kMousePointer, p);
    frame();
  }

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

  bool resultElement(std::size_t index) const {
    return find("gameoverPanel")->child(0)->child(index)->activeSelf();
  }

  test::LogCapture log;
  eng::Engine engine;
};

}  // namespace game_test
