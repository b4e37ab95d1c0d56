// The profile's properties and unlock tables, on the engine's own settings store.
#include "profile/achievements.h"

#include "engine/engine.h"
#include "engine/settings_store.h"
#include "support/log_capture.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <limits>
#include <map>
#include <optional>
#include <string>

namespace fs = std::filesystem;

namespace {

using Unlock = void (Achievements::*)(int, bool&, int&);
using Getter = int (*)();
using Setter = void (*)(int);

constexpr int kRich = 1'000'000;

class ProfileFile {
 public:
  ProfileFile() {
    std::string pattern = (fs::temp_directory_path() / "knot-profile-XXXXXX").string();
    if (mkdtemp(pattern.data()))
      folder_ = pattern;
    else
      ADD_FAILURE() << "no temporary folder";
  }
  ~ProfileFile() {
    std::error_code ignored;
    fs::remove_all(folder_, ignored);
  }
  fs::path path() const { return folder_ / "profile.sqlite3"; }
  // What the next launch would read.
  std::optional<int> stored(const std::string& key) const {
    eng::SettingsStore reader;
    if (!reader.open(path()) || !reader.hasKey(key)) return std::nullopt;
    return reader.getInt(key);
  }

 private:
  fs::path folder_;
};

class AchievementsTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(engine.settings().open(profile.path())); }
  const std::map<std::string, int>& everything() { return engine.settings().all(); }

  ProfileFile profile;
  eng::Engine engine;
  Achievements& achieve = engine.createObject("Achievements").add<Achievements>();
};

// Item numbers, keys and prices as the game's tables give them.
struct Purchase {
  const char* kind;
  Unlock unlock;
  bool (*unlocked)(int);
  int i;
  const char* key;
  Getter flag;
  int price;
};

void PrintTo(const Purchase& p, std::ostream* out) { *out << p.kind << ' ' << p.i << ' ' << p.key; }

class PurchaseTest : public AchievementsTest, public ::testing::WithParamInterface<Purchase> {};

TEST_P(PurchaseTest, NeedsThePriceInCoinsAndReportsItEveryTime) {
  const Purchase& p = GetParam();
  Achievements::setCoins(p.price - 1);
  const auto before = everything();
  bool result = true;
  int paid = -1;
  (achieve.*p.unlock)(p.i, result, paid);
  EXPECT_FALSE(result);
  EXPECT_EQ(paid, 0);
  EXPECT_EQ(everything(), before) << "a failed unlock writes nothing";
  EXPECT_FALSE(p.unlocked(p.i));

  Achievements::setCoins(p.price);
  for (int attempt = 0; attempt < 2; ++attempt) {
    result = false;
    paid = 0;
    (achieve.*p.unlock)(p.i, result, paid);
    EXPECT_TRUE(result);
    EXPECT_EQ(paid, p.price) << "attempt " << attempt;
  }
  EXPECT_EQ(p.flag(), 1);
  EXPECT_TRUE(p.unlocked(p.i));
  EXPECT_EQ(profile.stored(p.key), 1) << "the flag is flushed at once";
  EXPECT_EQ(Achievements::coins(), p.price) << "charging is the caller's job";
}

Purchase player(int i, const char* key, Getter flag, int price) {
  return {"player", &Achievements::unlockPlayer, &Achievements::playerUnlocked, i, key, flag, price};
}
Purchase arena(int i, const char* key, Getter flag, int price) {
  return {"arena", &Achievements::unlockArena, &Achievements::arenaUnlocked, i, key, flag, price};
}
Purchase table(int i, const char* key, Getter flag, int price) {
  return {"table", &Achievements::unlockTable, &Achievements::tableUnlocked, i, key, flag, price};
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Tables, PurchaseTest, ::testing::Values(
    player(1, "playerA", &Achievements::playerA, 1500),
    player(2, "playerO", &Achievements::playerO, 2000),
    player(3, "playerT", &Achievements::playerT, 4000),
    player(4, "playerTh", &Achievements::playerTh, 6000),
    player(5, "playerF", &Achievements::playerF, 8000),
    player(6, "playerFv", &Achievements::playerFv, 10000),
    player(7, "playerS", &Achievements::playerS, 12000),
    player(8, "playerSv", &Achievements::playerSv, 14000),
    player(9, "playerE", &Achievements::playerE, 16000),
    player(10, "playerN", &Achievements::playerN, 18000),
    player(11, "playerTen", &Achievements::playerTen, 20000),
    arena(1, "arenaO", &Achievements::arenaO, 1500),
    arena(2, "arenaT", &Achievements::arenaT, 2000),
    arena(3, "arenaTh", &Achievements::arenaTh, 4000),
    arena(4, "arenaF", &Achievements::arenaF, 6000),
    arena(5, "arenaFv", &Achievements::arenaFv, 8000),
    arena(6, "arenaS", &Achievements::arenaS, 10000),
    table(1, "tableO", &Achievements::tableO, 1500),
    table(2, "tableT", &Achievements::tableT, 2000),
    table(3, "tableTh", &Achievements::tableTh, 2500),
    table(4, "tableF", &Achievements::tableF, 3000),
    table(5, "tableFv", &Achievements::tableFv, 3500),
    table(6, "tableS", &Achievements::tableS, 4000)),
    [](const auto& info) { return std::string(info.param.key); });
// clang-format on

TEST_F(AchievementsTest, LastArenasAreEarnedByWinsWhateverTheBalance) {
  struct Earned {
    int i;
    const char* key;
    int wins;
  };
  for (const Earned& e : {Earned{7, "arenaSv", 6}, Earned{8, "arenaE", 12}, Earned{9, "arenaN", 20}}) {
    SCOPED_TRACE(e.key);
    Achievements::setCoins(kRich);
    Achievements::setWins(e.wins - 1);
    bool result = true;
    int paid = -1;
    achieve.unlockArena(e.i, result, paid);
    EXPECT_FALSE(result);
    EXPECT_EQ(paid, 0);
    EXPECT_FALSE(engine.settings().hasKey(e.key));

    Achievements::setCoins(0);
    Achievements::setWins(e.wins);
    achieve.unlockArena(e.i, result, paid);
    EXPECT_TRUE(result);
    EXPECT_EQ(paid, 0);
    EXPECT_TRUE(Achievements::arenaUnlocked(e.i));
    EXPECT_EQ(profile.stored(e.key), 1);
  }
}

TEST_F(AchievementsTest, NumbersWithoutAFlagUnlockNothing) {
  Achievements::setCoins(kRich);
  Achievements::setWins(kRich);
  const auto before = everything();
  struct Outside {
    const char* kind;
    Unlock unlock;
    int i;
  };
  const Outside outside[] = {
      {"player", &Achievements::unlockPlayer, 0},  {"player", &Achievements::unlockPlayer, 12},
      {"player", &Achievements::unlockPlayer, -1}, {"arena", &Achievements::unlockArena, 0},
      {"arena", &Achievements::unlockArena, 10},   {"arena", &Achievements::unlockArena, -1},
      {"table", &Achievements::unlockTable, 0},    {"table", &Achievements::unlockTable, 7},
      {"table", &Achievements::unlockTable, -1},
  };
  for (const Outside& o : outside) {
    SCOPED_TRACE(std::string(o.kind) + " " + std::to_string(o.i));
    bool result = true;
    int paid = -1;
    (achieve.*o.unlock)(o.i, result, paid);
    EXPECT_FALSE(result);
    EXPECT_EQ(paid, 0);
  }
  EXPECT_EQ(everything(), before);
}

TEST_F(AchievementsTest, FreshProfileHasOnlyNumberZeroUnlocked) {
  EXPECT_EQ(Achievements::coins(), 0);
  EXPECT_EQ(Achievements::wins(), 0);
  EXPECT_TRUE(Achievements::playerUnlocked(0));
  EXPECT_TRUE(Achievements::arenaUnlocked(0));
  EXPECT_TRUE(Achievements::tableUnlocked(0));
  for (int i = 1; i <= 11; ++i) EXPECT_FALSE(Achievements::playerUnlocked(i)) << i;
  for (int i = 1; i <= 9; ++i) EXPECT_FALSE(Achievements::arenaUnlocked(i)) << i;
  for (int i = 1; i <= 6; ++i) EXPECT_FALSE(Achievements::tableUnlocked(i)) << i;
  for (int outside : {-1, 12}) EXPECT_FALSE(Achievements::playerUnlocked(outside)) << outside;
  EXPECT_FALSE(Achievements::arenaUnlocked(10));
  EXPECT_FALSE(Achievements::tableUnlocked(7));
}

TEST_F(AchievementsTest, OnlyAFlagOfExactlyOneCountsAsUnlocked) {
  for (int value : {2, -1, 0}) {
    SCOPED_TRACE(value);
    Achievements::setPlayerTen(value);
    Achievements::setArenaN(value);
    Achievements::setTableS(value);
    EXPECT_FALSE(Achievements::playerUnlocked(11));
    EXPECT_FALSE(Achievements::arenaUnlocked(9));
    EXPECT_FALSE(Achievements::tableUnlocked(6));
  }
  Achievements::setPlayerTen(1);
  Achievements::setArenaN(1);
  Achievements::setTableS(1);
  EXPECT_TRUE(Achievements::playerUnlocked(11));
  EXPECT_TRUE(Achievements::arenaUnlocked(9));
  EXPECT_TRUE(Achievements::tableUnlocked(6));
}

// Other parts of the game read these keys directly, so each property must own its key.
TEST_F(AchievementsTest, EverySetterWritesItsOwnKeyAndFlushes) {
  struct Property {
    const char* key;
    Getter get;
    Setter set;
  };
  const Property properties[] = {
      {"coins", &Achievements::coins, &Achievements::setCoins},
      {"wins", &Achievements::wins, &Achievements::setWins},
      {"playerA", &Achievements::playerA, &Achievements::setPlayerA},
      {"playerO", &Achievements::playerO, &Achievements::setPlayerO},
      {"playerT", &Achievements::playerT, &Achievements::setPlayerT},
      {"playerTh", &Achievements::playerTh, &Achievements::setPlayerTh},
      {"playerF", &Achievements::playerF, &Achievements::setPlayerF},
      {"playerFv", &Achievements::playerFv, &Achievements::setPlayerFv},
      {"playerS", &Achievements::playerS, &Achievements::setPlayerS},
      {"playerSv", &Achievements::playerSv, &Achievements::setPlayerSv},
      {"playerE", &Achievements::playerE, &Achievements::setPlayerE},
      {"playerN", &Achievements::playerN, &Achievements::setPlayerN},
      {"playerTen", &Achievements::playerTen, &Achievements::setPlayerTen},
      {"arenaO", &Achievements::arenaO, &Achievements::setArenaO},
      {"arenaT", &Achievements::arenaT, &Achievements::setArenaT},
      {"arenaTh", &Achievements::arenaTh, &Achievements::setArenaTh},
      {"arenaF", &Achievements::arenaF, &Achievements::setArenaF},
      {"arenaFv", &Achievements::arenaFv, &Achievements::setArenaFv},
      {"arenaS", &Achievements::arenaS, &Achievements::setArenaS},
      {"arenaSv", &Achievements::arenaSv, &Achievements::setArenaSv},
      {"arenaE", &Achievements::arenaE, &Achievements::setArenaE},
      {"arenaN", &Achievements::arenaN, &Achievements::setArenaN},
      {"tableO", &Achievements::tableO, &Achievements::setTableO},
      {"tableT", &Achievements::tableT, &Achievements::setTableT},
      {"tableTh", &Achievements::tableTh, &Achievements::setTableTh},
      {"tableF", &Achievements::tableF, &Achievements::setTableF},
      {"tableFv", &Achievements::tableFv, &Achievements::setTableFv},
      {"tableS", &Achievements::tableS, &Achievements::setTableS},
  };
  int value = 100;
  for (const Property& p : properties) p.set(++value);

  value = 100;
  eng::SettingsStore nextLaunch;
  ASSERT_TRUE(nextLaunch.open(profile.path()));
  EXPECT_EQ(nextLaunch.all().size(), std::size(properties));
  for (const Property& p : properties) {
    ++value;
    EXPECT_EQ(p.get(), value) << p.key;
    EXPECT_EQ(nextLaunch.getInt(p.key, -1), value) << p.key;
  }
}

// A purchase as the screens make it, then the game is started again.
TEST(AchievementsRelaunchTest, UnlockAndChargeSurviveARestart) {
  ProfileFile profile;
  {
    eng::Engine engine;
    ASSERT_TRUE(engine.settings().open(profile.path()));
    auto& achieve = engine.createObject("Achievements").add<Achievements>();
    Achievements::setCoins(1500);
    bool result = false;
    int paid = 0;
    achieve.unlockPlayer(1, result, paid);
    ASSERT_TRUE(result);
    Achievements::setCoins(Achievements::coins() - paid);
  }
  eng::Engine engine;
  ASSERT_TRUE(engine.settings().open(profile.path()));
  EXPECT_EQ(Achievements::coins(), 0);
  EXPECT_EQ(Achievements::playerA(), 1);
  EXPECT_TRUE(Achievements::playerUnlocked(1));
}

// A balance or a count at the top stays there: it never wraps round to a negative number.
TEST_F(AchievementsTest, CoinsAndWinsAtTheTopStayThereWhateverIsPaid) {
  constexpr int kTop = std::numeric_limits<int>::max();
  const struct {
    const char* name;
    void (*pay)();
  } rewards[] = {
      {"home video", [] { Achievements::addCoins(100); }},
      {"shop video", [] { Achievements::addCoins(500); }},
      {"won match", [] { Achievements::payMatchWin(200); }},
  };
  for (const auto& reward : rewards) {
    SCOPED_TRACE(reward.name);
    Achievements::setCoins(kTop - 50);
    Achievements::setWins(kTop);
    reward.pay();
    EXPECT_EQ(Achievements::coins(), kTop);
    EXPECT_EQ(profile.stored("coins"), kTop);
    EXPECT_EQ(Achievements::wins(), kTop);
  }
}

TEST_F(AchievementsTest, ANegativeStoredBalanceCountsAsZeroAndIsLogged) {
  test::LogCapture log;
  engine.settings().setInt("coins", -2147483549);
  EXPECT_EQ(Achievements::coins(), 0);
  EXPECT_EQ(Achievements::coins(), 0);
  EXPECT_EQ(log.count("error|the profile's coin balance -2147483549 is below 0; it counts as 0"), 1)
      << "once, not every frame";
  bool result = true;
  int paid = -1;
  achieve.unlockPlayer(1, result, paid);
  EXPECT_FALSE(result);
  Achievements::addCoins(100);
  EXPECT_EQ(Achievements::coins(), 100);
}

}  // namespace
