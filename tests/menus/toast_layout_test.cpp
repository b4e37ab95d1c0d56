// Where a message comes up, screen by screen: never over the button holding the focus, nor over
// what it is about (the bought item, the shop's title), and on the canvas.
#include "common/toast.h"
#include "engine/input.h"
#include "engine/ui.h"
#include "menus/menu_run.h"
#include "profile/achievements.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using menu_test::MenuRun;

bool overlaps(const eng::Rect& a, const eng::Rect& b) {
  return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}

struct Screen {
  const char* scene;
  std::vector<std::string> taps;  // from the scene's start
  const char* shown;              // what must be up before the message
};

TEST(ToastLayout, AMessageLeavesTheFocusedButtonAndWhatItIsAboutInView) {
  const std::vector<Screen> screens{
      {"Home", {}, "twoDemensionalplatform"},
      {"Home", {"openselectionpanel"}, "selection"},
      {"Home", {"ShowRateusPanel"}, "RateusPanel"},
      {"Home", {"openPanel"}, "ShopPanel"},
      {"Home", {"showPanel"}, "sPanel"},
      {"MainMenu", {}, "MainPanel"},
      {"MainMenu", {"openArenaPlayerOne"}, "arenaObj"},
      {"MainMenu", {"openArenaPlayerOne", "next.arena", "unlockArena"}, "ShopPanel.unlock"},
      {"MainMenu", {"openArenaPlayerOne", "selectArena.arena"}, "tableObj"},
      {"MainMenu", {"openArenaPlayerOne", "selectArena.arena", "selectArena.table"}, "playerObj"},
      {"MainMenu",
       {"openArenaPlayerOne", "selectArena.arena", "selectArena.table", "next.character"},
       "lockScreen.character"},
      {"OnePlayer", {}, "howTo"},
      {"OnePlayer", {"howTo"}, "startPanel"},
      {"OnePlayer", {"howTo", "startPanel", "pauseGame"}, "pausePanel"},
      {"OnePlayer", {"howTo", "startPanel", "pauseGame", "GoHomeEnable"}, "goHome"},
  };
  for (const Screen& s : screens) {
    std::string trace = s.scene;
    for (const std::string& tap : s.taps) trace += " > " + tap;
    SCOPED_TRACE(trace);
    MenuRun m(s.scene);
    Achievements::setCoins(0);
    m.runFor(3.5);  // every slide-in over
    for (const std::string& tap : s.taps) m.tap(tap);
    ASSERT_TRUE(m.shown(s.shown));
    ASSERT_NE(Toast::current, nullptr);
    Toast::current->Show("Buy Successfully", 2);
    m.runFor(0.5);

    const eng::Rect toast = eng::canvasRect(*m.find("Toast"));
    EXPECT_GE(toast.y, 0.0f);
    EXPECT_LE(toast.y + toast.h, 720.0f);
    eng::UiButton* focused = m.engine.input().focusedButton();
    ASSERT_NE(focused, nullptr);
    EXPECT_FALSE(overlaps(toast, eng::canvasRect(focused->gameObject())))
        << "over the focused " << focused->gameObject().name();
    eng::forEachShownUi(m.engine, [&](eng::GameObject& object) {
      if (object.get<ToastKeepsClear>()) {
        EXPECT_FALSE(overlaps(toast, eng::canvasRect(object))) << "over " << object.name();
      }
    });
    const eng::Rect timed = eng::canvasRect(*m.find("ToastTimed"));
    EXPECT_NEAR(timed.centre().y, toast.centre().y, 1.0f) << "the shown pill is where the toast is";
  }
}

}  // namespace
