// Couch play through the program, headless, with nothing but controllers: script pad lines make
// real SDL virtual controllers, so the way in is the one a plugged-in controller takes.
#include "app/app.h"
#include "support/log_capture.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include <unistd.h>

namespace {

namespace fs = std::filesystem;

// A script of pad lines at human pace: each step waits, then taps or holds a button.
class PadScript {
 public:
  explicit PadScript(fs::path dir) : dir_(std::move(dir)) {}

  void line(double wait, const std::string& action) {
    t_ += wait;
    s_ << t_ << " " << action << "\n";
  }
  void tap(int pad, const std::string& button, double wait = 0.3, double hold = 0.1) {
    line(wait, "pad " + std::to_string(pad) + " down " + button);
    line(hold, "pad " + std::to_string(pad) + " up " + button);
  }
  // The path of the dump, read back after the run.
  std::string dump(const std::string& name, double wait = 0.05) {
    const std::string file = (dir_ / (name + ".json")).string();
    line(wait, "dump " + file);
    return file;
  }
  int run() {
    line(0.5, "quit");
    const std::string script = (dir_ / "pads.txt").string();
    std::ofstream(script) << s_.str();
    std::ostringstream out, err;
    const int status = app::run(
        {"--headless", "--scene", "Home", "--profile", (dir_ / "profile.sqlite3").string(), "--script", script}, out,
        err);
    EXPECT_EQ(err.str(), "");
    return status;
  }

 private:
  fs::path dir_;
  std::ostringstream s_;
  double t_ = 0.0;
};

class CouchPlay : public ::testing::Test {
 protected:
  CouchPlay() : dir(fs::path(testing::TempDir()) / ("knot_couch_" + std::to_string(getpid()))) {
    fs::remove_all(dir);
    fs::create_directories(dir);
  }
  ~CouchPlay() override { fs::remove_all(dir); }

  static nlohmann::json read(const std::string& file) {
    std::ifstream in(file);
    EXPECT_TRUE(in) << file;
    return in ? nlohmann::json::parse(in) : nlohmann::json{};
  }
  static bool shown(const nlohmann::json& dump, const std::string& name) {
    for (const auto& object : dump["objects"])
      if (object["name"] == name) return object["active"];
    return false;
  }
  static bool showsText(const nlohmann::json& dump, const std::string& text) {
    for (const auto& t : dump["texts"])
      if (t["visible"] && t["text"] == text) return true;
    return false;
  }

  // From Home into a two-player match, with the first pad alone: 2D through the main menu and
  // the arena, table and two character screens; 3D through the mode and two character picks.
  static void intoTwoPlayer2D(PadScript& s) {
    s.tap(1, "a", 0.5);
    s.tap(1, "dpdown", 1.5);
    s.tap(1, "a");
    for (int i = 0; i < 4; ++i) s.tap(1, "a", 1.0);
  }
  static void intoTwoPlayer3D(PadScript& s) {
    s.tap(1, "dpdown", 0.5);
    s.tap(1, "a");
    s.tap(1, "dpdown", 1.5);
    s.tap(1, "a");
    s.tap(1, "a", 1.5);
    s.tap(1, "a", 1.5);
  }

  fs::path dir;
};

TEST_F(CouchPlay, TwoPadsPlayBothMatchesFromHomeAndBackAndQuitWithoutAKey) {
  PadScript s(dir);
  s.line(0.5, "pad 1 attach");
  s.line(0.0, "pad 2 attach");
  intoTwoPlayer2D(s);
  const std::string match2d = s.dump("match2d", 1.0);
  s.tap(1, "a");  // the how-to of the profile's first match: south presses its button
  const std::string howToAway = s.dump("how_to_away");
  s.tap(2, "x");  // the start banner answers to any button
  // Both hold at once: each pad drives its own side.
  s.line(0.3, "pad 1 down rightshoulder");
  s.line(0.0, "pad 2 down x");
  const std::string bothHeld = s.dump("both_held", 0.1);
  s.line(0.0, "pad 1 up rightshoulder");
  s.line(0.0, "pad 2 up x");
  // The first pushes long and often, the second now and then: orange takes five rounds.
  for (int i = 0; i < 30; ++i) {
    s.tap(1, "rightshoulder", 0.3, 1.5);
    if (i % 3 == 0) s.tap(2, "x", 0.05, 0.2);
  }
  const std::string result2d = s.dump("result2d", 3.0);
  s.tap(1, "dpright");
  s.tap(1, "a");
  const std::string home = s.dump("home", 2.0);
  intoTwoPlayer3D(s);
  const std::string match3d = s.dump("match3d");
  // Any player's button goes on after a point; the result takes none of them.
  for (int i = 0; i < 100; ++i) {
    s.tap(1, "rightshoulder", 0.3, 0.4);
    if (i % 4 == 3) s.tap(2, "y", 0.05);
  }
  const std::string result3d = s.dump("result3d", 1.0);
  s.tap(1, "dpright");
  s.tap(1, "dpright");
  s.tap(1, "a");
  const std::string homeAgain = s.dump("home_again", 2.0);
  s.tap(1, "b", 0.5);  // the back key on Home ends the game
  test::LogCapture log;
  ASSERT_EQ(s.run(), 0);
  EXPECT_EQ(log.count("info|the game ends"), 1) << "ended by the pad's back key, not by the script";

  const nlohmann::json m2 = read(match2d);
  EXPECT_EQ(m2["scene"], "TwoPlayer");
  EXPECT_TRUE(shown(m2, "howTo"));
  EXPECT_FALSE(shown(read(howToAway), "howTo"));
  EXPECT_EQ(m2["state"]["PlayerOneFlowScript.PlayerTwo"], true);
  EXPECT_EQ(m2["controllers"], nlohmann::json::parse(R"([{"name":"Virtual pad 1","player":1,"side":"orange"},
                                                          {"name":"Virtual pad 2","player":2,"side":"blue"}])"));
  const nlohmann::json both = read(bothHeld);
  EXPECT_EQ(both["state"]["testButton.isButtonPressedOrange"], true);
  EXPECT_EQ(both["state"]["testButton.isButtonPressedBlue"], true);
  const nlohmann::json r2 = read(result2d);
  EXPECT_EQ(r2["state"]["CanvasScript.OrangeWinCount"], 5);
  EXPECT_TRUE(shown(r2, "finalWonText"));
  EXPECT_EQ(read(home)["scene"], "Home");

  const nlohmann::json m3 = read(match3d);
  EXPECT_EQ(m3["scene"], "GameScene");
  EXPECT_EQ(m3["state"]["PlayerControl.twoPlayerPlaying"], true);
  EXPECT_EQ(m3["timeScale"], 1.0);
  const nlohmann::json r3 = read(result3d);
  EXPECT_TRUE(shown(r3, "gameoverPanel"));
  EXPECT_EQ(r3["focus"], "restart.final");
  EXPECT_EQ(read(homeAgain)["scene"], "Home");
}

// A pad pulled out in a round pauses the match and names its side; plugged in again, that
// side plays on after Start.
TEST_F(CouchPlay, APadPulledOutPausesTheMatchAndNamesItsSideAndPluggedInAgainPlaysOn) {
  struct Case {
    const char* match;
    int pad;
    const char* side;
    const char* pressedFlag;  // 2D only: the 3D legs show in their hinges alone
  };
  for (const Case c :
       {Case{"2D", 2, "P2 (BLUE)", "testButton.isButtonPressedBlue"},
        Case{"2D", 1, "P1 (ORANGE)", "testButton.isButtonPressedOrange"}, Case{"3D", 2, "P2 (BLUE)", ""}}) {
    SCOPED_TRACE(std::string(c.match) + " pad " + std::to_string(c.pad));
    // A profile of its own, so each 2D case is a first match with its how-to.
    const fs::path caseDir = dir / (std::string(c.match) + "_pad" + std::to_string(c.pad));
    fs::create_directories(caseDir);
    PadScript s(caseDir);
    s.line(0.5, "pad 1 attach");
    s.line(0.0, "pad 2 attach");
    const bool flat = std::string(c.match) == "2D";
    if (flat) {
      intoTwoPlayer2D(s);
      s.tap(2, "x", 1.0);  // any button puts the how-to away
      s.tap(2, "a");       // the start banner
    } else {
      intoTwoPlayer3D(s);
    }
    const std::string pad = "pad " + std::to_string(c.pad);
    s.line(1.0, pad + " detach");
    const std::string pulled = s.dump("pulled", 0.3);
    s.line(1.0, pad + " attach");
    const std::string back = s.dump("back", 0.3);
    s.tap(c.pad, "start", 0.2);
    s.line(0.6, pad + " down leftshoulder");
    const std::string playing = s.dump("playing", 0.1);
    s.line(0.0, pad + " up leftshoulder");
    ASSERT_EQ(s.run(), 0);

    const nlohmann::json p = read(pulled);
    EXPECT_TRUE(shown(p, "pausePanel"));
    // The 2D pause holds the game by hiding the play area; the 3D pause stops time.
    if (flat)
      EXPECT_FALSE(shown(p, "playerTable"));
    else
      EXPECT_EQ(p["timeScale"], 0.0);
    EXPECT_TRUE(showsText(p, std::string("CONTROLLER UNPLUGGED: ") + c.side));
    EXPECT_EQ(p["controllers"].size(), 1u);
    const nlohmann::json b = read(back);
    EXPECT_TRUE(showsText(b, std::string("CONTROLLER CONNECTED: ") + c.side));
    EXPECT_EQ(b["controllers"][1]["player"], c.pad) << "the pad takes its side back";
    EXPECT_TRUE(shown(b, "pausePanel")) << "the match waits for its players";
    const nlohmann::json g = read(playing);
    EXPECT_GT(g["timeScale"], 0.0);
    if (flat) {
      EXPECT_TRUE(shown(g, "playerTable"));
      EXPECT_EQ(g["state"][c.pressedFlag], true);
    }
  }
}

// Alone against the computer, any pad plays the person's side, and the match pauses only when
// the last pad goes.
TEST_F(CouchPlay, AloneAnyPadPlaysYourSideAndOnlyTheLastPadPulledOutPauses) {
  PadScript s(dir);
  s.line(0.5, "pad 1 attach");
  s.line(0.0, "pad 2 attach");
  s.tap(1, "a", 0.5);
  s.tap(1, "a", 1.5);  // one player
  for (int i = 0; i < 3; ++i) s.tap(1, "a", 1.0);
  s.tap(2, "y", 1.0);  // any button puts the how-to away
  s.tap(2, "y");       // the start banner
  s.line(0.5, "pad 2 down y");
  const std::string second = s.dump("second", 0.1);
  s.line(0.0, "pad 2 up y");
  s.line(0.3, "pad 1 detach");
  const std::string onePulled = s.dump("one_pulled", 0.3);
  s.line(0.3, "pad 2 detach");
  const std::string lastPulled = s.dump("last_pulled", 0.3);
  ASSERT_EQ(s.run(), 0);

  const nlohmann::json two = read(second);
  EXPECT_EQ(two["scene"], "OnePlayer");
  EXPECT_EQ(two["state"]["testButton.isButtonPressedOrange"], true) << "the second pad plays the person's side";
  EXPECT_EQ(two["controllers"][1]["side"], "orange");
  const nlohmann::json one = read(onePulled);
  EXPECT_FALSE(shown(one, "pausePanel")) << "the person still has a pad";
  const nlohmann::json last = read(lastPulled);
  EXPECT_TRUE(shown(last, "pausePanel"));
  EXPECT_TRUE(showsText(last, "CONTROLLER UNPLUGGED: YOU (ORANGE)"));
}

}  // namespace
