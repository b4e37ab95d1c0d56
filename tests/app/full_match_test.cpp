// A whole one-player match played by a script through the program, headless: Home, the match,
// every start banner tapped away, six rounds to the result panel; then the profile file is read
// back with a store of its own.
//
// The real end zones decide the rounds. So that the outcome does not hang on the physics tuning,
// a test behaviour kept across the loads teleports the losing side's body into the end zone that
// watches for that side as soon as a round is under way: no player can do that, but the zone
// cannot tell it from a body dragged in.
#include "app/app.h"
#include "common/string_values.h"
#include "engine/engine.h"
#include "engine/physics2d.h"
#include "engine/scene.h"
#include "engine/settings_store.h"
#include "match2d/canvas_script.h"
#include "match2d/game_end.h"
#include "match2d/player_rig.h"
#include "support/log_capture.h"
#include "support/test_folder.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <sstream>

namespace {

namespace fs = std::filesystem;

// Who wins each round: O for orange (the person), B for blue (the computer).
constexpr std::string_view kRounds = "OBOOOO";

class RoundDecider : public eng::Behaviour {
 public:
  ENG_BEHAVIOUR(RoundDecider)

  void update() override {
    if (!StringValues::isStarted || CanvasScript::playerScored || CanvasScript::gameEnd) return;
    const auto round = static_cast<std::size_t>(CanvasScript::OrangeWinCount + CanvasScript::BlueWinCount);
    if (round >= kRounds.size()) return;
    const bool orangeWins = kRounds[round] == 'O';
    PlayerRig* loser = orangeWins ? static_cast<PlayerRig*>(engine().findComponent<LeftPlayer>())
                                  : engine().findComponent<RightPlayer>();
    const GameEnd* zone = zoneWatching(orangeWins ? "Blue" : "Orange");
    if (!loser || !zone) return;
    loser->gameObject().get<eng::Rigidbody2D>()->setPosition(zone->gameObject().position());
  }

 private:
  const GameEnd* zoneWatching(const std::string& side) const {
    for (eng::GameObject* root : engine().roots())
      for (const GameEnd* zone : root->getInChildren<GameEnd>())
        if (zone->nameToCompare == side) return zone;
    return nullptr;
  }
};

// Puts the decider in place, then hands over to the game's entry screen.
const eng::SceneRegistration kFromHome{"FullMatchFromHome", 9101, [](eng::Engine& e) {
                                         eng::GameObject& decider = e.createObject("RoundDecider");
                                         decider.add<RoundDecider>();
                                         e.keepAcrossLoads(decider);
                                         e.loadScene("Home");
                                       }};

// Home's play buttons are in place after 0.8 s. A round takes its banner tap, the decision, and
// 5 s of real time to the restart.
constexpr double kFirstBannerTap = 2.4;
constexpr double kRoundPeriod = 7.0;

std::string matchScript(const std::string& midDump, const std::string& finalDump) {
  std::ostringstream script;
  script << "0.9 click openselectionpanel\n1.0 click PlayOnePlayer\n";
  for (std::size_t round = 0; round < kRounds.size(); ++round) {
    const double tap = kFirstBannerTap + kRoundPeriod * static_cast<double>(round);
    // After two rounds, before the third banner is tapped.
    if (round == 2) script << tap - 0.2 << " dump " << midDump << "\n";
    if (round == 0) script << tap - 0.3 << " click howTo\n";  // the profile's first match tells the rule first
    script << tap << " click startPanel\n";
  }
  // The last round, then the coins counting up on the result panel.
  const double end = kFirstBannerTap + kRoundPeriod * static_cast<double>(kRounds.size() - 1) + 4.5;
  script << end << " dump " << finalDump << "\n" << end << " quit\n";
  return script.str();
}

const nlohmann::json* entryNamed(const nlohmann::json& list, const std::string& name) {
  for (const auto& entry : list)
    if (entry["name"] == name) return &entry;
  return nullptr;
}

class FullMatch : public ::testing::Test {
 protected:
  void SetUp() override { dir_ = test::freshTestFolder("knot_full_match"); }
  void TearDown() override { fs::remove_all(dir_); }

  std::string file(const std::string& name) const { return (dir_ / name).string(); }

  nlohmann::json readJson(const std::string& name) const {
    std::ifstream in(file(name));
    EXPECT_TRUE(in) << name;
    return in ? nlohmann::json::parse(in) : nlohmann::json{};
  }

  fs::path dir_;
};

TEST_F(FullMatch, AScriptedOnePlayerMatchFromHomeToTheResultPaysIntoTheProfile) {
  {
    eng::SettingsStore before;
    ASSERT_TRUE(before.open(file("profile.sqlite3")));
    before.setInt("coins", 40);
    before.setInt("wins", 2);
    before.flush();
  }
  std::ofstream(file("match.txt")) << matchScript(file("mid.json"), file("final.json"));

  test::LogCapture log;
  std::ostringstream out, err;
  ASSERT_EQ(app::run({"--headless", "--scene", "FullMatchFromHome", "--profile", file("profile.sqlite3"), "--script",
                      file("match.txt")},
                     out, err),
            0)
      << err.str();
  for (const std::string& line : log.lines()) EXPECT_FALSE(line.starts_with("error|script")) << line;

  EXPECT_EQ(log.count("debug|commingfromhome"), 1);
  EXPECT_EQ(log.count("debug|Orange Wins"), 5);
  EXPECT_EQ(log.count("debug|Blue Wins"), 1);
  EXPECT_EQ(log.count("debug|retryingGame"), 5) << "every round but the last restarts";

  const nlohmann::json mid = readJson("mid.json");
  EXPECT_EQ(mid["scene"], "OnePlayer");
  EXPECT_EQ(mid["state"]["CanvasScript.OrangeWinCount"], 1);
  EXPECT_EQ(mid["state"]["CanvasScript.BlueWinCount"], 1);
  EXPECT_EQ(mid["state"]["StringValues.isStarted"], false) << "waiting for the third banner";

  const nlohmann::json state = readJson("final.json");
  EXPECT_EQ(state["scene"], "OnePlayer");
  EXPECT_EQ(state["state"]["CanvasScript.OrangeWinCount"], 5);
  EXPECT_EQ(state["state"]["CanvasScript.BlueWinCount"], 1);
  EXPECT_EQ(state["state"]["StringValues.GameEnd"], true);
  const nlohmann::json* result = entryNamed(state["objects"], "finalWonText");
  ASSERT_TRUE(result);
  EXPECT_EQ((*result)["active"], true);
  for (const auto& [name, text] :
       {std::pair{"WinText", "WIN"}, {"CoinText", "240"}, {"ToastTimed", "200 Coins Added"}}) {
    const nlohmann::json* shown = entryNamed(state["texts"], name);
    ASSERT_TRUE(shown) << name;
    EXPECT_EQ((*shown)["text"], text) << name;
    EXPECT_EQ((*shown)["visible"], true) << name;
  }
  const nlohmann::json* marker = entryNamed(state["objects"], "OrangeWins");
  ASSERT_TRUE(marker);
  EXPECT_EQ((*marker)["active"], true);

  eng::SettingsStore after;
  ASSERT_TRUE(after.open(file("profile.sqlite3")));
  EXPECT_EQ(after.getInt("coins"), 240);
  EXPECT_EQ(after.getInt("wins"), 3);
  EXPECT_EQ(after.getInt("totalwon"), 1);
}

}  // namespace
