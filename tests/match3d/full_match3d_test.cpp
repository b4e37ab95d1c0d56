// A whole one-player 3D match played by a script through the program, headless: Home, its 3D
// choice, the mode and the character, five rounds, the result; then the profile read back.
//
// The real zone scores every point. So that the outcome does not hang on the physics tuning, a
// test behaviour kept across the loads puts the computer's watched foot into the zone half a
// second into each round: no player can do that, but the zone cannot tell it from a foot
// pushed in.
#include "app/app.h"
#include "engine/engine.h"
#include "engine/physics3d.h"
#include "engine/scene.h"
#include "engine/settings_store.h"
#include "match3d/player_control.h"
#include "support/log_capture.h"
#include "support/test_folder.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <sstream>

namespace {

namespace fs = std::filesystem;

class FootMover : public eng::Behaviour {
 public:
  ENG_BEHAVIOUR(FootMover)

  // Once per round, half a second of play after the round panel (or the start) went.
  void update() override {
    if (engine().activeSceneName() != "GameScene" || !PlayerControl::onePlayerPlaying ||
        engine().time().timeScale() == 0.0f) {
      playingSince_ = engine().time().gameTime();
      return;
    }
    eng::GameObject* foot = engine().find("rightFootO");
    eng::GameObject* zone = engine().find("General");
    if (moves_ > PlayerControl::BlueScore || !foot || !zone || engine().time().gameTime() - playingSince_ < 0.5) return;
    foot->get<eng::Rigidbody3D>()->setPosition(zone->position3D());
    ++moves_;
  }

 private:
  double playingSince_ = 0.0;
  int moves_ = 0;
};

const eng::SceneRegistration kFromHome{"Match3DFromHome", 9102, [](eng::Engine& e) {
                                         eng::GameObject& mover = e.createObject("FootMover");
                                         mover.add<FootMover>();
                                         e.keepAcrossLoads(mover);
                                         e.loadScene("Home");
                                       }};

constexpr double kFirstRound = 5.0;
constexpr double kRoundPeriod = 3.0;

std::string matchScript(const std::string& finalDump) {
  std::ostringstream script;
  // Home's buttons have slid in after two seconds.
  script << "2.5 click threeDemensionalplatform\n4.0 click openArenaPlayerOne\n4.5 click selectArena.character\n";
  for (int round = 1; round < PlayerControl::kPointsToWin; ++round)
    script << kFirstRound + kRoundPeriod * round << " click continueGame\n";
  const double end = kFirstRound + kRoundPeriod * PlayerControl::kPointsToWin + 1.0;
  script << end << " dump " << finalDump << "\n" << end << " quit\n";
  return script.str();
}

TEST(FullMatch3D, AScriptedOnePlayerMatchFromHomeToTheResultPaysOnce) {
  const fs::path dir = test::freshTestFolder("knot_full_match3d");
  const std::string profile = (dir / "profile.sqlite3").string();
  {
    eng::SettingsStore before;
    ASSERT_TRUE(before.open(profile));
    before.setInt("coins", 40);
    before.setInt("Give", 1);
    before.flush();
  }
  std::ofstream((dir / "match.txt").string()) << matchScript((dir / "final.json").string());

  test::LogCapture log;
  std::ostringstream out, err;
  ASSERT_EQ(app::run({"--headless", "--scene", "Match3DFromHome", "--profile", profile, "--script",
                      (dir / "match.txt").string()},
                     out, err),
            0)
      << err.str();
  for (const std::string& line : log.lines()) EXPECT_FALSE(line.starts_with("error|script")) << line;

  std::ifstream in((dir / "final.json").string());
  ASSERT_TRUE(in);
  const nlohmann::json state = nlohmann::json::parse(in);
  EXPECT_EQ(state["scene"], "GameScene");
  EXPECT_EQ(state["state"]["PlayerControl.BlueScore"], 5);
  EXPECT_EQ(state["state"]["PlayerControl.orangeScore"], 0);
  EXPECT_EQ(state["timeScale"], 0.0);
  bool resultShown = false;
  for (const auto& o : state["objects"])
    if (o["name"] == "OnePlayerWin") resultShown = o["active"];
  EXPECT_TRUE(resultShown);
  EXPECT_FALSE(state["bodies3d"].empty());
  EXPECT_EQ(state["hinges3d"].size(), 2u * (6u + 2u * 2u));  // six leg joints and two arms (shoulder, hand), each side

  eng::SettingsStore after;
  ASSERT_TRUE(after.open(profile));
  EXPECT_EQ(after.getInt("coins"), 240);
  fs::remove_all(dir);
}

}  // namespace
