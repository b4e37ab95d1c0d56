// The Home screen on the real scene: the first-run gift, the ad service, the slides, the back
// key, the way out to the menu and the matches, the 100-coin video and the shop over Home.
#include "common/canvas_script_state.h"
#include "common/selections.h"
#include "engine/input.h"
#include "engine/scene.h"
#include "engine/settings_store.h"
#include "menus/home_script.h"
#include "menus/menu_run.h"
#include "profile/achievements.h"
#include "services/ads_script.h"
#include "services/home_script_state.h"

#include <SDL_keycode.h>
#include <gtest/gtest.h>
#include <unistd.h>

namespace {

using menu_test::MenuRun;

int adServices(const eng::Engine& engine) {
  int n = 0;
  for (const eng::GameObject* root : engine.roots()) n += root->getInChildren<Ads_Script>().size();
  return n;
}

TEST(HomeFirstRun, GivesOneHundredOnceAndOnlyToAProfileWithNoBalance) {
  struct Case {
    const char* what;
    bool coinsStored;
    bool giveStored;
    int coins;
  };
  for (const Case& c : {Case{"fresh install", false, false, 100}, Case{"older profile", true, false, 700},
                        Case{"second launch, spent to 0", true, true, 0}}) {
    SCOPED_TRACE(c.what);
    eng::Engine engine;
    if (c.coinsStored) engine.settings().setInt("coins", c.coins);
    if (c.giveStored) engine.settings().setInt("Give", 1);
    engine.loadSceneNow("Home");
    engine.frame(menu_test::kFrame);
    EXPECT_EQ(engine.settings().getInt("coins", -1), c.coins);
    EXPECT_EQ(engine.settings().getInt("Give", 0), 1);
    engine.loadSceneNow("Home");
    EXPECT_EQ(engine.settings().getInt("coins", -1), c.coins) << "a second Home gives nothing";
  }
}

TEST(HomeFirstRun, GiftAndMarkReachTheFileInOneFlush) {
  const auto file = std::filesystem::path(testing::TempDir()) / ("home-gift-" + std::to_string(getpid()) + ".sqlite3");
  std::filesystem::remove(file);
  {
    eng::Engine engine;
    engine.settings().open(file);
    engine.loadSceneNow("Home");
  }
  eng::SettingsStore reread;
  reread.open(file);
  EXPECT_EQ(reread.getInt("coins", -1), 100);
  EXPECT_EQ(reread.getInt("Give", 0), 1);
  std::filesystem::remove(file);
}

TEST(Home, OneAdServicePerProcessAcrossHomeAndTheMenu) {
  MenuRun m("Home");
  m.tap("twoDemensionalplatform");
  m.frame(2);
  ASSERT_EQ(m.engine.activeSceneName(), "MainMenu");
  m.runFor(1.5);  // the sharing panel with the way home springs in
  m.tap("loadbacktomainscene");
  ASSERT_EQ(m.engine.activeSceneName(), "Home");
  m.frame();
  EXPECT_EQ(adServices(m.engine), 1);
  EXPECT_TRUE(HomeScript::AdsSciptInited);
}

TEST(Home, TheLoadingPanelIsUpForAWholeFrameBeforeTheMenuLoads) {
  MenuRun m("Home");
  EXPECT_FALSE(m.shown("loadingpanel"));
  m.tap("twoDemensionalplatform");
  EXPECT_EQ(m.engine.activeSceneName(), "Home");
  EXPECT_TRUE(m.shown("loadingpanel"));
  EXPECT_TRUE(HomeScript::twoD);
  m.frame();
  EXPECT_EQ(m.engine.activeSceneName(), "MainMenu");
}

// While the play buttons were still below the screen, the focus fell to a promotion tile, and an
// Enter at once opened a store page instead of the game.
TEST(Home, AnEnterRightAfterLaunchPlaysInsteadOfOpeningAPromotion) {
  MenuRun m("Home");
  EXPECT_EQ(m.engine.input().focusedButton(), m.find("twoDemensionalplatform")->get<eng::UiButton>());
  m.typeKey(SDLK_RETURN);
  m.frame();
  EXPECT_EQ(m.engine.activeSceneName(), "MainMenu");
  for (const std::string& line : m.log.lines()) EXPECT_EQ(line.find("open url"), std::string::npos) << line;
}

TEST(Home, TheThreeDimensionalChoiceRecordsTheChoiceAndLoadsItsSceneBehindThePanel) {
  MenuRun m("Home");
  ASSERT_NE(eng::SceneRegistry::instance().find("GameScene"), nullptr);
  EXPECT_TRUE(m.shown("threeDemensionalplatform"));
  HomeScript::instance->threeDemensionalplatform();
  EXPECT_EQ(HomeScript::arena, 1);
  EXPECT_FALSE(HomeScript::twoD);
  EXPECT_TRUE(m.shown("loadingpanel"));
  // With the 3D game chosen, a match of the 2D game resets the flags but starts nothing.
  HomeScript::instance->PlayOnePlayer();
  EXPECT_TRUE(PlayerOneFlowScript::playerOne) << "the mode is set even when nothing loads";
  EXPECT_TRUE(CanvasScriptState::isComingFromHome);
  m.frame(3);
  EXPECT_EQ(m.engine.activeSceneName(), "GameScene");
}

TEST(Home, QuickMatchSetsTheModeAndStartsIt) {
  for (const char* button : {"PlayOnePlayer", "PlayTwoPlayer"}) {
    SCOPED_TRACE(button);
    MenuRun m("Home");
    m.tap("openselectionpanel");
    m.tap(button);
    const bool one = std::string(button) == "PlayOnePlayer";
    EXPECT_EQ(PlayerOneFlowScript::playerOne, one);
    EXPECT_EQ(PlayerOneFlowScript::PlayerTwo, !one);
    EXPECT_EQ(m.engine.activeSceneName(), one ? "OnePlayer" : "TwoPlayer");
  }
}

TEST(Home, PartsSlideInOnTheGameClockAtNormalSpeedAndTheBottomButtonsPulseInTurn) {
  eng::Engine engine;
  engine.time().setTimeScale(0.0f);  // a paused match was left for Home
  engine.loadSceneNow("Home");
  for (int i = 0; i < 60 * 3 + 10; ++i) engine.frame(menu_test::kFrame);
  EXPECT_EQ(engine.time().timeScale(), 1.0f);
  for (const auto& [object, target] : {std::pair{"title", "titlein"},
                                       {"Playbuttons", "buttonsin"},
                                       {"Coin", "Coinin"},
                                       {"bottomUI", "bottomAnimIn"}}) {
    EXPECT_EQ(engine.find(object)->position(), engine.find(target)->position()) << object;
  }
  // 0.4 s apart: the first is growing back down while a later one has not started.
  const eng::GameObject& bar = *engine.find("bottomUI");
  for (int i = 0; i < 36; ++i) engine.frame(menu_test::kFrame);
  EXPECT_GT(bar.child(0)->transform().localScale.x, 1.0f);
  EXPECT_EQ(bar.child(5)->transform().localScale.x, 1.0f);
  for (int i = 0; i < 60 * 3; ++i) engine.frame(menu_test::kFrame);
  for (const auto& button : bar.children()) EXPECT_EQ(button->transform().localScale.x, 1.0f) << button->name();
}

TEST(HomeBackKey, OnlyAKeyDownOnHomeQuitsAndAnOpenPanelTakesItFirst) {
  MenuRun m("MainMenu");
  // An Escape that went down in another scene, which then left for Home, is still held there.
  m.engine.input().keyDown(SDLK_ESCAPE);
  m.frame();
  m.engine.loadScene("Home");
  m.frame(3);
  ASSERT_EQ(m.engine.activeSceneName(), "Home");
  EXPECT_FALSE(m.engine.quitRequested());
  m.engine.input().keyUp(SDLK_ESCAPE);
  m.runFor(3.2);  // the bottom bar slides in
  ASSERT_EQ(m.engine.activeSceneName(), "Home");

  m.tap("ShowRateusPanel");
  m.engine.input().keyDown(SDLK_ESCAPE);
  m.frame();
  m.engine.input().keyUp(SDLK_ESCAPE);
  m.frame();
  EXPECT_FALSE(m.engine.quitRequested());
  EXPECT_FALSE(m.shown("RateusPanel")) << "the back key closes the panel";

  m.engine.input().keyDown(SDLK_ESCAPE);
  m.frame();
  EXPECT_TRUE(m.engine.quitRequested());
}

// A quick tap of Escape goes down and up within one frame: it closes the panel and stays on Home.
TEST(HomeBackKey, AQuickTapClosesEachPanelWithoutQuitting) {
  struct Case {
    const char* opener;
    const char* panel;
  };
  for (const Case& c : {Case{"ShowRateusPanel", "RateusPanel"}, Case{"openselectionpanel", "selection"},
                        Case{"openPanel", "ShopPanel"}, Case{"showPanel", "sPanel"}}) {
    MenuRun m("Home");
    m.runFor(3.2);  // the bottom bar slides in
    m.tap(c.opener);
    ASSERT_TRUE(m.shown(c.panel)) << c.opener;
    m.engine.input().keyDown(SDLK_ESCAPE);
    m.engine.input().keyUp(SDLK_ESCAPE);
    m.frame(2);
    EXPECT_FALSE(m.shown(c.panel)) << c.panel;
    EXPECT_FALSE(m.engine.quitRequested()) << c.panel;
  }
}

TEST(HomeVideo, PaysOneHundredOnceForAVideoThatReportsTwice) {
  MenuRun m("Home");
  m.runFor(3.2);  // the bottom bar slides in; the video has loaded by then
  Achievements::setCoins(40);
  m.tap("watchAd");
  m.watchVideo();  // the reward's true, then the close's false
  EXPECT_EQ(m.setting("coins"), 140);
  EXPECT_EQ(m.toastShown(), "100 Coins Added");
  EXPECT_FALSE(HomeScript::Onetime);
  EXPECT_TRUE(AdNetworkBridge::VideoDone.empty());
}

TEST(HomeVideo, WithoutAVideoOrWithoutHomeItSaysSoAndPaysNothing) {
  for (const char* scene : {"Home", "MainMenu"}) {
    SCOPED_TRACE(scene);
    MenuRun m(scene, MenuRun::Mode::None);
    m.runFor(menu_test::kLoadDelay + 0.1);
    Achievements::setCoins(40);
    HomeScriptState::watchAd();
    m.frame();
    EXPECT_EQ(m.setting("coins"), 40);
    EXPECT_EQ(m.find("Toast")->get<eng::UiGroup>()->alpha, 1.0f);
    EXPECT_EQ(m.text("Toast"), kNoVideoMessage);
    EXPECT_TRUE(AdNetworkBridge::VideoDone.empty());
  }
}

TEST(HomeScriptState, NoHomeMeansTheTwoDimensionalGameAndHomeClearsItsRegistration) {
  EXPECT_TRUE(HomeScriptState::twoD);
  {
    MenuRun m("Home");
    EXPECT_NE(HomeScript::instance, nullptr);
    m.engine.loadSceneNow("MainMenu");
    EXPECT_EQ(HomeScript::instance, nullptr);
  }
}

}  // namespace

namespace {

// What leaves the game says so on screen, since the page opens where the player may not see it.
TEST(Home, RateNowLikeAndAGameTileSayWhatTheyOpen) {
  struct Case {
    std::vector<std::string> taps;
    std::string toast;  // empty: the shown tile's name, read from the tile
  };
  for (const Case& c : {Case{{"ShowRateusPanel", "OKRateNow"}, "Opening the store page"},
                        Case{{"likeUs"}, "Opening our page"}, Case{{}, ""}}) {
    SCOPED_TRACE(c.taps.empty() ? "tile" : c.taps.back());
    MenuRun m("Home");
    m.runFor(3.5);
    std::string expected = c.toast;
    if (c.taps.empty()) {
      eng::GameObject& tile = *m.find("customadpanel")->child(1);
      const std::string caption = tile.findChild("TileName")->get<eng::UiText>()->text();
      ASSERT_FALSE(caption.empty()) << "every tile names its game";
      expected = "Opening " + caption + " in the store";
      m.tap(tile.name());
    }
    for (const std::string& tap : c.taps) m.tap(tap);
    EXPECT_EQ(m.toastShown(), expected);
  }
}

TEST(Home, RateNowCountsAsRatedSoTheMatchDoesNotAskAgain) {
  MenuRun m("Home");
  m.runFor(3.5);
  m.tap("ShowRateusPanel");
  m.tap("OKRateNow");
  EXPECT_EQ(m.setting("rate"), 1);
}

TEST(MainMenu, ADirectStartHasAnAdService) {
  MenuRun m("MainMenu");
  m.frame();
  EXPECT_EQ(adServices(m.engine), 1);
  EXPECT_NE(Ads_Script::current, nullptr);
}

}  // namespace
