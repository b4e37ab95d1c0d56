#include "profile/achievements.h"

#include "engine/engine.h"
#include "engine/settings_store.h"

#include "engine/log.h"

#include <algorithm>
#include <limits>
#include <span>
#include <string_view>
#include <utility>

namespace {

enum class Cost { Coins, Wins };

// Coins are charged; wins are only counted.
struct UnlockRow {
  std::string_view key;
  Cost cost;
  int amount;
};

// Row n - 1 belongs to item n; item 0 is free and has no flag.
// clang-format off
constexpr UnlockRow kPlayers[] = {
    {"playerA", Cost::Coins, 1500},
    {"playerO", Cost::Coins, 2000},
    {"playerT", Cost::Coins, 4000},
    {"playerTh", Cost::Coins, 6000},
    {"playerF", Cost::Coins, 8000},
    {"playerFv", Cost::Coins, 10000},
    {"playerS", Cost::Coins, 12000},
    {"playerSv", Cost::Coins, 14000},
    {"playerE", Cost::Coins, 16000},
    {"playerN", Cost::Coins, 18000},
    {"playerTen", Cost::Coins, 20000},
};
constexpr UnlockRow kArenas[] = {
    {"arenaO", Cost::Coins, 1500},
    {"arenaT", Cost::Coins, 2000},
    {"arenaTh", Cost::Coins, 4000},
    {"arenaF", Cost::Coins, 6000},
    {"arenaFv", Cost::Coins, 8000},
    {"arenaS", Cost::Coins, 10000},
    {"arenaSv", Cost::Wins, 6},
    {"arenaE", Cost::Wins, 12},
    {"arenaN", Cost::Wins, 20},
};
constexpr UnlockRow kTables[] = {
    {"tableO", Cost::Coins, 1500},
    {"tableT", Cost::Coins, 2000},
    {"tableTh", Cost::Coins, 2500},
    {"tableF", Cost::Coins, 3000},
    {"tableFv", Cost::Coins, 3500},
    {"tableS", Cost::Coins, 4000},
};
// clang-format on

eng::SettingsStore& store() { return eng::Engine::current().settings(); }

int valueOf(std::string_view key) { return store().getInt(key, 0); }

// Open Achievements::Change scopes; their flush waits for the last one.
int openChanges = 0;

void writeAndFlush(std::string_view key, int value) {
  store().setInt(key, value);
  if (openChanges == 0) store().flush();
}

// Counts and balances stop at the top instead of wrapping round to a negative number.
int saturatingAdd(int value, int amount) {
  const long long sum = static_cast<long long>(value) + amount;
  return static_cast<int>(std::clamp<long long>(sum, 0, std::numeric_limits<int>::max()));
}

const UnlockRow* rowFor(std::span<const UnlockRow> table, int i) {
  return i >= 1 && i <= static_cast<int>(table.size()) ? &table[i - 1] : nullptr;
}

bool unlocked(std::span<const UnlockRow> table, int i) {
  if (i == 0) return true;
  const UnlockRow* row = rowFor(table, i);
  return row && valueOf(row->key) == 1;
}

int amountOf(std::span<const UnlockRow> table, int i) {
  const UnlockRow* row = rowFor(table, i);
  return row ? row->amount : 0;
}

void unlock(std::span<const UnlockRow> table, int i, bool& result, int& paid) {
  result = false;
  paid = 0;
  const UnlockRow* row = rowFor(table, i);
  if (!row) return;
  const int have = row->cost == Cost::Coins ? Achievements::coins() : Achievements::wins();
  if (have < row->amount) return;
  writeAndFlush(row->key, 1);
  result = true;
  paid = row->cost == Cost::Coins ? row->amount : 0;
}

}  // namespace

// Every property is stored under its own name.
#define PROFILE_PROPERTY(name, setter)                \
  int Achievements::name() { return valueOf(#name); } \
  void Achievements::setter(int value) { writeAndFlush(#name, value); }

Achievements::Change::Change() { ++openChanges; }

Achievements::Change::~Change() {
  if (--openChanges == 0) store().flush();
}

// Only another program can store a negative balance; it is logged once per value seen.
int Achievements::coins() {
  const int stored = valueOf("coins");
  if (stored >= 0) return stored;
  static int reported = 0;
  if (std::exchange(reported, stored) != stored)
    eng::log::error("the profile's coin balance {} is below 0; it counts as 0", stored);
  return 0;
}

void Achievements::setCoins(int value) { writeAndFlush("coins", value); }

PROFILE_PROPERTY(wins, setWins)

void Achievements::addCoins(int amount) { setCoins(saturatingAdd(coins(), amount)); }

void Achievements::payMatchWin(int reward) {
  const Change together;
  addCoins(reward);
  setWins(saturatingAdd(wins(), 1));
}
PROFILE_PROPERTY(playerA, setPlayerA)
PROFILE_PROPERTY(playerO, setPlayerO)
PROFILE_PROPERTY(playerT, setPlayerT)
PROFILE_PROPERTY(playerTh, setPlayerTh)
PROFILE_PROPERTY(playerF, setPlayerF)
PROFILE_PROPERTY(playerFv, setPlayerFv)
PROFILE_PROPERTY(playerS, setPlayerS)
PROFILE_PROPERTY(playerSv, setPlayerSv)
PROFILE_PROPERTY(playerE, setPlayerE)
PROFILE_PROPERTY(playerN, setPlayerN)
PROFILE_PROPERTY(playerTen, setPlayerTen)
PROFILE_PROPERTY(arenaO, setArenaO)
PROFILE_PROPERTY(arenaT, setArenaT)
PROFILE_PROPERTY(arenaTh, setArenaTh)
PROFILE_PROPERTY(arenaF, setArenaF)
PROFILE_PROPERTY(arenaFv, setArenaFv)
PROFILE_PROPERTY(arenaS, setArenaS)
PROFILE_PROPERTY(arenaSv, setArenaSv)
PROFILE_PROPERTY(arenaE, setArenaE)
PROFILE_PROPERTY(arenaN, setArenaN)
PROFILE_PROPERTY(tableO, setTableO)
PROFILE_PROPERTY(tableT, setTableT)
PROFILE_PROPERTY(tableTh, setTableTh)
PROFILE_PROPERTY(tableF, setTableF)
PROFILE_PROPERTY(tableFv, setTableFv)
PROFILE_PROPERTY(tableS, setTableS)

#undef PROFILE_PROPERTY

bool Achievements::playerUnlocked(int i) { return unlocked(kPlayers, i); }
bool Achievements::arenaUnlocked(int i) { return unlocked(kArenas, i); }
bool Achievements::tableUnlocked(int i) { return unlocked(kTables, i); }

int Achievements::playerPrice(int i) { return amountOf(kPlayers, i); }
int Achievements::arenaPrice(int i) { return amountOf(kArenas, i); }
int Achievements::tablePrice(int i) { return amountOf(kTables, i); }

void Achievements::unlockPlayer(int i, bool& result, int& paid) { unlock(kPlayers, i, result, paid); }
void Achievements::unlockArena(int i, bool& result, int& paid) { unlock(kArenas, i, result, paid); }
void Achievements::unlockTable(int i, bool& result, int& paid) { unlock(kTables, i, result, paid); }
