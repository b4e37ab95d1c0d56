// The menus played by a script through the program, headless, from a fresh profile: Home, the
// 2D main menu, two players through the arena, table and character screens, the match dressed
// with exactly those picks, and back to Home with the back key.
#include "app/app.h"
#include "engine/engine.h"
#include "engine/render2d.h"
#include "engine/scene.h"
#include "engine/settings_store.h"
#include "support/log_capture.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <sstream>

#include <unistd.h>

namespace {

namespace fs = std::filesystem;

// What the two-player match shows on its first frame: the hall, the table and both bodies.
struct Dressing {
  std::string table, blueBody, orangeBody;
  int arena = -1;
};
Dressing seen;

std::string texture(const eng::GameObject* object) {
  const auto* sprite = object ? object->get<eng::SpriteRenderer>() : nullptr;
  return sprite ? sprite->texture() : "";
}

std::string bodyOf(const eng::GameObject* character) {
  if (!character) return "";
  for (const auto& part : character->children())
    if (texture(part.get()).ends_with("_body.png")) return texture(part.get());
  return "";
}

class DressingProbe : public eng::Behaviour {
 public:
  ENG_BEHAVIOUR(DressingProbe)
  void update() override {
    if (engine().activeSceneName() != "TwoPlayer" || !seen.table.empty()) return;
    seen.table = texture(engine().find("Table"));
    seen.blueBody = bodyOf(engine().find("Blue"));
    seen.orangeBody = bodyOf(engine().find("Orange"));
    if (const eng::GameObject* halls = engine().find("Arenas"))
      for (std::size_t i = 0; i < halls->childCount(); ++i)
        if (halls->child(i)->activeSelf()) seen.arena = static_cast<int>(i);
  }
};

const eng::SceneRegistration kFromHome{"MenuFlowFromHome", 9103, [](eng::Engine& e) {
                                         eng::GameObject& probe = e.createObject("DressingProbe");
                                         probe.add<DressingProbe>();
                                         e.keepAcrossLoads(probe);
                                         e.loadScene("Home");
                                       }};

// Clicks at human pace, each after the parts it needs have slid in.
std::string flowScript(const std::string& menuDump, const std::string& matchDump, const std::string& homeDump) {
  std::ostringstream s;
  double t = 1.0;
  auto at = [&](double wait, const std::string& action) {
    t += wait;
    s << t << " " << action << "\n";
  };
  at(0.0, "click twoDemensionalplatform");
  at(1.6, "click openArenaPlayerTwo");  // the menu's buttons have sprung in
  at(0.3, "click next.arena");
  at(0.3, "click next.arena");
  at(0.3, "click selectArena.arena");
  for (int i = 0; i < 3; ++i) at(0.3, "click next.table");
  at(0.3, "click selectArena.table");
  for (int i = 0; i < 3; ++i) at(0.3, "click next.character");
  at(0.3, "click selectArena.character");
  at(0.3, "dump " + menuDump);
  for (int i = 0; i < 5; ++i) at(0.3, "click next.character");
  at(0.3, "click selectArena.character");
  at(0.5, "dump " + matchDump);
  at(0.7, "click howTo");  // the first match on a profile tells the rule first
  at(0.3, "click startPanel");
  at(0.5, "key down Escape");  // in play the back key pauses; leaving asks
  at(0.1, "key up Escape");
  at(0.3, "click GoHomeEnable");
  at(0.3, "click goToHome");
  at(3.5, "dump " + homeDump);
  at(0.1, "quit");
  return s.str();
}

TEST(MenuFlow, FromAFreshProfileThroughEveryScreenIntoADressedMatchAndBackHome) {
  // Its own folder: other checkouts may run this test at the same time.
  const fs::path dir = fs::path(testing::TempDir()) / ("knot_menu_flow_" + std::to_string(getpid()));
  fs::remove_all(dir);
  fs::create_directories(dir);
  auto file = [&](const std::string& name) { return (dir / name).string(); };
  {
    // A fresh install that owns the picks below, with no balance written yet.
    eng::SettingsStore before;
    ASSERT_TRUE(before.open(file("profile.sqlite3")));
    for (const char* key : {"arenaT", "tableTh", "playerT", "playerF"}) before.setInt(key, 1);
    before.flush();
  }
  std::ofstream(file("flow.txt")) << flowScript(file("menu.json"), file("match.json"), file("home.json"));

  test::LogCapture log;
  std::ostringstream out, err;
  ASSERT_EQ(app::run({"--headless", "--scene", "MenuFlowFromHome", "--profile", file("profile.sqlite3"), "--script",
                      file("flow.txt")},
                     out, err),
            0)
      << err.str();
  // The loading label's dots are error lines of their own.
  for (const std::string& line : log.lines())
    EXPECT_TRUE(!line.starts_with("error|") || line.find_first_not_of(". ", 6) == std::string::npos) << line;

  auto read = [&](const std::string& name) {
    std::ifstream in(file(name));
    EXPECT_TRUE(in) << name;
    return in ? nlohmann::json::parse(in) : nlohmann::json{};
  };
  const nlohmann::json menu = read("menu.json");
  EXPECT_EQ(menu["scene"], "MainMenu");
  EXPECT_EQ(menu["state"]["SelectCharacter.playerTemp"], 3);
  EXPECT_EQ(menu["state"]["SelectCharacter.playerselected"], true);
  EXPECT_EQ(menu["state"]["HomeScript.twoD"], true);
  EXPECT_EQ(menu["focus"], "selectArena.character") << "the second pick starts on the confirm button";

  const nlohmann::json match = read("match.json");
  EXPECT_EQ(match["scene"], "TwoPlayer");
  EXPECT_EQ(match["state"]["PlayerOneFlowScript.PlayerTwo"], true);
  EXPECT_EQ(match["state"]["SelectArena.arenaNumber"], 2);
  EXPECT_EQ(match["state"]["SelectTable.tableNumber"], 3);
  EXPECT_EQ(match["state"]["SelectCharacter.playerTemp"], 3);
  EXPECT_EQ(match["state"]["SelectCharacter.playerNumber"], 5);
  EXPECT_EQ(seen.arena, 2);
  EXPECT_EQ(seen.table, "tables/table_3.png");
  EXPECT_EQ(seen.orangeBody, "characters/orange_3_body.png") << "Player I";
  EXPECT_EQ(seen.blueBody, "characters/blue_5_body.png") << "Player II";

  const nlohmann::json home = read("home.json");
  EXPECT_EQ(home["scene"], "Home");
  EXPECT_EQ(home["settings"]["coins"], 100) << "the first-run gift, and nothing charged for owned picks";
  EXPECT_EQ(home["settings"]["Give"], 1);
  fs::remove_all(dir);
}

}  // namespace
