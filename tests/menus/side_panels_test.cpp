// The shop, the coin panel, the shop's opener over Home, the main menu's sliding shop, the
// loading dots and the character unlock panel.
#include "menus/side_panels.h"
#include "common/selections.h"
#include "engine/tween.h"
#include "menus/home_script.h"
#include "menus/main_panel_script.h"
#include "menus/menu_run.h"
#include "menus/unlocker.h"
#include "profile/achievements.h"
#include "services/ads_script.h"

#include <SDL_keycode.h>
#include <gtest/gtest.h>

namespace {

using menu_test::MenuRun;

TEST(Shop, AWatchedVideoPaysFiveHundredAndTheCountShowsItNextFrame) {
  MenuRun m("Home");
  m.runFor(3.2);
  Achievements::setCoins(20);
  m.tap("openPanel");
  ASSERT_TRUE(m.shown("ShopPanel"));
  EXPECT_EQ(m.text("CoinsCount"), "20");
  m.tap("ShowVideoAd.Shop");
  m.watchVideo();
  EXPECT_EQ(m.setting("coins"), 520);
  m.frame();
  EXPECT_EQ(m.text("CoinsCount"), "520");
  EXPECT_TRUE(AdNetworkBridge::VideoDone.empty());
}

TEST(Shop, WithoutAVideoItSaysSoOnTheToast) {
  MenuRun m("Home", MenuRun::Mode::None);
  m.runFor(3.2);
  m.tap("openPanel");
  m.tap("ShowVideoAd.Shop");
  EXPECT_EQ(m.text("Toast"), kNoVideoMessage);
  EXPECT_EQ(m.find("Toast")->get<eng::UiGroup>()->alpha, 1.0f);
  EXPECT_TRUE(AdNetworkBridge::VideoDone.empty());
}

TEST(Shop, APanelThatGoesWhileItsVideoRunsIsNotCalledBack) {
  MenuRun m("Home");
  m.runFor(3.2);
  m.tap("openPanel");
  m.tap("ShowVideoAd.Shop");
  ASSERT_FALSE(AdNetworkBridge::VideoDone.empty());
  m.engine.loadSceneNow("MainMenu");
  EXPECT_TRUE(AdNetworkBridge::VideoDone.empty());
}

// The shop from the coin display and the heroes panel left the promotion tiles showing beside
// them, under the shade.
TEST(HomePanels, EveryPanelHidesThePromotionTilesUntilTheBackKeyClosesIt) {
  MenuRun m("Home");
  m.runFor(3.5);
  for (const auto& [opener, panel] : {std::pair{"OpenShopPanel", "ShopPanel"},
                                      {"openPanel", "ShopPanel"},
                                      {"showPanel", "sPanel"},
                                      {"ShowRateusPanel", "RateusPanel"},
                                      {"openselectionpanel", "selection"}}) {
    SCOPED_TRACE(opener);
    ASSERT_TRUE(m.shown("customadpanel"));
    m.tap(opener);
    EXPECT_TRUE(m.shown(panel));
    EXPECT_FALSE(m.shown("customadpanel"));
    m.typeKey(SDLK_ESCAPE);
    EXPECT_FALSE(m.shown(panel));
    EXPECT_TRUE(m.shown("customadpanel"));
  }
  EXPECT_EQ(m.engine.activeSceneName(), "Home");
}

// Home's promotion panel belongs to Home: the shop hides it there and nowhere else.
TEST(ShopOpener, TouchesThePromotionPanelOnlyOverHome) {
  MenuRun m("Home");
  ASSERT_TRUE(HomeScript::instance->customadpanel);
  eng::GameObject& promotion = *HomeScript::instance->customadpanel;
  EXPECT_TRUE(promotion.activeSelf());
  Settings& opener = *m.engine.findComponent<Settings>();
  opener.openPanel();
  EXPECT_FALSE(promotion.activeSelf());
  EXPECT_TRUE(m.shown("ShopPanel"));
  opener.closePanel();
  EXPECT_TRUE(promotion.activeSelf());
  EXPECT_FALSE(m.shown("ShopPanel"));

  // The same opener in another scene, with a panel of Home's somehow still known.
  eng::GameObject& kept = m.engine.createObject("kept promotion");
  m.engine.keepAcrossLoads(kept);
  m.engine.loadSceneNow("MainMenu");
  eng::GameObject& holder = m.engine.createObject("opener");
  Settings& elsewhere = holder.add<Settings>();
  HomeScript stillKnown;
  stillKnown.customadpanel = &kept;
  HomeScript::instance = &stillKnown;
  elsewhere.openPanel();
  EXPECT_TRUE(kept.activeSelf());
  HomeScript::instance = nullptr;
}

TEST(CoinPanel, NoVideoChangesTheQuestionUntilThePanelIsClosed) {
  MenuRun m("MainMenu", MenuRun::Mode::None);
  m.runFor(1.6);
  m.tap("openPanel");
  EXPECT_TRUE(m.shown("CoinPanel"));
  EXPECT_FALSE(m.shown("money"));
  EXPECT_EQ(m.text("coinText"), "Watch Ad To get 500 coins?");
  m.tap("ShowVideoAd.coins");
  EXPECT_EQ(m.text("coinText"), kNoVideoMessage);
  m.tap("closePanel");
  EXPECT_FALSE(m.shown("CoinPanel"));
  m.tap("openPanel");
  EXPECT_EQ(m.text("coinText"), "Watch Ad To get 500 coins?");
}

TEST(CoinPanel, AWatchedVideoPaysFiveHundredAndASkippedOneNothing) {
  for (bool watched : {true, false}) {
    SCOPED_TRACE(watched ? "watched" : "skipped");
    MenuRun m("MainMenu");
    createAdService(m.engine);  // made by Home, which this run skipped
    m.runFor(1.6);
    Achievements::setCoins(0);
    m.tap("openPanel");
    m.tap("ShowVideoAd.coins");
    if (watched) {
      m.watchVideo();
    } else {
      m.skipVideo();
    }
    EXPECT_EQ(m.setting("coins"), watched ? 500 : 0);
    EXPECT_TRUE(AdNetworkBridge::VideoDone.empty());
  }
}

TEST(MainMenu, PartsSpringInAndTheShopSlidesInAndOutWhileTheGameIsHeld) {
  MenuRun m("MainMenu");
  m.engine.time().setTimeScale(0.0f);
  m.runFor(1.6);
  for (const auto& [object, target] : {std::pair{"Title", "TitlePos"},
                                       {"openArenaPlayerOne", "P1Pos"},
                                       {"openArenaPlayerTwo", "P2Pos"},
                                       {"SharingPanel", "SharingPos"}}) {
    EXPECT_EQ(m.find(object)->position(), m.find(target)->position()) << object;
  }
  m.tap("OpenShop");
  m.runFor(1.05);
  EXPECT_EQ(m.find("ShopPanel")->position(), m.find("ShopPos")->position());
  m.tap("close.ShopPanel");
  m.runFor(1.05);
  EXPECT_EQ(m.find("ShopPanel")->position(), m.find("BottomHidePos")->position());
  EXPECT_FALSE(m.shown("ShopPanel")) << "parked off screen, it keeps no buttons in reach";
}

// The back key presses every bound button in front: with the menu's HOME in reach under the shop,
// it closed the shop and left for Home at once.
TEST(MainMenu, TheOpenShopKeepsTheMenuBehindItOutOfReach) {
  MenuRun m("MainMenu");
  m.runFor(1.6);
  m.tap("OpenShop");
  m.runFor(1.05);
  for (const char* behind : {"loadbacktomainscene", "open.share", "openPanel", "openArenaPlayerOne"})
    EXPECT_FALSE(eng::isInFront(m.engine, *m.find(behind)->get<eng::UiButton>())) << behind;
  m.typeKey(SDLK_ESCAPE);
  m.runFor(1.05);
  EXPECT_EQ(m.engine.activeSceneName(), "MainMenu");
  EXPECT_FALSE(m.shown("ShopPanel"));
  EXPECT_TRUE(eng::isInFront(m.engine, *m.find("loadbacktomainscene")->get<eng::UiButton>()));
  m.typeKey(SDLK_ESCAPE);
  m.frame();
  EXPECT_EQ(m.engine.activeSceneName(), "Home") << "with the shop gone the back key leaves";
}

// Opened again before its slide away had ended, the shop was parked and hidden by that slide.
TEST(MainMenu, TheShopOpenedAgainWhileSlidingAwayStaysOpen) {
  MenuRun m("MainMenu");
  m.runFor(1.6);
  m.tap("OpenShop");
  m.runFor(1.05);
  m.tap("close.ShopPanel");
  m.runFor(0.4);
  m.tap("OpenShop");
  m.runFor(1.5);
  EXPECT_TRUE(m.shown("ShopPanel"));
  EXPECT_EQ(m.find("ShopPanel")->position(), m.find("ShopPos")->position());
  EXPECT_TRUE(eng::isInFront(m.engine, *m.find("close.ShopPanel")->get<eng::UiButton>()));
}

TEST(MainMenu, ModeButtonsLeaveExactlyOneModeSet) {
  MenuRun m("MainMenu");
  m.runFor(1.3);
  m.tap("openArenaPlayerOne");
  EXPECT_TRUE(PlayerOneFlowScript::playerOne);
  m.tap("back.arena");
  m.tap("openArenaPlayerTwo");
  EXPECT_FALSE(PlayerOneFlowScript::playerOne);
  EXPECT_TRUE(PlayerOneFlowScript::PlayerTwo);
  EXPECT_EQ(m.log.count("debug|Here Goes Second Player!!!!"), 1);
}

TEST(LoadingDots, CycleThroughFourTextsAndLeaveDottedTextsAlone) {
  struct Case {
    const char* start;
    std::vector<std::string> ticks;
  };
  for (const Case& c : {Case{"Loading", {"Loading .", "Loading . .", "Loading . . .", "Loading", "Loading ."}},
                        Case{"Wait...", {"Wait...", "Wait..."}}, Case{"A....", {"A....", "A...."}}}) {
    SCOPED_TRACE(c.start);
    eng::Engine engine;
    eng::GameObject& label = engine.createObject("label");
    label.add<eng::UiText>(c.start);
    label.add<loadingTextAnim>();
    engine.frame(0.05);  // starts; the first tick is 0.1 s in
    bool first = true;
    for (const std::string& expected : c.ticks) {
      for (int i = 0; i < (first ? 1 : 5); ++i) engine.frame(0.1);
      first = false;
      EXPECT_EQ(label.get<eng::UiText>()->text(), expected);
    }
  }
}

TEST(Unlocker, OwnedCharactersLoseTheirLockAndBuyingChargesOnce) {
  MenuRun m("Home");
  m.runFor(3.2);
  m.engine.settings().setInt("playerTh", 1);
  m.tap("showPanel");
  ASSERT_TRUE(m.shown("sPanel"));
  for (int i = 2; i <= 7; ++i) EXPECT_EQ(m.shown("lockedCHaracters." + std::to_string(i)), i != 4) << i;
  EXPECT_GE(m.log.count("debug|Three"), 1);

  Achievements::setCoins(3999);
  m.tap("unlockAchieve.3");
  EXPECT_EQ(m.setting("coins"), 3999);
  EXPECT_EQ(m.log.count("debug|Get Some Cash Dummy..."), 1);
  Achievements::setCoins(4000);
  Unlocker& unlocker = *m.engine.findComponent<Unlocker>();
  unlocker.unlockAchieve(3);
  unlocker.unlockAchieve(3);  // its button is still up until the next frame
  m.frame();
  EXPECT_EQ(m.setting("coins"), 0);
  EXPECT_FALSE(m.shown("lockedCHaracters.3"));
}

}  // namespace

namespace {

// Each toggle panel of the menu: its opener shows it, NOT NOW (or the back key) hides it, and its
// answer does what it says and puts the panel away.
TEST(MainMenu, TheTogglePanelsOpenCloseAndDoWhatTheySay) {
  struct Case {
    const char* opener;
    const char* panel;
    const char* answer;  // the panel's main button
    const char* closer;  // its way out
    const char* toast;   // what the answer says on screen; empty for none
    bool openerStays;
  };
  for (const Case& c : {Case{"openPanel.settings", "settingP", "ChangeSound", "closePanel.settings", "", true},
                        Case{"open.like", "likeUS", "likeUs.menu", "close.like", "Opening our page", false},
                        Case{"open.rate", "rateUS", "rateUs.menu", "close.rate", "Opening the store page", false},
                        Case{"open.share", "shareUS", "ShareUs", "close.share", "", true}}) {
    SCOPED_TRACE(c.panel);
    MenuRun m("MainMenu");
    m.runFor(1.6);
    m.tap(c.opener);
    EXPECT_TRUE(m.shown(c.panel));
    m.typeKey(SDLK_ESCAPE);
    EXPECT_FALSE(m.shown(c.panel)) << "the back key closes only the panel";
    EXPECT_EQ(m.engine.activeSceneName(), "MainMenu");
    m.tap(c.opener);
    m.tap(c.closer);
    EXPECT_FALSE(m.shown(c.panel));
    m.tap(c.opener);
    const int sound = m.setting("sound");
    m.tap(c.answer);
    if (std::string(c.panel) == "settingP") {
      EXPECT_NE(m.setting("sound"), sound) << "the switch switched";
      EXPECT_TRUE(m.shown(c.panel));
    } else {
      EXPECT_FALSE(m.shown(c.panel));
    }
    if (*c.toast) EXPECT_EQ(m.toastShown(), c.toast);
    if (std::string(c.panel) == "rateUS") EXPECT_EQ(m.setting("rate"), 1);
    EXPECT_EQ(m.shown(c.opener), c.openerStays);
  }
}

}  // namespace
