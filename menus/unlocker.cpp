#include "menus/unlocker.h"

#include "engine/log.h"
#include "engine/ui.h"
#include "menus/menu_parts.h"
#include "profile/achievements.h"

#include <array>
#include <string>

namespace {
// What the panel logs for an owned character, by lock entry.
constexpr std::array<const char*, 6> kOwnedLines{"One", "Two", "Three", nullptr, nullptr, nullptr};
}  // namespace

Unlocker::Unlocker() {
  expose("showPanel", [this] { showPanel(); });
  for (std::size_t k = 0; k < kBuyOperations.size(); ++k) {
    const int i = kFirstCharacter + static_cast<int>(k);
    expose(kBuyOperations[k], [this, i] { unlockAchieve(i); });
  }
}

void Unlocker::check() {
  for (std::size_t k = 0; k < kOwnedLines.size() && k < lockedCHaracters.size(); ++k) {
    if (!Achievements::playerUnlocked(static_cast<int>(k) + kFirstCharacter)) continue;
    // A trace line, word for word at debug level (see eng::log::debug).
    if (kOwnedLines[k]) eng::log::debug("{}", kOwnedLines[k]);
    setShown(lockedCHaracters[k], false);
  }
}

// An owned character is not sold twice, even while its buy button is still up.
void Unlocker::unlockAchieve(int i) {
  if (Achievements::playerUnlocked(i) || !achieve) return;
  const Achievements::Change purchase;  // the unlock and its charge commit together
  bool result = false;
  int paid = 0;
  achieve->unlockPlayer(i, result, paid);
  if (!result) {
    eng::log::debug("Get Some Cash Dummy...");
    menus::toastCurrent(menus::kShortOfCoins, 2);
    return;
  }
  menus::charge(paid);
  menus::toastCurrent("Buy Successfully", 2);
}

void Unlocker::showPanel() { setShown(sPanel, true); }
