// The 3D match's flow on the real "GameScene": entry from Home, one start per scene, points,
// star rows, the end of a match and its pay-out.
#include "common/toast.h"
#include "engine/physics3d.h"
#include "game_run.h"
#include "profile/achievements.h"
#include "profile/global_values.h"

#include <SDL_keycode.h>
#include <cmath>
#include <gtest/gtest.h>

namespace {

using game_test::GameRun;

const std::string kBlue = "ui/star_blue.png";
const std::string kOrange = "ui/star_orange.png";
const std::string kGrey = "ui/star_grey.png";

TEST(MatchFlow3D, HomeEntryKeepsTheSelectionAndAReloadHidesIt) {
  GameRun m;
  EXPECT_TRUE(m.shown("Arenapanel"));
  EXPECT_FALSE(m.shown("controlPanel"));
  EXPECT_FALSE(PlayerControl::onePlayerPlaying || PlayerControl::twoPlayerPlaying);

  m.startMatch(true);
  EXPECT_EQ(HomeScriptState::arena, 0);
  EXPECT_FALSE(m.shown("Arenapanel"));
  EXPECT_TRUE(PlayerControl::onePlayerPlaying);
  EXPECT_TRUE(m.shown("controlPanel"));
  EXPECT_FALSE(m.shown("playerTBtn"));
  EXPECT_EQ(m.text("P1Title"), "YOU");
  EXPECT_EQ(m.text("P2Title"), "CPU");
  // The computer plays the orange (left) character only.
  EXPECT_TRUE(m.orange().opponentRunning());
  EXPECT_FALSE(m.blue().opponentRunning());
}

// The characters sit at rest under the selection panel: their feet stay out of the zones.
TEST(MatchFlow3D, NothingScoresBeforeAnyoneHasPressed) {
  GameRun m;
  m.runFor(8.0);
  EXPECT_EQ(PlayerControl::BlueScore + PlayerControl::orangeScore, 0);
  EXPECT_FALSE(m.shown("cycleScorePanel"));
  EXPECT_FLOAT_EQ(m.engine.time().timeScale(), 1.0f);
}

// The computer's look-out sees the person's legs only when they come at it: seated, they rest
// beyond its two metres; a foot moved up to the computer's knees is seen.
TEST(MatchFlow3D, TheLookOutIsFalseForSeatedLegsAndTrueForOnesThatComeNear) {
  GameRun m;
  m.startMatch(true);
  m.runFor(0.3);  // before the computer's first press
  EXPECT_FALSE(m.orange().isBallFront());
  EXPECT_FALSE(m.orange().UpperRightLegMotor->Press);
  auto* foot = m.find("leftFootB")->get<eng::Rigidbody3D>();
  const glm::vec3 at = foot->position();
  foot->setPosition({at.x, at.y, m.orange().MidRigBody->position().z + 1.2f});
  EXPECT_TRUE(m.orange().isBallFront());
  EXPECT_TRUE(m.orange().UpperRightLegMotor->Press);
}

TEST(MatchFlow3D, TwoPlayersBeginInTheRunningSceneWithoutAComputer) {
  GameRun m;
  m.startMatch(false);
  EXPECT_TRUE(PlayerControl::twoPlayerPlaying);
  EXPECT_FALSE(m.shown("Arenapanel"));
  EXPECT_TRUE(m.shown("playerTBtn"));
  EXPECT_EQ(m.text("P1Title"), "P1");
  EXPECT_EQ(m.text("P2Title"), "P2");
  EXPECT_FALSE(m.orange().opponentRunning());
  // Space is the one player's key only: two players have L and A, and the hints say so.
  EXPECT_EQ(m.text("playerOnedownKey"), "P1: L");
  EXPECT_EQ(m.text("playerTBtnKey"), "P2: A");
  m.engine.input().keyDown(SDLK_SPACE);
  m.frame();
  EXPECT_FALSE(m.blue().UpperRightLegMotor->Press);
  m.engine.input().keyDown(SDLK_l);
  m.frame();
  EXPECT_TRUE(m.blue().UpperRightLegMotor->Press);
}

TEST(MatchFlow3D, OnePlayerPlaysLAndSpaceAndTheHintSaysSo) {
  GameRun m;
  m.startMatch(true);
  EXPECT_EQ(m.text("playerOnedownKey"), "L / SPACE");
  m.engine.input().keyDown(SDLK_SPACE);
  m.frame();
  EXPECT_TRUE(m.blue().UpperRightLegMotor->Press);
}

TEST(MatchFlow3D, APointFreezesPlayAndTheNextRoundRestoresTheRowsWithOneComputer) {
  GameRun m;
  m.startMatch(true);
  m.score(true);
  EXPECT_FLOAT_EQ(m.engine.time().timeScale(), 0.0f);
  EXPECT_TRUE(m.shown("cycleScorePanel"));
  EXPECT_EQ(m.text("cycleText"), "Round Win!");
  EXPECT_EQ(m.row("BlueRedStars"), (std::vector<std::string>{kOrange, kGrey, kGrey, kGrey, kGrey}));

  // Both the restart and the continue flags are set now; still one computer opponent.
  m.tap("continueGame");
  m.frame();
  EXPECT_TRUE(PlayerControl::restartGame && PlayerControl::contineGameCycle);
  EXPECT_FLOAT_EQ(m.engine.time().timeScale(), 1.0f);
  EXPECT_FALSE(m.shown("Arenapanel"));
  EXPECT_EQ(m.row("BlueRedStars"), (std::vector<std::string>{kOrange, kGrey, kGrey, kGrey, kGrey}));
  EXPECT_TRUE(m.orange().opponentRunning());
  EXPECT_EQ(m.engine.scheduler().pendingCalls(), 2u);  // the opponent's next press and its look-out

  m.score(false);
  EXPECT_EQ(m.text("cycleText"), "Round Lose!");
  EXPECT_EQ(m.row("orangeDullStars"), (std::vector<std::string>{kBlue, kGrey, kGrey, kGrey, kGrey}));
}

TEST(MatchFlow3D, AOnePlayerWinPays200OnceAndRestartBeginsAgainAtNil) {
  GameRun m;
  m.startMatch(true);
  PlayerControl::BlueScore = 4;
  const int before = Achievements::coins();
  m.score(true);
  EXPECT_TRUE(m.shown("gameoverPanel"));
  EXPECT_TRUE(m.resultElement(0));
  EXPECT_TRUE(m.resultElement(5)) << "the coin line over a one-player win";
  EXPECT_FALSE(m.resultElement(1));
  EXPECT_EQ(Achievements::coins(), before + PlayerControl::kWinReward);
  // A sixth point in the same step sounds and freezes, but ends nothing again.
  m.score(true);
  EXPECT_EQ(PlayerControl::BlueScore, 6);
  EXPECT_EQ(Achievements::coins(), before + PlayerControl::kWinReward);
  m.runFor(0.2);
  EXPECT_EQ(m.text("CoinsText"), std::to_string(before + PlayerControl::kWinReward));

  GlobalValues::needachance = false;
  m.tap("restart.final");
  m.frame();
  EXPECT_EQ(PlayerControl::BlueScore, 0);
  EXPECT_EQ(PlayerControl::orangeScore, 0);
  EXPECT_TRUE(GlobalValues::needachance);
  EXPECT_TRUE(PlayerControl::onePlayerPlaying);
  EXPECT_FLOAT_EQ(m.engine.time().timeScale(), 1.0f);
  EXPECT_FALSE(m.shown("gameoverPanel"));
  EXPECT_EQ(m.row("BlueRedStars"), std::vector<std::string>(5, kGrey));
}

// The result freezes the game; its stars still pop to full size, and the player's button goes.
TEST(MatchFlow3D, TheResultShowsItsStarsWhileTheGameIsFrozenAndHidesThePlayersButton) {
  GameRun m;
  m.startMatch(true);
  PlayerControl::BlueScore = 4;
  m.score(true);
  ASSERT_FLOAT_EQ(m.engine.time().timeScale(), 0.0f);
  m.runFor(1.0);
  auto fullSize = [](eng::GameObject* star) { return star && std::abs(star->transform().localScale.x - 1.0f) < 1e-3f; };
  for (auto& star : m.find("ResultStars")->children()) EXPECT_TRUE(fullSize(star.get())) << "a result star";
  for (auto& star : m.find("BlueRedStars")->children())
    if (!star->isDestroyed()) EXPECT_TRUE(fullSize(star.get())) << "a score star";
  EXPECT_FALSE(m.shown("playerOnedown"));
}

TEST(MatchFlow3D, TheFifthPointOfATwoPlayerMatchClearsBothScoresBeforeTheResult) {
  struct Case {
    bool blueWins;
    std::size_t element;
    const char* title;
  };
  for (const Case c : {Case{true, 2, "P1 Wins"}, Case{false, 3, "P2 Win"}}) {
    PlayerControl::BlueScore = PlayerControl::orangeScore = 4;
    PlayerControl::twoPlayerPlaying = PlayerControl::onePlayerPlaying = false;
    GameRun m;
    m.startMatch(false);
    const int coins = Achievements::coins();
    m.score(c.blueWins);
    EXPECT_EQ(PlayerControl::BlueScore, 0);
    EXPECT_EQ(PlayerControl::orangeScore, 0);
    EXPECT_TRUE(m.resultElement(c.element));
    EXPECT_FALSE(m.resultElement(5)) << "no coin line over a two-player result";
    EXPECT_FALSE(m.resultElement(6));
    EXPECT_EQ(m.text("WinTitle"), c.title);
    EXPECT_EQ(Achievements::coins(), coins);
  }
}

TEST(MatchFlow3D, AnotherChanceTakesTheComputerBackToFourWithTheFifthStarDull) {
  GameRun m;
  m.startMatch(true);
  PlayerControl::orangeScore = 4;
  m.runFor(0.5);  // the video has loaded
  m.score(false);
  EXPECT_TRUE(m.resultElement(1));
  EXPECT_FALSE(m.resultElement(5)) << "no coin line over a loss";
  EXPECT_TRUE(m.shown("AnotherChancePanel"));
  EXPECT_EQ(m.log.count("debug|Here Chance"), 1);

  m.tap("ShowVideoAd");
  m.watchVideo();
  m.frame(2);
  EXPECT_FALSE(GlobalValues::needachance);
  EXPECT_EQ(PlayerControl::orangeScore, 4);
  EXPECT_FALSE(PlayerControl::anotherChanceBool);
  EXPECT_FLOAT_EQ(m.engine.time().timeScale(), 1.0f);
  EXPECT_EQ(m.row("orangeDullStars"), (std::vector<std::string>{kBlue, kBlue, kBlue, kBlue, kGrey}));
  EXPECT_TRUE(m.orange().opponentRunning());
  EXPECT_TRUE(AdNetworkBridge::VideoDone.empty());

  // The offer is not made twice in one match.
  m.score(false);
  EXPECT_TRUE(m.resultElement(1));
  EXPECT_FALSE(m.shown("AnotherChancePanel"));
}

TEST(MatchFlow3D, AnEarnedChanceWaitsBehindTheVideoUntilItIsClosed) {
  GameRun m;
  m.startMatch(true);
  PlayerControl::orangeScore = 4;
  m.runFor(0.5);  // the video has loaded
  m.score(false);
  m.tap("ShowVideoAd");
  const double heldAt = m.engine.time().gameTime();
  m.runFor(8.0);  // long past the reward, the player still on the video
  EXPECT_TRUE(m.shown("AdOverlay"));
  EXPECT_TRUE(GlobalValues::needachance) << "no chance granted behind the video";
  EXPECT_EQ(PlayerControl::orangeScore, 5);
  EXPECT_EQ(m.engine.time().gameTime(), heldAt) << "the game is held behind the video";
  EXPECT_EQ(m.engine.input().focusedButton()->gameObject().name(), "AdClose")
      << "the video covers the offer, which keeps the focus only while in front";
  m.tap("AdClose");
  m.frame(2);
  EXPECT_FALSE(GlobalValues::needachance);
  EXPECT_EQ(PlayerControl::orangeScore, 4);
}

bool within(const eng::GameObject& object, const eng::GameObject& panel) {
  for (const eng::GameObject* o = &object; o; o = o->parent())
    if (o == &panel) return true;
  return false;
}

// Declined with its button or with the back key, the offer goes for good: the result keeps its
// buttons, still frozen, and the next back key goes Home.
TEST(MatchFlow3D, DecliningTheOfferLeavesTheResultWithItsButtons) {
  for (const bool byKey : {false, true}) {
    SCOPED_TRACE(byKey ? "Escape" : "NO THANKS");
    GameRun m;
    m.startMatch(true);
    PlayerControl::orangeScore = 4;
    m.runFor(0.5);
    m.score(false);
    m.runFor(1.2);
    ASSERT_TRUE(m.shown("AnotherChancePanel"));
    if (byKey) {
      m.typeKey(SDLK_ESCAPE);
    } else {
      m.tap("noThanks");
    }
    m.runFor(1.2);
    EXPECT_FALSE(m.shown("AnotherChancePanel"));
    for (const std::string& line : m.log.lines()) EXPECT_EQ(line.find("has no operation"), std::string::npos) << line;
    EXPECT_TRUE(m.resultElement(1));
    EXPECT_FLOAT_EQ(m.engine.time().timeScale(), 0.0f);
    EXPECT_EQ(PlayerControl::orangeScore, 5);
    ASSERT_NE(m.engine.input().focusedButton(), nullptr);
    EXPECT_TRUE(within(m.engine.input().focusedButton()->gameObject(), *m.find("gameoverPanel")));
    m.tap("OpenShopPanel");
    EXPECT_TRUE(m.shown("shoppanel"));
    m.find("shoppanel")->setActive(false);
    m.typeKey(SDLK_ESCAPE);
    m.frame();
    EXPECT_EQ(m.engine.activeSceneName(), "Home");
  }
}

// Resumed over the round panel, play stays frozen until NEXT ROUND: no point scores unasked.
TEST(MatchFlow3D, ResumeOverTheRoundPanelKeepsPlayFrozen) {
  GameRun m;
  m.startMatch(true);
  m.score(true);
  m.blue().showPause();
  m.runFor(1.0);
  m.tap("resume");
  m.runFor(3.0);
  EXPECT_FLOAT_EQ(m.engine.time().timeScale(), 0.0f);
  EXPECT_FALSE(m.shown("pausePanel"));
  EXPECT_TRUE(m.shown("cycleScorePanel"));
  EXPECT_EQ(PlayerControl::BlueScore + PlayerControl::orangeScore, 1);
  m.tap("continueGame");
  m.frame(2);
  EXPECT_FLOAT_EQ(m.engine.time().timeScale(), 1.0f);
}

TEST(MatchFlow3D, WithoutAVideoThereIsNoOffer) {
  GameRun m(GameRun::Mode::Fail);
  m.startMatch(true);
  PlayerControl::orangeScore = 4;
  m.score(false);
  EXPECT_TRUE(m.resultElement(1));
  EXPECT_FALSE(m.shown("AnotherChancePanel")) << "no offer that can only say no";
}

TEST(MatchFlow3D, AVideoGoneWhileTheOfferIsUpIsOnlyToldSo) {
  GameRun m;
  m.startMatch(true);
  PlayerControl::orangeScore = 4;
  m.runFor(0.5);  // the video has loaded
  m.score(false);
  ASSERT_TRUE(m.shown("AnotherChancePanel"));
  // The video goes elsewhere while the offer is up, and the next one takes long to load.
  platform::adNetworkSettings().loadDelay = 60.0f;
  Ads_Script::current->ads->rewardBasedVideo->show();
  m.frame();
  m.tap("AdClose");
  m.tap("AdSkip");
  m.tap("ShowVideoAd");
  EXPECT_EQ(m.log.count(std::string("error|") + kNoVideoMessage), 1);
  EXPECT_TRUE(m.shown("AnotherChancePanel"));
  EXPECT_TRUE(GlobalValues::needachance);
  EXPECT_FALSE(PlayerControl::anotherChanceBool);
  EXPECT_TRUE(AdNetworkBridge::VideoDone.empty());
  EXPECT_EQ(m.toastShown(), kNoVideoMessage);
  m.runFor(0.5);
  EXPECT_EQ(PlayerControl::orangeScore, 5);
}

TEST(MatchFlow3D, ResumeHidesThePauseMenuHalfASecondIntoPlay) {
  GameRun m;
  m.startMatch(true);
  m.tap("showPause");
  EXPECT_FLOAT_EQ(m.engine.time().timeScale(), 0.0f);
  m.runFor(1.0);
  EXPECT_TRUE(m.shown("pausePanel"));
  m.tap("resume");
  EXPECT_FLOAT_EQ(m.engine.time().timeScale(), 1.0f);
  m.runFor(0.4);
  EXPECT_TRUE(m.shown("pausePanel"));
  m.runFor(0.15);
  EXPECT_FALSE(m.shown("pausePanel"));
}

TEST(MatchFlow3D, TheBackKeyClosesTheFrontScreenOrPanelAndOtherwiseGoesHome) {
  {
    GameRun m;
    m.tap("openArenaPlayerOne");
    ASSERT_TRUE(m.shown("selectArena.character"));
    m.typeKey(SDLK_ESCAPE);
    EXPECT_FALSE(m.shown("selectArena.character"));
    EXPECT_TRUE(m.shown("openArenaPlayerOne"));
    EXPECT_EQ(m.engine.activeSceneName(), "GameScene");
    m.typeKey(SDLK_ESCAPE);
    EXPECT_EQ(m.engine.activeSceneName(), "Home");
  }
  GameRun m;
  m.startMatch(true);
  m.tap("showPause");
  m.typeKey(SDLK_ESCAPE);
  EXPECT_FLOAT_EQ(m.engine.time().timeScale(), 1.0f) << "the pause panel closes";
  EXPECT_EQ(m.engine.activeSceneName(), "GameScene");
  m.runFor(0.6);
  m.typeKey(SDLK_ESCAPE);
  EXPECT_EQ(m.engine.activeSceneName(), "GameScene") << "in play the back key pauses";
  EXPECT_FLOAT_EQ(m.engine.time().timeScale(), 0.0f);
  m.typeKey(SDLK_ESCAPE);
  EXPECT_FLOAT_EQ(m.engine.time().timeScale(), 1.0f) << "and a second press resumes";
  EXPECT_FALSE(m.engine.quitRequested());
}

// The pause button stays in view beside the round panel and the pause panel: however the arrows
// go, the focus stays on the panel in front.
TEST(MatchFlow3D, ArrowsKeepTheFocusOnTheFrontPanel) {
  struct Case {
    const char* panel;
    bool point;  // a point scored first: the round panel is up
    bool pause;
  };
  for (const Case c :
       {Case{"cycleScorePanel", true, false}, Case{"pausePanel", false, true}, Case{"pausePanel", true, true}}) {
    SCOPED_TRACE(std::string(c.panel) + (c.point && c.pause ? " over the round panel" : ""));
    PlayerControl::onePlayerPlaying = PlayerControl::twoPlayerPlaying = false;
    GameRun m;
    m.startMatch(true);
    if (c.point) m.score(true);
    if (c.pause) m.tap("showPause");
    m.runFor(1.2);  // slid in
    const eng::GameObject& panel = *m.find(c.panel);
    for (SDL_Keycode key : {SDLK_UP, SDLK_RIGHT, SDLK_UP, SDLK_RIGHT, SDLK_DOWN, SDLK_DOWN, SDLK_LEFT, SDLK_DOWN,
                            SDLK_RIGHT, SDLK_TAB, SDLK_TAB, SDLK_TAB}) {
      m.typeKey(key);
      const eng::UiButton* focused = m.engine.input().focusedButton();
      ASSERT_NE(focused, nullptr);
      EXPECT_TRUE(within(focused->gameObject(), panel))
          << SDL_GetKeyName(key) << " took the focus to " << focused->gameObject().name();
    }
  }
}

// The pause panel's HOME asks "LEAVE THE MATCH?" first, from the keyboard as well: STAY (the
// first choice) and Escape go back to the pause panel, only LEAVE goes Home.
TEST(MatchFlow3D, HomeOnThePausePanelAsksBeforeLeaving) {
  struct Case {
    const char* answer;
    std::vector<SDL_Keycode> keys;
    bool leaves;
  };
  for (const Case& c : {Case{"Escape", {SDLK_ESCAPE}, false}, Case{"STAY", {SDLK_RETURN}, false},
                        Case{"LEAVE", {SDLK_LEFT, SDLK_RETURN}, true}}) {
    SCOPED_TRACE(c.answer);
    PlayerControl::onePlayerPlaying = PlayerControl::twoPlayerPlaying = false;
    GameRun m;
    m.startMatch(true);
    m.score(true);
    m.tap("continueGame");
    m.frame();
    m.typeKey(SDLK_ESCAPE);  // pauses
    m.runFor(1.2);
    ASSERT_EQ(m.engine.input().focusedButton()->gameObject().name(), "resume");
    m.typeKey(SDLK_DOWN);
    m.typeKey(SDLK_DOWN);
    m.typeKey(SDLK_RETURN);
    ASSERT_TRUE(m.shown("goHome"));
    EXPECT_EQ(m.text("goHomeTitle"), "LEAVE THE MATCH?");
    EXPECT_EQ(m.engine.activeSceneName(), "GameScene");
    EXPECT_EQ(m.engine.input().focusedButton()->gameObject().name(), "goHomeNo") << "the safe answer first";

    for (SDL_Keycode key : c.keys) m.typeKey(key);
    m.frame();
    EXPECT_EQ(m.engine.activeSceneName(), c.leaves ? "Home" : "GameScene");
    if (c.leaves) {
      EXPECT_EQ(PlayerControl::BlueScore, 0);
      continue;
    }
    EXPECT_FALSE(m.shown("goHome"));
    EXPECT_TRUE(m.shown("pausePanel"));
    EXPECT_FLOAT_EQ(m.engine.time().timeScale(), 0.0f) << "still paused";
    EXPECT_EQ(m.engine.input().focusedButton()->gameObject().name(), "GoHomeEnable");
    EXPECT_EQ(PlayerControl::BlueScore, 1);
  }
}

TEST(MatchFlow3D, GoingBackHomeKeepsFlagsAndScoresButHomeClearsThem) {
  GameRun m;
  m.startMatch(true);
  m.score(true);
  m.blue().gobackHomeScene();
  m.frame();
  EXPECT_EQ(PlayerControl::BlueScore, 1);
  EXPECT_TRUE(PlayerControl::onePlayerPlaying);

  PlayerControl::restartGame = true;
  m.engine.loadSceneNow("GameScene");
  m.frame();
  m.blue().home();
  m.frame();
  EXPECT_EQ(m.engine.activeSceneName(), "Home");
  EXPECT_EQ(PlayerControl::BlueScore, 0);
  EXPECT_FALSE(PlayerControl::onePlayerPlaying || PlayerControl::restartGame || PlayerControl::contineGameCycle);
  EXPECT_FLOAT_EQ(m.engine.time().timeScale(), 1.0f);
}

}  // namespace
