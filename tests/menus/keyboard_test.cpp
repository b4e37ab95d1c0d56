// The menus with the keyboard alone: the focus starts on each screen's first choice, arrows and
// Tab move it, Enter presses it, Escape goes back.
#include "common/selections.h"
#include "engine/input.h"
#include "menus/menu_run.h"
#include "menus/select_arena.h"
#include "profile/achievements.h"

#include <SDL_keycode.h>
#include <gtest/gtest.h>

namespace {

using menu_test::MenuRun;

std::string focused(MenuRun& m) {
  const eng::UiButton* b = m.engine.input().focusedButton();
  return b ? b->gameObject().name() : "<none>";
}

TEST(MenuKeyboard, EnterAloneGoesFromHomeThroughEveryScreenIntoTheMatch) {
  MenuRun m("Home");
  m.runFor(1.0);
  EXPECT_EQ(focused(m), "twoDemensionalplatform");
  m.typeKey(SDLK_RETURN);
  m.frame();
  ASSERT_EQ(m.engine.activeSceneName(), "MainMenu");
  m.runFor(1.3);
  EXPECT_EQ(focused(m), "openArenaPlayerOne");
  m.typeKey(SDLK_DOWN);
  EXPECT_EQ(focused(m), "openArenaPlayerTwo");
  m.typeKey(SDLK_UP);
  m.typeKey(SDLK_RETURN);
  EXPECT_TRUE(m.shown("arenaObj"));
  for (const char* screen : {"arena", "table", "character"}) {
    EXPECT_EQ(focused(m), std::string("selectArena.") + screen);
    m.typeKey(SDLK_RETURN);
  }
  EXPECT_EQ(m.engine.activeSceneName(), "OnePlayer");
  EXPECT_TRUE(PlayerOneFlowScript::playerOne);
}

TEST(MenuKeyboard, ALockedItemPutsTheFocusOnItsBuyButtonAndEscapeGoesBack) {
  MenuRun m("MainMenu");
  Achievements::setCoins(5000);
  m.runFor(1.3);
  m.typeKey(SDLK_RETURN);
  ASSERT_TRUE(m.shown("arenaObj"));
  // Tab until the focus reaches the next arrow, then browse to the locked arena 1.
  for (int i = 0; i < 10 && focused(m) != "next.arena"; ++i) m.typeKey(SDLK_TAB);
  ASSERT_EQ(focused(m), "next.arena");
  m.typeKey(SDLK_RETURN);
  m.frame();
  EXPECT_TRUE(m.shown("lockScreen.arena"));
  for (int i = 0; i < 10 && focused(m) != "unlockArena"; ++i) m.typeKey(SDLK_TAB);
  m.typeKey(SDLK_RETURN);
  EXPECT_EQ(m.setting("arenaO"), 1);
  EXPECT_EQ(m.setting("coins"), 3500);
  m.runFor(menus::LockOverlay::kHoldAfterBuy + 0.1);
  EXPECT_EQ(focused(m), "selectArena.arena") << "the focus comes back to the confirm button";
  // Too few coins left for arena 3: the shop comes up over the screen and the back key closes only it.
  for (int step = 0; step < 2; ++step) {
    // A locked arena offers its buy button first, so the arrow is a Tab or two away.
    for (int i = 0; i < 10 && focused(m) != "next.arena"; ++i) m.typeKey(SDLK_TAB);
    m.typeKey(SDLK_RETURN);
  }
  ASSERT_EQ(SelectArena::arenaNumber, 3);
  for (int i = 0; i < 10 && focused(m) != "unlockArena"; ++i) m.typeKey(SDLK_TAB);
  m.typeKey(SDLK_RETURN);
  ASSERT_TRUE(m.shown("ShopPanel.unlock"));
  EXPECT_EQ(focused(m), "ShowVideoAd.ShopPanel.refused") << "the panel takes the focus";
  m.typeKey(SDLK_ESCAPE);
  EXPECT_FALSE(m.shown("ShopPanel.unlock"));
  EXPECT_TRUE(m.shown("arenaObj"));
  EXPECT_EQ(m.setting("coins"), 3500);
  m.typeKey(SDLK_ESCAPE);
  EXPECT_FALSE(m.shown("arenaObj"));
  EXPECT_TRUE(m.shown("MainPanel"));
  EXPECT_EQ(focused(m), "openArenaPlayerOne");
}

}  // namespace
