#include "profile/picks.h"

#include "engine/engine.h"
#include "engine/settings_store.h"
#include "profile/achievements.h"

#include <string_view>

namespace picks {

namespace {

constexpr std::string_view kCharacter = "pickCharacter";
constexpr std::string_view kSecondCharacter = "pickCharacter2";
constexpr std::string_view kArena = "pickArena";
constexpr std::string_view kTable = "pickTable";

eng::SettingsStore& store() { return eng::Engine::current().settings(); }

int owned(std::string_view key, bool (*unlocked)(int)) {
  const int number = store().getInt(key, 0);
  return unlocked(number) ? number : 0;
}

void remember(std::string_view key, int number) {
  if (store().getInt(key, 0) == number) return;
  store().setInt(key, number);
  store().flush();
}

}  // namespace

int character() { return owned(kCharacter, &Achievements::playerUnlocked); }
int secondCharacter() { return owned(kSecondCharacter, &Achievements::playerUnlocked); }
int arena() { return owned(kArena, &Achievements::arenaUnlocked); }
int table() { return owned(kTable, &Achievements::tableUnlocked); }

void setCharacter(int number) { remember(kCharacter, number); }
void setSecondCharacter(int number) { remember(kSecondCharacter, number); }
void setArena(int number) { remember(kArena, number); }
void setTable(int number) { remember(kTable, number); }

}  // namespace picks
