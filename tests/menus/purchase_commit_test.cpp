// A purchase on each selection screen is one commit: when the profile file refuses the charge
// halfway through the write, neither the unlock nor the charge reaches the next launch.
#include "menus/menu_run.h"
#include "profile/achievements.h"
#include "support/plain_sql.h"
#include "support/test_folder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace {

using menu_test::MenuRun;
using test::runSql;

// What the next launch reads.
std::optional<int> stored(const std::filesystem::path& file, const std::string& key) {
  eng::SettingsStore reader;
  if (!reader.open(file) || !reader.hasKey(key)) return std::nullopt;
  return reader.getInt(key);
}

struct Screen {
  const char* name;
  std::vector<const char*> taps;  // from the main panel to a locked item
  const char* unlockButton;
  const char* flag;
  int price;
};

TEST(PurchaseCommit, AWriteStoppedAtTheChargeKeepsNeitherUnlockNorCharge) {
  const Screen screens[] = {
      {"character",
       {"openArenaPlayerOne", "selectArena.arena", "selectArena.table", "next.character", "next.character"},
       "unlockPlayer",
       "playerO",
       2000},
      {"arena", {"openArenaPlayerOne", "next.arena"}, "unlockArena", "arenaO", 1500},
      {"table", {"openArenaPlayerOne", "selectArena.arena", "next.table"}, "unlockTable", "tableO", 1500},
  };
  for (const Screen& screen : screens) {
    SCOPED_TRACE(screen.name);
    const std::filesystem::path file = test::freshTestFolder("purchase") / "profile.sqlite3";
    MenuRun m("MainMenu");
    ASSERT_TRUE(m.engine.settings().open(file));
    Achievements::setCoins(2500);
    // The file itself refuses any change of the balance, as a disk failing mid-write would.
    runSql(file,
           "CREATE TRIGGER charge_fails BEFORE UPDATE ON settings WHEN NEW.key = 'coins' "
           "BEGIN SELECT RAISE(ABORT, 'write stopped'); END");
    for (const char* name : screen.taps) m.tap(name);
    m.tap(screen.unlockButton);
    EXPECT_EQ(stored(file, screen.flag), std::nullopt) << "unlocked without being charged";
    EXPECT_EQ(stored(file, "coins"), 2500);
    EXPECT_TRUE(m.engine.settings().writeFailed());

    // Once the file takes writes again, both go in together.
    runSql(file, "DROP TRIGGER charge_fails");
    m.engine.settings().flush();
    EXPECT_EQ(stored(file, screen.flag), 1);
    EXPECT_EQ(stored(file, "coins"), 2500 - screen.price);
  }
}

}  // namespace
