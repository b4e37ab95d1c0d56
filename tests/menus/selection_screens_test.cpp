// The arena, table and character screens on the real main menu: browsing, the lock overlay,
// buying, the two-player picks and the way back.
#include "common/selections.h"
#include "menus/menu_run.h"
#include "menus/select_arena.h"
#include "menus/select_character.h"
#include "menus/select_table.h"
#include "profile/achievements.h"
#include "support/test_folder.h"

#include <gtest/gtest.h>

namespace {

using menu_test::MenuRun;

// From the main panel through the arena and table screens to the character screen.
void toCharacterScreen(MenuRun& m, const std::string& mode) {
  m.tap(mode);
  m.tap("selectArena.arena");
  m.tap("selectArena.table");
  ASSERT_TRUE(m.shown("playerObj"));
}

TEST(CharacterScreen, TwoPlayersPickThreeThenFiveAndTheMatchStarts) {
  MenuRun m("MainMenu");
  Achievements::setCoins(100000);
  for (const char* key : {"playerT", "playerF"}) m.engine.settings().setInt(key, 1);
  toCharacterScreen(m, "openArenaPlayerTwo");
  EXPECT_EQ(m.text("PlayerTitle.character"), "Select Player I");
  for (int i = 0; i < 3; ++i) m.tap("next.character");
  m.tap("selectArena.character");
  EXPECT_EQ(m.text("PlayerTitle.character"), "Select Player II");
  EXPECT_EQ(SelectCharacter::playerTemp, 3);
  EXPECT_EQ(SelectCharacter::playerNumber, 0) << "the second pick starts at character 0";
  for (int i = 0; i < 5; ++i) m.tap("next.character");
  m.tap("selectArena.character");
  EXPECT_EQ(SelectCharacter::playerTemp, 3);
  EXPECT_EQ(SelectCharacter::playerNumber, 5);
  EXPECT_EQ(m.engine.activeSceneName(), "TwoPlayer");
  EXPECT_EQ(m.setting("coins"), 100000) << "confirming owned characters costs nothing";
}

TEST(CharacterScreen, BackDuringEitherPickForgetsBothAndStartsOverAtPlayerOne) {
  for (bool duringSecond : {false, true}) {
    SCOPED_TRACE(duringSecond ? "second pick" : "first pick");
    MenuRun m("MainMenu");
    toCharacterScreen(m, "openArenaPlayerTwo");
    m.tap("next.character");
    if (duringSecond) m.tap("selectArena.character");
    m.tap("back.character");
    EXPECT_FALSE(m.shown("playerObj"));
    EXPECT_TRUE(m.shown("arenaObj")) << "back leads to the arena screen";
    EXPECT_EQ(SelectCharacter::playerTemp, 0);
    EXPECT_EQ(SelectCharacter::playerNumber, 0);
    m.tap("selectArena.arena");
    m.tap("selectArena.table");
    EXPECT_EQ(m.text("PlayerTitle.character"), "Select Player I");
    m.tap("selectArena.character");
    EXPECT_EQ(m.engine.activeSceneName(), "MainMenu") << "the first pick again, not the match";
  }
}

TEST(CharacterScreen, OnePlayerWrapsAroundAndNeverLocksCharacterZero) {
  MenuRun m("MainMenu");
  toCharacterScreen(m, "openArenaPlayerOne");
  EXPECT_EQ(m.text("PlayerTitle.character"), "Select Player");
  EXPECT_FALSE(m.shown("lockScreen.character"));
  m.tap("previous.character");
  EXPECT_EQ(SelectCharacter::playerNumber, 7);
  EXPECT_EQ(m.find("midImage.character")->get<eng::UiImage>()->texture(), "characters/orange_7_body.png");
  EXPECT_EQ(m.text("numberofCoins.character"), "12000");
  EXPECT_EQ(m.find("lockImage.character")->get<eng::UiImage>()->texture(), "ui/lock_gold.png");
  m.tap("next.character");
  EXPECT_EQ(SelectCharacter::playerNumber, 0);
  m.frame();
  EXPECT_FALSE(m.shown("lockScreen.character"));
  m.tap("selectArena.character");
  EXPECT_EQ(m.engine.activeSceneName(), "OnePlayer");
}

// Character 2 costs 2000.
TEST(CharacterScreen, BuyingChargesOnceWithEnoughCoinsAndOpensTheShopWithout) {
  struct Case {
    int coins;
    int left;
    int flag;
    const char* toast;
    bool shop;
  };
  for (const Case& c : {Case{2500, 500, 1, "Buy Successfully", false}, Case{1999, 1999, 0, "Not enough coins", true}}) {
    SCOPED_TRACE(c.coins);
    MenuRun m("MainMenu");
    Achievements::setCoins(c.coins);
    toCharacterScreen(m, "openArenaPlayerOne");
    m.tap("next.character");
    m.tap("next.character");
    EXPECT_TRUE(m.shown("lockScreen.character"));
    EXPECT_EQ(m.text("numberofCoins.character"), "2000");
    m.tap("unlockPlayer");
    // A second press before the overlay has gone.
    m.find("unlockPlayer")->get<eng::UiButton>()->onClick.front()();
    m.frame();
    EXPECT_EQ(m.setting("coins"), c.left);
    EXPECT_EQ(m.setting("playerO"), c.flag);
    EXPECT_EQ(m.toastShown(), c.toast);
    m.runFor(menus::LockOverlay::kHoldAfterBuy + 0.1);
    EXPECT_EQ(m.shown("lockScreen.character"), !c.flag);
    EXPECT_EQ(m.shown("ShopPanel.unlock"), c.shop);
  }
}

// Two taps on UNLOCK, a tenth of a second apart: one buy, and the second tap does not press the
// confirm button the bought item uncovers.
TEST(SelectionScreens, ADoubleTapOnUnlockBuysOnceAndDoesNotConfirm) {
  struct Case {
    const char* screen;
    const char* unlock;
    const char* confirm;
    const char* flag;
  };
  for (const Case& c : {Case{"arenaObj", "unlockArena", "selectArena.arena", "arenaO"},
                        Case{"tableObj", "unlockTable", "selectArena.table", "tableO"},
                        Case{"playerObj", "unlockPlayer", "selectArena.character", "playerA"}}) {
    SCOPED_TRACE(c.screen);
    MenuRun m("MainMenu");
    Achievements::setCoins(10000);
    m.tap("openArenaPlayerOne");
    if (std::string(c.screen) != "arenaObj") m.tap("selectArena.arena");
    if (std::string(c.screen) == "playerObj") m.tap("selectArena.table");
    ASSERT_TRUE(m.shown(c.screen));
    m.tap(std::string("next.") + (c.screen == std::string("arenaObj")   ? "arena"
                                  : c.screen == std::string("tableObj") ? "table"
                                                                        : "character"));
    const eng::Vec2 at = eng::canvasRect(*m.find(c.unlock)).centre();
    for (int tap = 0; tap < 2; ++tap) {
      m.engine.input().pointerDown(eng::kMousePointer, at);
      m.engine.input().pointerUp(eng::kMousePointer, at);
      m.runFor(0.1);
    }
    EXPECT_EQ(m.setting(c.flag), 1);
    EXPECT_EQ(m.setting("coins"), 8500) << "bought once";
    EXPECT_TRUE(m.shown(c.screen)) << "the second tap did not confirm";
    EXPECT_EQ(m.engine.activeSceneName(), "MainMenu");
    m.runFor(menus::LockOverlay::kHoldAfterBuy + 0.1);
    EXPECT_TRUE(m.shown(c.confirm)) << "the bought item can be confirmed once the tap is over";
  }
}

TEST(ArenaScreen, OpeningShowsArenaZeroAndTheBalance) {
  MenuRun m("MainMenu");
  Achievements::setCoins(1234);
  m.tap("openArenaPlayerOne");
  EXPECT_FALSE(m.shown("MainPanel")) << "one screen up at a time";
  m.tap("next.arena");
  m.tap("next.arena");
  EXPECT_EQ(m.text("numberofCoins.arena"), "2000");
  EXPECT_EQ(m.text("CoinsText"), "1234");
  m.tap("back.arena");
  EXPECT_EQ(SelectArena::arenaNumber, 0);
  EXPECT_TRUE(m.shown("MainPanel"));
  m.tap("openArenaPlayerTwo");
  EXPECT_EQ(m.find("midImage.arena")->get<eng::UiImage>()->texture(), "arenas/arena_0.png");
  EXPECT_FALSE(m.shown("lockScreen.arena"));
  Achievements::setCoins(99);
  m.frame();
  EXPECT_EQ(m.text("CoinsText"), "99") << "a change made elsewhere shows on the next frame";
}

TEST(ArenaScreen, WrapsAroundAndKeepsTheChoiceThroughTheTableScreen) {
  MenuRun m("MainMenu");
  m.engine.settings().setInt("arenaS", 1);
  m.tap("openArenaPlayerOne");
  m.tap("previous.arena");
  EXPECT_EQ(SelectArena::arenaNumber, 6);
  EXPECT_FALSE(m.shown("lockScreen.arena"));
  m.tap("selectArena.arena");
  EXPECT_TRUE(m.shown("tableObj"));
  m.tap("back.table");
  EXPECT_TRUE(m.shown("arenaObj"));
  EXPECT_EQ(SelectArena::arenaNumber, 6);
  m.tap("next.arena");
  EXPECT_EQ(SelectArena::arenaNumber, 0);
}

// HOME on the arena screen kept a locked arena as the choice, and Home's quick match played it.
TEST(ArenaScreen, HomeKeepsAnOwnedArenaButNotALockedOneForTheQuickMatch) {
  for (const bool owned : {true, false}) {
    SCOPED_TRACE(owned ? "owned" : "locked");
    MenuRun m("MainMenu");
    if (owned) m.engine.settings().setInt("arenaTh", 1);
    m.tap("openArenaPlayerOne");
    for (int i = 0; i < 3; ++i) m.tap("next.arena");
    ASSERT_EQ(m.shown("lockScreen.arena"), !owned);
    m.tap("Homescene");
    m.frame();
    ASSERT_EQ(m.engine.activeSceneName(), "Home");
    m.runFor(1.0);
    m.tap("openselectionpanel");
    m.tap("PlayOnePlayer");
    m.frame();
    ASSERT_EQ(m.engine.activeSceneName(), "OnePlayer");
    EXPECT_EQ(SelectArena::arenaNumber, owned ? 3 : 0);
    EXPECT_EQ(m.setting("arenaTh"), owned ? 1 : 0);
  }
}

// Arenas 7 to 9 are not reached by browsing; the screen still shows and takes them.
TEST(ArenaScreen, WinEarnedArenasOpenAtTheirWinCount) {
  struct Case {
    int arena;
    int wins;
    bool open;
  };
  for (const Case& c : {Case{7, 5, false}, Case{7, 6, true}, Case{8, 11, false}, Case{8, 12, true}, Case{9, 19, false},
                        Case{9, 20, true}}) {
    SCOPED_TRACE(testing::Message() << "arena " << c.arena << ", " << c.wins << " wins");
    MenuRun m("MainMenu");
    Achievements::setCoins(50);
    Achievements::setWins(c.wins);
    m.tap("openArenaPlayerOne");
    SelectArena::arenaNumber = c.arena;
    m.frame();
    EXPECT_EQ(m.shown("lockScreen.arena"), !c.open);
    if (c.open) continue;
    EXPECT_EQ(m.text("numberofCoins.arena"), "Win " + std::to_string(Achievements::arenaPrice(c.arena)) + " Fights ");
    EXPECT_FALSE(m.shown("coinImage.arena"));
    m.tap("unlockArena");
    EXPECT_EQ(m.toastShown(), "Win Required Games To Unlock");
    EXPECT_FALSE(m.shown("ShopPanel.unlock"));
    Achievements::setWins(c.wins + 1);
    m.find("unlockArena")->get<eng::UiButton>()->onClick.front()();
    m.runFor(menus::LockOverlay::kHoldAfterBuy + 0.1);
    EXPECT_EQ(m.setting("coins"), 50) << "earned arenas cost nothing";
    EXPECT_FALSE(m.shown("lockScreen.arena"));
  }
}

TEST(ArenaScreen, TooFewCoinsOpensTheShopAndChargesNothing) {
  MenuRun m("MainMenu");
  Achievements::setCoins(1999);
  m.tap("openArenaPlayerOne");
  m.tap("next.arena");
  m.tap("next.arena");
  m.tap("unlockArena");
  EXPECT_EQ(m.setting("coins"), 1999);
  EXPECT_EQ(m.setting("arenaT"), 0);
  EXPECT_TRUE(m.shown("ShopPanel.unlock"));
  EXPECT_EQ(m.log.count("debug|Get Some Cash Dummy..."), 1);
  m.tap("close.ShopPanel.refused");
  EXPECT_FALSE(m.shown("ShopPanel.unlock"));
  EXPECT_TRUE(m.shown("arenaObj"));
}

TEST(TableScreen, BrowsingLogsTheNumberAndALockedTableHidesItsText) {
  MenuRun m("MainMenu");
  Achievements::setCoins(3000);
  m.tap("openArenaPlayerOne");
  m.tap("selectArena.arena");
  EXPECT_TRUE(m.shown("sText"));
  m.tap("previous.table");
  EXPECT_EQ(SelectTable::tableNumber, 6);
  EXPECT_EQ(m.log.count("debug|6Asdasdsa"), 1);
  EXPECT_FALSE(m.shown("sText"));
  m.tap("next.table");
  EXPECT_EQ(m.log.count("debug|0Asdasdsa"), 1);
  for (int i = 0; i < 3; ++i) m.tap("next.table");
  m.tap("unlockTable");
  EXPECT_EQ(m.setting("coins"), 500);
  EXPECT_EQ(m.setting("tableTh"), 1);
  EXPECT_EQ(m.toastShown(), "Buy Successfully");
  m.runFor(menus::LockOverlay::kHoldAfterBuy + 0.1);
  EXPECT_FALSE(m.shown("lockScreen.table"));
  m.tap("selectArena.table");
  EXPECT_EQ(SelectTable::tableNumber, 3) << "the table shown is the one the match uses";
  EXPECT_TRUE(m.shown("playerObj"));
}

}  // namespace

namespace {

// Two players pick arena 2, table 3 and characters 3 ("Player I") and 5 ("Player II"); after a
// restart on the same profile file the screens reopen on those picks and a quick match plays them.
TEST(SelectionScreens, PicksAreRememberedAcrossARestartAndPlayedByAQuickMatch) {
  const auto file = test::freshTestFolder("picks") / "profile.sqlite3";
  {
    MenuRun m("MainMenu");
    ASSERT_TRUE(m.engine.settings().open(file));
    for (const char* key : {"arenaT", "tableTh", "playerT", "playerF"}) m.engine.settings().setInt(key, 1);
    m.tap("openArenaPlayerTwo");
    for (int i = 0; i < 2; ++i) m.tap("next.arena");
    m.tap("selectArena.arena");
    for (int i = 0; i < 3; ++i) m.tap("next.table");
    m.tap("selectArena.table");
    EXPECT_EQ(m.find("PlayerTitle.character")->get<eng::UiText>()->color, eng::Color::rgb(0xffb060))
        << "Player I picks the orange side";
    for (int i = 0; i < 3; ++i) m.tap("next.character");
    m.tap("selectArena.character");
    EXPECT_EQ(m.find("PlayerTitle.character")->get<eng::UiText>()->color, eng::Color::rgb(0x8fc3ff))
        << "Player II picks the blue side";
    for (int i = 0; i < 5; ++i) m.tap("next.character");
    EXPECT_EQ(m.find("midImage.character")->get<eng::UiImage>()->texture(), "characters/blue_5_body.png")
        << "the second pick as the blue side wears it in the match";
    m.tap("selectArena.character");
    ASSERT_EQ(m.engine.activeSceneName(), "TwoPlayer");
  }
  // A fresh process: the class-wide picks start over.
  SelectArena::arenaNumber = SelectTable::tableNumber = 0;
  SelectCharacter::playerNumber = SelectCharacter::playerTemp = 0;
  {
    MenuRun m("MainMenu");
    ASSERT_TRUE(m.engine.settings().open(file));
    m.tap("openArenaPlayerTwo");
    EXPECT_EQ(SelectArena::arenaNumber, 2);
    EXPECT_EQ(m.find("midImage.arena")->get<eng::UiImage>()->texture(), "arenas/arena_2.png");
    m.tap("selectArena.arena");
    EXPECT_EQ(SelectTable::tableNumber, 3);
    m.tap("selectArena.table");
    EXPECT_EQ(SelectCharacter::playerNumber, 3);
    m.tap("selectArena.character");
    EXPECT_EQ(SelectCharacter::playerNumber, 5);
  }
  SelectArena::arenaNumber = SelectTable::tableNumber = 0;
  SelectCharacter::playerNumber = SelectCharacter::playerTemp = 0;
  for (const bool onePlayer : {true, false}) {
    SCOPED_TRACE(onePlayer ? "one player" : "two players");
    MenuRun m("Home");
    ASSERT_TRUE(m.engine.settings().open(file));
    m.runFor(1.0);
    m.tap("openselectionpanel");
    m.tap(onePlayer ? "PlayOnePlayer" : "PlayTwoPlayer");
    m.frame();
    EXPECT_EQ(SelectArena::arenaNumber, 2);
    EXPECT_EQ(SelectTable::tableNumber, 3);
    EXPECT_EQ(SelectCharacter::playerNumber, onePlayer ? 3 : 5);
    if (!onePlayer) EXPECT_EQ(SelectCharacter::playerTemp, 3);
  }
}

}  // namespace
