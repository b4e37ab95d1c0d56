// The match controller on the real "OnePlayer" and "TwoPlayer" scenes: the start banner, each
// decided round turned into a banner, a star and a restart, the fifth round into the result,
// the pay-out, and the continue offer after a one-player loss.
#include "engine/audio.h"
#include "engine/settings_store.h"
#include "match3d/game_run.h"
#include "match_run.h"
#include "profile/achievements.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

namespace {

using match_test::kOneGameSecondSlowed;
using match_test::kRestartFrames;
using match_test::MatchRun;
using match_test::row;
using match_test::Side;
using match_test::StarSlot;
using Stars = std::vector<StarSlot>;

// Every start of a controller not entered from Home writes it.
const std::string kControllerStarted = "debug|Notcoming form home";

bool isRed(eng::Color c) { return c.r >= 200 && c.g <= 80 && c.b <= 80; }

int litFinalStars(const CanvasScript& c) {
  int lit = 0;
  for (const eng::GameObject* star : c.Stars)
    if (star->activeInHierarchy() && star->get<eng::Animator>()->enabled()) ++lit;
  return lit;
}

class MatchFlow : public ::testing::Test {
 protected:
  void SetUp() override { match_test::freshMatchState(); }
};

TEST_F(MatchFlow, StartBannerSaysStartAfterOneSecondAndATapShowsTheButtonsOfTheMode) {
  struct Case {
    const char* scene;
    bool blueButton;
  };
  for (const Case& c : {Case{"OnePlayer", false}, Case{"TwoPlayer", true}}) {
    SCOPED_TRACE(c.scene);
    match_test::freshMatchState();
    MatchRun m(c.scene);
    EXPECT_TRUE(m.shown("startPanel"));
    EXPECT_FALSE(m.shown("OrangeButton"));
    EXPECT_FALSE(m.shown("BlueButton"));

    m.runGameTime(0.9);
    EXPECT_NE(m.text("readyText"), "START!");
    EXPECT_FALSE(m.shown("ClickToPlayText"));
    m.runGameTime(0.2);
    EXPECT_EQ(m.text("readyText"), "START!");
    EXPECT_TRUE(m.shown("ClickToPlayText"));
    EXPECT_FALSE(StringValues::isStarted);
    EXPECT_FLOAT_EQ(m.engine.time().timeScale(), 1.5f) << "the banner waits at play speed";

    m.tap("startPanel");
    EXPECT_FALSE(m.shown("startPanel"));
    EXPECT_TRUE(StringValues::isStarted);
    EXPECT_TRUE(m.shown("OrangeButton"));
    EXPECT_EQ(m.shown("BlueButton"), c.blueButton);
    EXPECT_TRUE(m.controller().whistleSound->isPlaying());
  }
}

TEST_F(MatchFlow, ARoundDecidedBeforeTheBannerIsTappedStillCounts) {
  MatchRun m("OnePlayer");
  m.decideRound(Side::Orange);
  m.frame();
  EXPECT_EQ(CanvasScript::OrangeWinCount, 1);
  EXPECT_EQ(CanvasScript::BlueWinCount, 0);
  EXPECT_TRUE(CanvasScript::StarAdded);
  EXPECT_FALSE(StringValues::OrangeWin);
  EXPECT_TRUE(m.shown("WonText"));
  EXPECT_FALSE(StringValues::isStarted);
}

TEST_F(MatchFlow, BothRoundFlagsAtOnceCountForBlueOnly) {
  MatchRun m("TwoPlayer");
  m.startPlay();
  m.decideRound(Side::Blue);
  StringValues::OrangeWin = true;
  m.frame(10);
  EXPECT_EQ(CanvasScript::BlueWinCount, 1);
  EXPECT_EQ(CanvasScript::OrangeWinCount, 0);
  EXPECT_FALSE(StringValues::BlueWin || StringValues::OrangeWin);
}

// One name per side on every text of the match, 2D and 3D: the scoreboard, the round ribbon
// (the 3D round panel) and the line under it, and the result. The right (orange) side is "YOU"
// or "P1", the left "CPU" or "P2". The 3D round panel keeps its own one-player words.
TEST_F(MatchFlow, EveryTextNamesEachSideAsTheScoreboardDoes) {
  struct Case {
    const char* scene;  // "GameScene": the 3D match, one player or two as `onePlayer` says
    bool onePlayer;
    Side winner;
    const char* left;
    const char* right;
    const char* ribbon;
    const char* reason;
    const char* resultMarker;
    const char* result;
  };
  for (const Case& c : {
           Case{"OnePlayer", true, Side::Orange, "CPU", "YOU", "YOU SCORED!", "CPU WAS DRAGGED OVER THE LINE",
                "OrangeWins", "YOU WIN THE MATCH!"},
           Case{"OnePlayer", true, Side::Blue, "CPU", "YOU", "CPU SCORED!", "YOU WERE DRAGGED OVER THE LINE",
                "BlueWins", "CPU WINS THE MATCH!"},
           Case{"TwoPlayer", false, Side::Orange, "P2", "P1", "P1 SCORED!", "P2 WAS DRAGGED OVER THE LINE",
                "OrangeWins", "P1 WINS THE MATCH!"},
           Case{"TwoPlayer", false, Side::Blue, "P2", "P1", "P2 SCORED!", "P1 WAS DRAGGED OVER THE LINE", "BlueWins",
                "P2 WINS THE MATCH!"},
           Case{"GameScene", true, Side::Orange, "CPU", "YOU", "Round Win!", "", "OnePlayerWin", "YOU WIN THE MATCH!"},
           Case{"GameScene", true, Side::Blue, "CPU", "YOU", "Round Lose!", "", "OnePlayerLose", "CPU WINS THE MATCH!"},
           Case{"GameScene", false, Side::Orange, "P2", "P1", "P1 Win!", "", "BlueWins", "P1 WINS THE MATCH!"},
           Case{"GameScene", false, Side::Blue, "P2", "P1", "P2 Win!", "", "OrangeWins", "P2 WINS THE MATCH!"},
       }) {
    SCOPED_TRACE(std::string(c.scene) + " " + c.ribbon);
    if (std::string(c.scene) == "GameScene") {
      // The 3D right side's points are BlueScore (see the scene's sides).
      const bool rightScores = c.winner == Side::Orange;
      PlayerControl::BlueScore = PlayerControl::orangeScore = 0;
      PlayerControl::onePlayerPlaying = PlayerControl::twoPlayerPlaying = false;
      game_test::GameRun m;
      m.startMatch(c.onePlayer);
      EXPECT_EQ(m.text("P2Title"), c.left);
      EXPECT_EQ(m.text("P1Title"), c.right);
      m.score(rightScores);
      EXPECT_EQ(m.text("cycleText"), c.ribbon);
      (rightScores ? PlayerControl::BlueScore : PlayerControl::orangeScore) = PlayerControl::kPointsToWin - 1;
      m.score(rightScores);
      const eng::GameObject* marker = m.find(c.resultMarker);
      ASSERT_TRUE(marker && marker->activeSelf());
      EXPECT_EQ(marker->get<eng::UiText>()->text(), c.result);
      continue;
    }
    {
      match_test::freshMatchState();
      MatchRun m(c.scene);
      EXPECT_EQ(m.text("BlueName"), c.left);
      EXPECT_EQ(m.text("OrangeName"), c.right);
      m.playRoundWonBy(c.winner);
      EXPECT_TRUE(m.shown("WonText"));
      EXPECT_EQ(m.text("playerScoreedText"), c.ribbon);
      EXPECT_EQ(m.text("roundReasonText"), c.reason);
      const CanvasScript& canvas = m.controller();
      const eng::Color scorer = c.winner == Side::Blue ? canvas.player1Color : canvas.player2Color;
      EXPECT_EQ(m.find("playerScoreedText")->get<eng::UiText>()->outlineColor, scorer);
      EXPECT_EQ(canvas.selectedMaterial, c.winner == Side::Blue ? 1 : 0) << "the loser's side takes the colour change";
      EXPECT_EQ(CanvasScript::BlueWinCount + CanvasScript::OrangeWinCount, 1);
    }
    match_test::freshMatchState();
    (c.winner == Side::Blue ? CanvasScript::BlueWinCount : CanvasScript::OrangeWinCount) = 4;
    MatchRun m(c.scene);
    m.playRoundWonBy(c.winner);
    ASSERT_TRUE(m.shown(c.resultMarker));
    EXPECT_EQ(m.text(c.resultMarker), c.result);
  }
}

TEST_F(MatchFlow, ADecidedRoundRestartsTwoGameSecondsLaterAndOnlyTheNewStarPops) {
  MatchRun m("OnePlayer");
  EXPECT_EQ(m.stars("orangeStars"), row(0, "OrangeStar", 0));
  EXPECT_EQ(m.stars("blueStars"), row(0, "BlueStar", 0));

  struct Round {
    Side winner;
    Stars orange, blue;
  };
  const Round rounds[] = {
      {Side::Orange, row(1, "OrangeStar", 0), row(0, "BlueStar", 0)},
      {Side::Orange, row(2, "OrangeStar", 1), row(0, "BlueStar", 0)},
      {Side::Blue, row(2, "OrangeStar", 2), row(1, "BlueStar", 0)},
  };
  for (const Round& r : rounds) {
    SCOPED_TRACE(CanvasScript::BlueWinCount + CanvasScript::OrangeWinCount);
    const int restarts = m.log.count("debug|retryingGame");
    const int loads = m.log.count(kControllerStarted);
    m.playRoundWonBy(r.winner);
    EXPECT_FLOAT_EQ(m.engine.time().timeScale(), match_test::kSlowMotion) << "the controller keeps the slow motion";
    m.frame(kRestartFrames - 10);
    EXPECT_EQ(m.log.count("debug|retryingGame"), restarts);
    EXPECT_EQ(m.log.count(kControllerStarted), loads);
    m.frame(20);
    EXPECT_EQ(m.log.count("debug|retryingGame"), restarts + 1);
    EXPECT_EQ(m.log.count(kControllerStarted), loads + 1) << "the scene was reloaded";
    EXPECT_TRUE(m.shown("startPanel"));
    EXPECT_FALSE(CanvasScript::playerScored);
    EXPECT_EQ(m.stars("orangeStars"), r.orange);
    EXPECT_EQ(m.stars("blueStars"), r.blue);
  }
  EXPECT_EQ(CanvasScript::OrangeWinCount, 2);
  EXPECT_EQ(CanvasScript::BlueWinCount, 1);
}

TEST_F(MatchFlow, TheFifthRoundIsCountedWithoutBannerOrRestartAndTheResultFollowsAtOnce) {
  struct Case {
    const char* scene;
    int orange, blue;
    Side winner;
    const char* marker;
  };
  for (const Case& c :
       {Case{"OnePlayer", 4, 2, Side::Orange, "OrangeWins"}, Case{"OnePlayer", 3, 4, Side::Blue, "BlueWins"},
        Case{"TwoPlayer", 4, 4, Side::Blue, "BlueWins"}, Case{"TwoPlayer", 4, 0, Side::Orange, "OrangeWins"}}) {
    SCOPED_TRACE(std::string(c.scene) + " " + c.marker);
    match_test::freshMatchState();
    CanvasScript::OrangeWinCount = c.orange;
    CanvasScript::BlueWinCount = c.blue;
    MatchRun m(c.scene);
    m.playRoundWonBy(c.winner);
    EXPECT_EQ(std::max(CanvasScript::OrangeWinCount, CanvasScript::BlueWinCount), CanvasScript::kRoundsToWin);
    EXPECT_EQ(CanvasScript::OrangeWinCount + CanvasScript::BlueWinCount, c.orange + c.blue + 1);
    EXPECT_TRUE(m.shown("finalWonText"));
    EXPECT_TRUE(m.shown(c.marker));
    EXPECT_FALSE(m.shown("WonText")) << "no round banner for the last round";
    EXPECT_FALSE(m.shown("pauseGame"));
    EXPECT_FALSE(m.shown("OrangeButton") || m.shown("BlueButton")) << "no player button over the result";
    EXPECT_TRUE(CanvasScript::gameEnd);
    EXPECT_TRUE(StringValues::GameEnd);
    EXPECT_EQ(CanvasScript::matchcount, 1);

    m.frame(kRestartFrames + 30);
    EXPECT_EQ(m.log.count("debug|retryingGame"), 0);
    EXPECT_EQ(m.log.count(kControllerStarted), 1) << "the result stays: no restart";
    EXPECT_EQ(CanvasScript::matchcount, 1) << "the result is shown once";
  }
}

TEST_F(MatchFlow, AMatchWonPaysTheOnePlayerWinnerOnce) {
  struct Case {
    const char* scene;
    int paid;
    const char* winText;
    const char* toast;
  };
  for (const Case& c : {Case{"OnePlayer", 200, "WIN", "200 Coins Added"}, Case{"TwoPlayer", 0, nullptr, ""}}) {
    SCOPED_TRACE(c.scene);
    match_test::freshMatchState();
    CanvasScript::OrangeWinCount = 4;
    CanvasScript::BlueWinCount = 1;
    MatchRun m(c.scene);
    eng::SettingsStore& profile = m.engine.settings();
    profile.setInt("coins", 40);
    profile.setInt("wins", 7);
    profile.setInt("totalwon", 3);
    m.playRoundWonBy(Side::Orange);
    EXPECT_EQ(profile.getInt("coins"), 40 + c.paid);
    EXPECT_EQ(profile.getInt("wins"), 7 + (c.paid ? 1 : 0));
    EXPECT_EQ(profile.getInt("totalwon"), 3 + (c.paid ? 1 : 0));
    EXPECT_EQ(m.toastShown(), c.toast);
    if (c.winText) {
      EXPECT_EQ(m.controller().WinText->text(), c.winText);
    }
    EXPECT_EQ(litFinalStars(m.controller()), CanvasScript::kRoundsToWin);
    EXPECT_EQ(m.log.count("debug|FinalWin Text at 493"), 1);

    m.frame(c.paid + 60);
    EXPECT_EQ(m.text("CoinText"), std::to_string(40 + c.paid)) << "counted up one coin a frame";
    EXPECT_EQ(profile.getInt("coins"), 40 + c.paid) << "paid once";
    EXPECT_EQ(profile.getInt("wins"), 7 + (c.paid ? 1 : 0));
    EXPECT_EQ(profile.getInt("totalwon"), 3 + (c.paid ? 1 : 0));
  }
}

TEST_F(MatchFlow, TheCoinDisplayFollowsTheStoredBalanceDuringPlay) {
  MatchRun m("OnePlayer");
  m.startPlay();
  Achievements::setCoins(750);
  m.frame();
  EXPECT_EQ(m.text("coinText"), "750");
}

TEST_F(MatchFlow, AOnePlayerLossShowsLoseInRedWithAStarPerRoundThePersonWon) {
  for (int personRounds = 0; personRounds <= 4; ++personRounds) {
    SCOPED_TRACE(personRounds);
    match_test::freshMatchState();
    CanvasScript::OrangeWinCount = personRounds;
    CanvasScript::BlueWinCount = 4;
    MatchRun m("OnePlayer");
    m.engine.settings().setInt("coins", 40);
    m.playRoundWonBy(Side::Blue);
    const CanvasScript& c = m.controller();
    EXPECT_EQ(c.WinText->text(), "LOSE");
    EXPECT_TRUE(isRed(c.WinText->color));
    EXPECT_TRUE(isRed(m.find("ResultLabel")->get<eng::UiText>()->color)) << "the label beside it turns red too";
    EXPECT_EQ(litFinalStars(c), personRounds);
    EXPECT_TRUE(m.shown("BlueWins"));
    EXPECT_FALSE(m.shown("OrangeWins"));
    EXPECT_EQ(m.engine.settings().getInt("coins"), 40);
    EXPECT_EQ(m.log.count("debug|FinalWin Text at 525"), 1);
  }
}

TEST_F(MatchFlow, ATwoPlayerWinLightsEveryFinalStarInTheWinnersColour) {
  struct Case {
    Side winner;
    const char* marker;
    const char* logLine;
    const char* star;
  };
  for (const Case& c : {Case{Side::Blue, "BlueWins", "debug|FinalWin Text at 585", "ui/star_blue.png"},
                        Case{Side::Orange, "OrangeWins", "debug|FinalWin Text at 493", "ui/star_orange.png"}}) {
    SCOPED_TRACE(c.marker);
    match_test::freshMatchState();
    CanvasScript::OrangeWinCount = 4;
    CanvasScript::BlueWinCount = 4;
    MatchRun m("TwoPlayer");
    m.playRoundWonBy(c.winner);
    EXPECT_EQ(litFinalStars(m.controller()), CanvasScript::kRoundsToWin);
    for (const eng::GameObject* star : m.controller().Stars) EXPECT_EQ(star->get<eng::UiImage>()->texture(), c.star);
    EXPECT_TRUE(m.shown(c.marker));
    EXPECT_EQ(m.log.count(c.logLine), 1);
  }
}

TEST_F(MatchFlow, TheWordOfPraiseCrownsAWinNeverThePersonsLoss) {
  struct Case {
    const char* scene;
    int orange, blue;
    Side winner;
    bool praised;
  };
  for (const Case& c : {Case{"OnePlayer", 4, 2, Side::Orange, true}, Case{"OnePlayer", 2, 4, Side::Blue, false},
                        Case{"TwoPlayer", 2, 4, Side::Blue, true}, Case{"OnePlayer", 4, 0, Side::Orange, false}}) {
    SCOPED_TRACE(std::string(c.scene) + " " + std::to_string(c.orange) + "-" + std::to_string(c.blue));
    match_test::freshMatchState();
    CanvasScript::OrangeWinCount = c.orange;
    CanvasScript::BlueWinCount = c.blue;
    MatchRun m(c.scene);
    m.playRoundWonBy(c.winner);
    const std::vector<std::string>& words = m.controller().allGrats;
    const bool praised = std::find(words.begin(), words.end(), m.text("Congrats")) != words.end();
    EXPECT_EQ(praised, c.praised) << m.text("Congrats");
  }
}

// The SQLite header's change counter (bytes 24 to 27, big-endian) goes up by one per commit.
std::uint32_t commitsOf(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  unsigned char bytes[28] = {};
  in.read(reinterpret_cast<char*>(bytes), sizeof bytes);
  return std::uint32_t(bytes[24]) << 24 | std::uint32_t(bytes[25]) << 16 | std::uint32_t(bytes[26]) << 8 | bytes[27];
}

TEST_F(MatchFlow, AOnePlayerWinIsPaidIntoTheProfileInOneCommit) {
  const std::filesystem::path file =
      std::filesystem::path(testing::TempDir()) / ("knot_payout_" + std::to_string(::getpid()) + ".sqlite3");
  std::filesystem::remove(file);
  CanvasScript::OrangeWinCount = 4;
  MatchRun m("OnePlayer");
  eng::SettingsStore& profile = m.engine.settings();
  ASSERT_TRUE(profile.open(file));
  profile.setInt("coins", 40);
  profile.flush();
  m.startPlay();
  const std::uint32_t before = commitsOf(file);
  m.decideRound(Side::Orange);
  m.frame();
  EXPECT_EQ(commitsOf(file), before + 1);
  eng::SettingsStore reader;
  ASSERT_TRUE(reader.open(file));
  EXPECT_EQ(reader.getInt("coins"), 240);
  EXPECT_EQ(reader.getInt("wins"), 1);
  EXPECT_EQ(reader.getInt("totalwon"), 1);
  std::filesystem::remove(file);
}

TEST_F(MatchFlow, TheContinueOfferComesWithTheResultOfAOnePlayerLossOncePerMatch) {
  struct Case {
    const char* scene;
    Side winner;
    bool offerStillOpen;
    bool offered;
  };
  for (const Case& c : {Case{"OnePlayer", Side::Blue, true, true}, Case{"OnePlayer", Side::Blue, false, false},
                        Case{"OnePlayer", Side::Orange, true, false}, Case{"TwoPlayer", Side::Blue, true, false}}) {
    SCOPED_TRACE(std::string(c.scene) + (c.winner == Side::Blue ? " blue" : " orange") +
                 (c.offerStillOpen ? " open" : " used"));
    match_test::freshMatchState();
    GlobalValues::needachance = c.offerStillOpen;
    CanvasScript::OrangeWinCount = 4;
    CanvasScript::BlueWinCount = 4;
    MatchRun m(c.scene);
    m.playRoundWonBy(c.winner);
    m.frame();
    EXPECT_FLOAT_EQ(m.engine.time().timeScale(), match_test::kSlowMotion) << "the result runs in slow motion";
    EXPECT_EQ(m.shown("watchVidePanel"), c.offered) << "with the result, not over it later";
    if (c.offered) {
      EXPECT_FALSE(GlobalValues::needachance) << "offered once per match";
    }
    m.runFor(3.0);
    EXPECT_EQ(m.shown("watchVidePanel"), c.offered);
  }
}

}  // namespace
