// The in-match menus on the real "OnePlayer" scene, through its buttons: pause and resume, the
// ways home and the replay, the continue offer over the in-game test ad network, rating and like.
#include "engine/settings_store.h"
#include "match_run.h"

#include <gtest/gtest.h>

namespace {

using match_test::kOneGameSecondSlowed;
using match_test::MatchRun;
using match_test::row;
using match_test::Side;
using Mode = platform::AdNetworkSettings::Mode;

constexpr float kAdLength = 1.0f;
constexpr float kLoadDelay = 0.5f;

class InMatchMenus : public ::testing::Test {
 protected:
  void SetUp() override {
    match_test::freshMatchState();
    platform::adNetworkSettings() = {Mode::Ready, kAdLength, kLoadDelay};
  }

  // A one-player match lost to the computer, up to the continue offer.
  static void loseUpToTheOffer(MatchRun& m) {
    m.playRoundWonBy(Side::Blue);
    ASSERT_EQ(CanvasScript::BlueWinCount, CanvasScript::kRoundsToWin);
    m.runFor(kOneGameSecondSlowed + 0.1);
    ASSERT_TRUE(m.shown("watchVidePanel"));
  }

  static AdNetworkBridge& bridge() { return *Ads_Script::current->ads; }
};

TEST_F(InMatchMenus, PauseHidesThePlayAreaUntilResumed) {
  MatchRun m("OnePlayer");
  m.startPlay();
  const eng::GameObject& body = *m.find("BlueBody");
  m.tap("pauseGame");
  EXPECT_TRUE(m.shown("pausePanel"));
  EXPECT_FALSE(m.shown("playerTable"));
  EXPECT_EQ(m.log.count("debug|Loading Pausal Panel"), 1);

  // Undecided, the play speed comes back on the next frame: only the hidden play area holds.
  const eng::Vec2 heldAt = body.position();
  m.runFor(1.0);
  EXPECT_FLOAT_EQ(m.engine.time().timeScale(), 1.5f);
  EXPECT_EQ(body.position(), heldAt);

  m.tap("resume");
  EXPECT_FALSE(m.shown("pausePanel"));
  EXPECT_TRUE(m.shown("playerTable"));
}

TEST_F(InMatchMenus, PauseDoesNothingOnceTheMatchIsOver) {
  CanvasScript::OrangeWinCount = 4;
  MatchRun m("OnePlayer");
  m.playRoundWonBy(Side::Orange);
  ASSERT_TRUE(StringValues::GameEnd);
  m.controller().call("pauseGame");  // its button is hidden by then; the call is what a stray tap would make
  m.frame();
  EXPECT_FALSE(m.shown("pausePanel"));
  EXPECT_TRUE(m.shown("playerTable"));
  EXPECT_FLOAT_EQ(m.engine.time().timeScale(), match_test::kSlowMotion);
  EXPECT_EQ(m.log.count("debug|Loading Pausal Panel"), 0);
}

TEST_F(InMatchMenus, PauseAfterADecisionHoldsTheRestartAndResumeGoesOnAtNormalSpeed) {
  MatchRun m("OnePlayer");
  m.startPlay();
  m.decideRound(Side::Orange);
  m.frame(30);
  m.tap("pauseGame");
  EXPECT_FLOAT_EQ(m.engine.time().timeScale(), 0.0f);
  m.runFor(10.0);
  EXPECT_EQ(m.log.count("debug|retryingGame"), 0) << "the restart waits on game time";

  m.tap("resume");
  m.frame(5);
  EXPECT_FLOAT_EQ(m.engine.time().timeScale(), 1.0f) << "not the slow motion of the decision";
  m.runGameTime(2.0);
  EXPECT_EQ(m.log.count("debug|retryingGame"), 1);
}

TEST_F(InMatchMenus, LeavingKeepsOrClearsTheScore) {
  enum class From { Play, Result };
  struct Case {
    From from;
    std::vector<std::string> taps;
    const char* scene;
    int orange, blue;
    bool offerOpen;
  };
  const Case cases[] = {
      {From::Play, {"quitgame"}, "Home", 2, 3, false},
      {From::Play, {"pauseGame", "GoHomeEnable", "goToHome"}, "Home", 0, 0, true},
      {From::Result, {"goToHome.final"}, "Home", 0, 0, true},
      {From::Result, {"loadAgain.final"}, "OnePlayer", 0, 0, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.taps.back());
    match_test::freshMatchState();
    CanvasScript::OrangeWinCount = 2;
    CanvasScript::BlueWinCount = c.from == From::Result ? 4 : 3;
    GlobalValues::needachance = false;
    MatchRun m("OnePlayer");
    m.startPlay();
    if (c.from == From::Result) {
      m.decideRound(Side::Blue);
      m.frame();
      ASSERT_TRUE(StringValues::GameEnd);
      CanvasScript::BlueWinCount = 3;  // what the replay and the way home must clear
    }
    for (const std::string& name : c.taps) m.tap(name);
    EXPECT_EQ(m.engine.activeSceneName(), c.scene);
    EXPECT_EQ(CanvasScript::OrangeWinCount, c.orange);
    EXPECT_EQ(CanvasScript::BlueWinCount, c.blue);
    EXPECT_EQ(GlobalValues::needachance, c.offerOpen);
    if (std::string(c.scene) == "OnePlayer") {
      EXPECT_FALSE(StringValues::GameEnd);
      EXPECT_TRUE(m.shown("startPanel"));
      EXPECT_EQ(m.stars("blueStars"), row(0, "BlueStar", 0));
    }
  }
}

// Escape is one key away from a player's own: in play it pauses, a second press resumes, and
// leaving asks from the pause panel as its HOME button does.
TEST_F(InMatchMenus, TheBackKeyPausesAndResumesAndLeavingStillAsks) {
  CanvasScript::OrangeWinCount = 2;
  CanvasScript::BlueWinCount = 1;
  MatchRun m("OnePlayer");
  m.startPlay();
  m.key(SDLK_ESCAPE);
  m.frame(2);
  EXPECT_EQ(m.engine.activeSceneName(), "OnePlayer");
  EXPECT_TRUE(m.shown("pausePanel"));
  EXPECT_FALSE(m.shown("playerTable"));
  m.key(SDLK_ESCAPE);
  EXPECT_FALSE(m.shown("pausePanel"));
  EXPECT_TRUE(m.shown("playerTable"));

  m.key(SDLK_ESCAPE);
  m.tap("GoHomeEnable");
  EXPECT_TRUE(m.shown("goHome")) << "HOME asks first";
  m.tap("goToHome");
  m.frame(2);
  EXPECT_EQ(m.engine.activeSceneName(), "Home");
  EXPECT_FALSE(m.engine.quitRequested()) << "leaving the match does not quit the game";
}

TEST_F(InMatchMenus, EveryNewMatchFromHomeStartsFromNothing) {
  struct Case {
    const char* button;
    const char* scene;
    bool onePlayer;
  };
  for (const Case& c : {Case{"PlayOnePlayer", "OnePlayer", true}, Case{"PlayTwoPlayer", "TwoPlayer", false}}) {
    SCOPED_TRACE(c.button);
    match_test::freshMatchState();
    CanvasScript::OrangeWinCount = 4;
    CanvasScript::BlueWinCount = 2;
    MatchRun m("OnePlayer");
    m.playRoundWonBy(Side::Orange);
    ASSERT_TRUE(StringValues::GameEnd);
    m.tap("quitgame");
    ASSERT_EQ(m.engine.activeSceneName(), "Home");
    EXPECT_EQ(CanvasScript::OrangeWinCount, 5) << "leaving by quitgame keeps the score";

    m.tap("openselectionpanel");
    m.tap(c.button);
    m.frame();  // the match's controller starts
    EXPECT_EQ(m.engine.activeSceneName(), c.scene);
    EXPECT_EQ(PlayerOneFlowScript::playerOne, c.onePlayer);
    EXPECT_EQ(PlayerOneFlowScript::PlayerTwo, !c.onePlayer);
    EXPECT_EQ(CanvasScript::OrangeWinCount, 0);
    EXPECT_EQ(CanvasScript::BlueWinCount, 0);
    EXPECT_FALSE(StringValues::GameEnd);
    EXPECT_FALSE(CanvasScript::isComingFromHome);
    EXPECT_EQ(m.log.count("debug|commingfromhome"), 1);
    EXPECT_EQ(m.stars("orangeStars"), row(0, "OrangeStar", 0));
  }
}

TEST_F(InMatchMenus, AskingForTheVideoWithNoneLoadedShowsAToastAndKeepsTheOffer) {
  CanvasScript::BlueWinCount = 4;
  MatchRun m("OnePlayer");
  loseUpToTheOffer(m);
  // The video goes elsewhere while the offer is up, and the next one takes its time to load.
  platform::adNetworkSettings().loadDelay = 8.0f;
  bridge().rewardBasedVideo->show();
  m.frame();
  m.tap("AdClose");
  m.tap("AdSkip");
  m.tap("WatchVideo");
  EXPECT_EQ(m.toastShown(), kNoVideoMessage);
  EXPECT_TRUE(m.shown("watchVidePanel"));
  EXPECT_FALSE(m.shown("AdOverlay"));
  EXPECT_TRUE(AdNetworkBridge::VideoDone.empty());

  m.runFor(8.0);
  m.tap("WatchVideo");
  EXPECT_FALSE(m.shown("watchVidePanel"));
  EXPECT_TRUE(m.shown("AdOverlay")) << "asked again once loaded, the video starts";
}

TEST_F(InMatchMenus, AContinueAfterALossReloadsOneRoundFromTheEndOnce) {
  CanvasScript::OrangeWinCount = 3;
  CanvasScript::BlueWinCount = 4;
  MatchRun m("OnePlayer");
  loseUpToTheOffer(m);
  m.tap("WatchVideo");
  m.runFor(kAdLength + 0.1);  // watched to the reward
  m.tap("AdClose");

  EXPECT_EQ(m.engine.activeSceneName(), "OnePlayer");
  EXPECT_EQ(m.log.count("debug|Watch Video Panel"), 1);
  EXPECT_EQ(CanvasScript::OrangeWinCount, 3);
  EXPECT_EQ(CanvasScript::BlueWinCount, 4);
  EXPECT_FALSE(StringValues::GameEnd);
  EXPECT_TRUE(m.shown("startPanel"));
  EXPECT_EQ(m.stars("orangeStars"), row(3, "OrangeStar", 3)) << "no star is new";
  EXPECT_EQ(m.stars("blueStars"), row(4, "BlueStar", 4)) << "no star is new";
  EXPECT_TRUE(AdNetworkBridge::VideoDone.empty());

  // The computer's next round ends the match again, this time with no offer.
  m.playRoundWonBy(Side::Blue);
  EXPECT_TRUE(m.shown("finalWonText"));
  m.runFor(kOneGameSecondSlowed + 1.0);
  EXPECT_FALSE(m.shown("watchVidePanel"));
}

TEST_F(InMatchMenus, ARewardThenTheCloseInOneFrameGrantsTheContinueOnly) {
  CanvasScript::OrangeWinCount = 1;
  CanvasScript::BlueWinCount = 4;
  MatchRun m("OnePlayer");
  loseUpToTheOffer(m);
  m.tap("WatchVideo");
  // The order a rewarded video tells its outcome in: true at the reward, false at the close.
  bridge().HandleRewardBasedVideoRewarded("coins", 1.0);
  bridge().HandleRewardBasedVideoClosed();
  m.frame();
  EXPECT_EQ(m.engine.activeSceneName(), "OnePlayer") << "the false of the close reached the offer";
  EXPECT_EQ(CanvasScript::OrangeWinCount, 1);
  EXPECT_EQ(CanvasScript::BlueWinCount, 4);
  EXPECT_EQ(m.log.count("debug|Watch Video Panel"), 1);
  EXPECT_TRUE(AdNetworkBridge::VideoDone.empty());
}

TEST_F(InMatchMenus, ClosingTheVideoBeforeItsRewardBringsTheOfferBack) {
  CanvasScript::OrangeWinCount = 2;
  CanvasScript::BlueWinCount = 4;
  MatchRun m("OnePlayer");
  loseUpToTheOffer(m);
  m.tap("WatchVideo");
  m.frame();
  m.tap("AdClose");
  m.tap("AdSkip");
  m.frame();
  EXPECT_FALSE(m.shown("AdOverlay"));
  EXPECT_EQ(m.engine.activeSceneName(), "OnePlayer") << "not sent Home";
  EXPECT_TRUE(m.shown("watchVidePanel"));
  EXPECT_FALSE(m.shown("FinalButtons"));
  EXPECT_EQ(m.log.count("debug|Watch Video Panel"), 0);
  EXPECT_TRUE(AdNetworkBridge::VideoDone.empty());
  m.tap("cancelAd");
  EXPECT_TRUE(m.shown("loadAgain.final"));
  EXPECT_EQ(CanvasScript::BlueWinCount, 0);
}

TEST_F(InMatchMenus, AnEarnedContinueWaitsBehindTheVideoUntilItIsClosed) {
  CanvasScript::OrangeWinCount = 1;
  CanvasScript::BlueWinCount = 4;
  MatchRun m("OnePlayer");
  loseUpToTheOffer(m);
  m.tap("WatchVideo");
  const double heldAt = m.engine.time().gameTime();
  m.runFor(kAdLength + 3.0);  // the reward is earned, the player is still on the video
  EXPECT_TRUE(m.shown("AdOverlay"));
  EXPECT_EQ(m.log.count("debug|Watch Video Panel"), 0);
  EXPECT_EQ(CanvasScript::BlueWinCount, 5);
  EXPECT_EQ(m.engine.time().gameTime(), heldAt) << "the game is held behind the video";
  m.tap("AdClose");
  EXPECT_EQ(m.log.count("debug|Watch Video Panel"), 1);
  EXPECT_EQ(CanvasScript::BlueWinCount, 4);
  EXPECT_TRUE(m.shown("startPanel")) << "the continued match waits for the player";
}

TEST_F(InMatchMenus, TheOfferComesInsteadOfTheResultsButtonsAndOnlyWithAVideo) {
  struct Case {
    Mode ads;
    bool offered;
  };
  for (const Case& c :
       {Case{Mode::Ready, true}, Case{Mode::Interstitial, false}, Case{Mode::Fail, false}, Case{Mode::None, false}}) {
    SCOPED_TRACE(static_cast<int>(c.ads));
    match_test::freshMatchState();
    platform::adNetworkSettings() = {c.ads, kAdLength, kLoadDelay};
    CanvasScript::BlueWinCount = 4;
    MatchRun m("OnePlayer");
    m.playRoundWonBy(Side::Blue);
    m.runFor(kOneGameSecondSlowed + 2.0);
    EXPECT_TRUE(m.shown("finalWonText"));
    EXPECT_EQ(m.shown("watchVidePanel"), c.offered);
    EXPECT_EQ(m.shown("FinalButtons"), !c.offered) << "the offer stands in the buttons' place";
    EXPECT_EQ(m.focused(), c.offered ? "WatchVideo" : "loadAgain.final");
    if (c.offered) {
      const eng::Rect offer = eng::canvasRect(*m.find("watchVidePanel"));
      const eng::Rect buttons = eng::canvasRect(*m.find("FinalButtons"));
      EXPECT_EQ(offer.centre(), buttons.centre());
    }
  }
}

TEST_F(InMatchMenus, DecliningTheOfferLeavesTheResultWithTheCountersAtZero) {
  CanvasScript::OrangeWinCount = 2;
  CanvasScript::BlueWinCount = 4;
  MatchRun m("OnePlayer");
  loseUpToTheOffer(m);
  m.tap("cancelAd");
  EXPECT_FALSE(m.shown("watchVidePanel"));
  EXPECT_TRUE(m.shown("finalWonText"));
  EXPECT_EQ(m.engine.activeSceneName(), "OnePlayer");
  EXPECT_EQ(CanvasScript::OrangeWinCount, 0);
  EXPECT_EQ(CanvasScript::BlueWinCount, 0);
  EXPECT_FALSE(StringValues::BlueWin || StringValues::OrangeWin);
  m.runFor(3.0);
  EXPECT_FALSE(m.shown("watchVidePanel"));
}

TEST_F(InMatchMenus, TheRatingPanelIsOfferedAtTheStartOfTheThirdMatchUntilRated) {
  struct Case {
    int matches;
    int rated;
    bool offered;
    int matchesAfter;
  };
  for (const Case& c : {Case{3, 0, true, 0}, Case{3, 1, false, 3}, Case{2, 0, false, 2}}) {
    SCOPED_TRACE(std::to_string(c.matches) + " matches, rate " + std::to_string(c.rated));
    match_test::freshMatchState();
    MatchRun m("OnePlayer");
    // The next match starts in the same engine, whose store now holds the rating.
    m.engine.settings().setInt("rate", c.rated);
    CanvasScript::matchcount = c.matches;
    m.engine.loadSceneNow("OnePlayer");
    m.frame();
    EXPECT_EQ(m.shown("ratepanel"), c.offered);
    EXPECT_EQ(CanvasScript::matchcount, c.matchesAfter);
  }
}

TEST_F(InMatchMenus, RateButtonsRecordTheRatingRestoreTheTimeScaleAndLeaveThePanelUp) {
  struct Case {
    const char* button;
    bool panelUp;
    bool tapped;  // with the rating panel up, the pause panel's buttons are behind it
  };
  for (const Case& c : {Case{"onrateclickyes", true, true}, Case{"rateUs", false, true}, Case{"rateUs", true, false}}) {
    SCOPED_TRACE(std::string(c.button) + (c.panelUp ? " over the rating panel" : ""));
    match_test::freshMatchState();
    CanvasScript::matchcount = c.panelUp ? 3 : 0;
    MatchRun m("OnePlayer");
    ASSERT_EQ(m.shown("ratepanel"), c.panelUp);
    m.decideRound(Side::Orange);  // the controller stops forcing the play speed
    m.frame();
    m.controller().call("pauseGame");
    m.frame();
    ASSERT_FLOAT_EQ(m.engine.time().timeScale(), 0.0f);
    if (c.tapped) {
      m.tap(c.button);
    } else {
      m.controller().call(c.button);
      m.frame();
    }
    EXPECT_FLOAT_EQ(m.engine.time().timeScale(), 1.0f);
    EXPECT_EQ(m.engine.settings().getInt("rate"), 1);
    EXPECT_EQ(m.shown("ratepanel"), c.panelUp);
    bool storePage = false;
    for (const std::string& line : m.log.lines())
      storePage |= line.starts_with("info|open url: https://play.google.com/store/apps/details?id=");
    EXPECT_TRUE(storePage);
  }
}

TEST_F(InMatchMenus, RatingLaterHidesThePanel) {
  CanvasScript::matchcount = 3;
  MatchRun m("OnePlayer");
  m.tap("onrateclickno");
  EXPECT_FALSE(m.shown("ratepanel"));
  EXPECT_EQ(m.engine.settings().getInt("rate"), 0);
}

TEST_F(InMatchMenus, LikeFromThePausePanelRestoresTheTimeScale) {
  MatchRun m("OnePlayer");
  m.playRoundWonBy(Side::Blue);
  m.tap("pauseGame");
  ASSERT_FLOAT_EQ(m.engine.time().timeScale(), 0.0f);
  m.tap("likeUs");
  EXPECT_FLOAT_EQ(m.engine.time().timeScale(), 1.0f);
}

}  // namespace
