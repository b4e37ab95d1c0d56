// The match played from the keyboard alone, on the real "OnePlayer" and "TwoPlayer" scenes: the
// start banner, the focus on the panels, Escape as the back key, keys while a rewarded video
// plays, and the pause when the window loses the keyboard.
#include "match_run.h"

#include <gtest/gtest.h>

namespace {

using match_test::kOneGameSecondSlowed;
using match_test::MatchRun;
using match_test::Side;
using Mode = platform::AdNetworkSettings::Mode;

constexpr float kAdLength = 1.0f;

class MatchKeys : public ::testing::Test {
 protected:
  void SetUp() override {
    match_test::freshMatchState();
    platform::adNetworkSettings() = {Mode::Ready, kAdLength, 0.5f};
  }

  // A one-player match lost to the computer, up to the continue offer.
  static void loseUpToTheOffer(MatchRun& m) {
    CanvasScript::BlueWinCount = 4;
    m.playRoundWonBy(Side::Blue);
    m.runFor(kOneGameSecondSlowed + 0.1);
    ASSERT_TRUE(m.shown("watchVidePanel"));
  }
};

TEST_F(MatchKeys, EnterSpaceOrAPlayersOwnKeyStartsTheRound) {
  struct Case {
    const char* scene;
    SDL_Keycode key;
  };
  for (const Case& c : {Case{"OnePlayer", SDLK_RETURN}, Case{"OnePlayer", SDLK_SPACE}, Case{"OnePlayer", SDLK_l},
                        Case{"TwoPlayer", SDLK_a}, Case{"TwoPlayer", SDLK_l}, Case{"TwoPlayer", SDLK_KP_ENTER}}) {
    SCOPED_TRACE(std::string(c.scene) + " " + SDL_GetKeyName(c.key));
    match_test::freshMatchState();
    MatchRun m(c.scene);
    m.runGameTime(1.1);
    m.key(SDLK_x);
    m.key(SDLK_TAB);
    ASSERT_TRUE(m.shown("startPanel")) << "other keys leave the banner up";
    m.key(c.key);
    EXPECT_FALSE(m.shown("startPanel"));
    EXPECT_TRUE(StringValues::isStarted);
    EXPECT_TRUE(m.shown("OrangeButton"));
    EXPECT_FALSE(testButton::isButtonPressedOrange || testButton::isButtonPressedBlue)
        << "the key that starts the round presses no player's button";
  }
}

TEST_F(MatchKeys, ThePauseAndBackButtonsAnswerWhileTheBannerIsUp) {
  MatchRun m("OnePlayer");
  m.runGameTime(1.1);
  m.tap("pauseGame");
  EXPECT_TRUE(m.shown("pausePanel"));
  EXPECT_FALSE(StringValues::isStarted) << "the pause did not start the round";
  m.tap("resume");
  EXPECT_TRUE(m.shown("startPanel"));
  m.tap("quitgame");
  m.frame();
  EXPECT_EQ(m.engine.activeSceneName(), "Home");
}

TEST_F(MatchKeys, EscapeClosesTheFrontPanelFirstThenPausesAgain) {
  MatchRun m("OnePlayer");
  m.startPlay();
  m.tap("pauseGame");
  m.tap("GoHomeEnable");  // the leave question over the pause panel
  ASSERT_TRUE(m.shown("goHome"));

  m.key(SDLK_ESCAPE);
  EXPECT_FALSE(m.shown("goHome"));
  EXPECT_TRUE(m.shown("pausePanel"));
  m.key(SDLK_ESCAPE);
  EXPECT_FALSE(m.shown("pausePanel"));
  EXPECT_TRUE(m.shown("playerTable")) << "resumed";
  m.key(SDLK_ESCAPE);
  m.frame();
  EXPECT_EQ(m.engine.activeSceneName(), "OnePlayer");
  EXPECT_TRUE(m.shown("pausePanel"));
  EXPECT_EQ(m.focused(), "resume");
}

TEST_F(MatchKeys, EscapeAfterTheMatchLeavesForHome) {
  CanvasScript::OrangeWinCount = 4;
  MatchRun m("TwoPlayer");
  m.playRoundWonBy(match_test::Side::Orange);
  ASSERT_TRUE(m.shown("finalWonText"));
  m.key(SDLK_ESCAPE);
  m.frame();
  EXPECT_EQ(m.engine.activeSceneName(), "Home");
}

TEST_F(MatchKeys, ThePausePanelIsWorkedWithArrowsAndEnter) {
  MatchRun m("OnePlayer");
  m.startPlay();
  EXPECT_EQ(m.focused(), "pauseGame");
  m.key(SDLK_RETURN);
  ASSERT_TRUE(m.shown("pausePanel"));
  EXPECT_EQ(m.focused(), "resume");

  std::vector<std::string> path;
  for (SDL_Keycode k : {SDLK_DOWN, SDLK_DOWN, SDLK_DOWN, SDLK_LEFT, SDLK_RIGHT, SDLK_RIGHT, SDLK_UP}) {
    m.key(k);
    path.push_back(m.focused());
  }
  EXPECT_EQ(path, (std::vector<std::string>{"loadAgain.pause", "GoHomeEnable", "rateUs", "ChangeSound", "rateUs",
                                            "likeUs", "GoHomeEnable"}));
  m.key(SDLK_RETURN);
  EXPECT_TRUE(m.shown("goHome"));
  EXPECT_EQ(m.focused(), "goHomeNo") << "the safe answer first";
  m.key(SDLK_SPACE);
  EXPECT_FALSE(m.shown("goHome"));
  EXPECT_EQ(m.engine.activeSceneName(), "OnePlayer");
}

TEST_F(MatchKeys, TheResultPanelTakesTheFocusAndEnterGoesHome) {
  CanvasScript::OrangeWinCount = 4;
  MatchRun m("TwoPlayer");
  m.playRoundWonBy(Side::Orange);
  ASSERT_TRUE(m.shown("finalWonText"));
  EXPECT_EQ(m.focused(), "loadAgain.final");
  m.key(SDLK_RIGHT);
  EXPECT_EQ(m.focused(), "goToHome.final");
  m.key(SDLK_RETURN);
  m.frame();
  EXPECT_EQ(m.engine.activeSceneName(), "Home");
}

TEST_F(MatchKeys, TheContinueOfferIsWorkedByKeysAndEscapeDeclinesIt) {
  {
    MatchRun m("OnePlayer");
    loseUpToTheOffer(m);
    EXPECT_FALSE(m.shown("OrangeButton")) << "no player button over the offer";
    EXPECT_EQ(m.focused(), "WatchVideo");
    m.key(SDLK_ESCAPE);
    EXPECT_FALSE(m.shown("watchVidePanel"));
    EXPECT_TRUE(m.shown("finalWonText"));
    EXPECT_EQ(m.engine.activeSceneName(), "OnePlayer");
    EXPECT_EQ(m.focused(), "loadAgain.final");
  }
  match_test::freshMatchState();
  MatchRun m("OnePlayer");
  loseUpToTheOffer(m);
  m.runFor(1.0);  // the video has loaded
  m.key(SDLK_RETURN);
  EXPECT_TRUE(m.shown("AdOverlay"));
}

TEST_F(MatchKeys, KeysDuringAVideoGoToTheAdAndAFullyWatchedOneStillContinues) {
  CanvasScript::OrangeWinCount = 2;
  MatchRun m("OnePlayer");
  loseUpToTheOffer(m);
  m.runFor(1.0);
  m.tap("WatchVideo");
  ASSERT_TRUE(m.shown("AdOverlay"));
  m.key(SDLK_l);
  m.key(SDLK_a);
  m.runFor(kAdLength + 0.1);  // watched to the reward
  EXPECT_EQ(m.engine.activeSceneName(), "OnePlayer");
  EXPECT_TRUE(m.shown("AdOverlay"));
  EXPECT_EQ(m.focused(), "AdClose");

  m.key(SDLK_ESCAPE);  // the back key closes the ad; the game behind never sees it
  m.frame();
  EXPECT_FALSE(m.shown("AdOverlay"));
  EXPECT_EQ(m.engine.activeSceneName(), "OnePlayer");
  EXPECT_EQ(m.log.count("debug|Watch Video Panel"), 1) << "the continue was granted";
  EXPECT_EQ(CanvasScript::OrangeWinCount, 2);
  EXPECT_EQ(CanvasScript::BlueWinCount, 4);
  m.key(SDLK_ESCAPE);  // the keys are the game's again
  m.frame();
  EXPECT_TRUE(m.shown("pausePanel"));
}

TEST_F(MatchKeys, EscapeOrEnterBeforeTheVideosEndOnlyAsksToGiveTheRewardUp) {
  MatchRun m("OnePlayer");
  loseUpToTheOffer(m);
  m.runFor(1.0);
  m.tap("WatchVideo");
  m.frame();
  for (SDL_Keycode key : {SDLK_ESCAPE, SDLK_RETURN}) {
    m.key(key);
    m.frame();
    EXPECT_TRUE(m.shown("AdQuestion"));
    EXPECT_EQ(m.focused(), "AdKeepWatching");
    m.key(SDLK_RETURN);
    EXPECT_FALSE(m.shown("AdQuestion"));
    EXPECT_TRUE(m.shown("AdOverlay"));
  }
  EXPECT_EQ(m.engine.activeSceneName(), "OnePlayer");
  EXPECT_EQ(m.log.count("debug|Watch Video Panel"), 0);
}

TEST_F(MatchKeys, LosingTheWindowPausesARoundInPlayOnly) {
  struct Case {
    const char* when;
    bool started;
    bool pauses;
  };
  for (const Case& c : {Case{"banner up", false, false}, Case{"in play", true, true}}) {
    SCOPED_TRACE(c.when);
    match_test::freshMatchState();
    MatchRun m("OnePlayer");
    if (c.started) m.startPlay();
    m.engine.input().windowFocusLost();
    m.frame();
    EXPECT_EQ(m.shown("pausePanel"), c.pauses);
    EXPECT_EQ(m.shown("playerTable"), !c.pauses);
  }
  match_test::freshMatchState();
  CanvasScript::OrangeWinCount = 4;
  MatchRun m("OnePlayer");
  m.playRoundWonBy(Side::Orange);
  m.engine.input().windowFocusLost();
  m.frame();
  EXPECT_FALSE(m.shown("pausePanel")) << "a match that is over is not paused";
}

}  // namespace
