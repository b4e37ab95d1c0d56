#include "menus/select_arena.h"

#include "engine/engine.h"
#include "engine/log.h"
#include "engine/ui.h"
#include "menus/menu_parts.h"
#include "profile/achievements.h"
#include "profile/picks.h"

SelectArena::SelectArena() {
  expose("openArenaScreen", [this] { openArenaScreen(); });
  expose("next", [this] { next(); });
  expose("previous", [this] { previous(); });
  expose("back", [this] { back(); });
  expose("close", [this] { close(); });
  expose("Homescene", [this] { Homescene(); });
  expose("selectArena", [this] { selectArena(); });
  expose("unlockArena", [this] { unlockArena(); });
}

bool SelectArena::shownUnlocked(int arena) {
  if (arena >= kFirstEarned) return Achievements::wins() >= Achievements::arenaPrice(arena);
  return Achievements::arenaUnlocked(arena);
}

void SelectArena::update() {
  if (CoinsText) CoinsText->setText(std::to_string(Achievements::coins()));
  const bool locked = !shownUnlocked(arenaNumber);
  setShown(lockScreen, lockOverlay_.shows(arenaNumber, !locked, engine().time().realTime()));
  if (!locked) return;
  const int price = Achievements::arenaPrice(arenaNumber);
  if (arenaNumber >= kFirstEarned) {
    if (numberofCoins) numberofCoins->setText("Win " + std::to_string(price) + " Fights ");
    setShown(coinImage, false);
  } else {
    setShown(coinImage, true);
    if (numberofCoins) numberofCoins->setText(std::to_string(price));
    setShown(numberofCoins, true);
  }
}

// Opening shows the arena picked last (0 at first), the picture and the number together.
void SelectArena::openArenaScreen() {
  arenaNumber = menus::withinRange(picks::arena(), kLastArena);
  menus::showPicture(midImage, arenasBG, arenaNumber);
  setShown(arenaObj, true);
}

void SelectArena::next() {
  arenaNumber = menus::nextWrapped(arenaNumber, kLastArena);
  menus::showPicture(midImage, arenasBG, arenaNumber);
}

void SelectArena::previous() {
  arenaNumber = menus::previousWrapped(arenaNumber, kLastArena);
  menus::showPicture(midImage, arenasBG, arenaNumber);
}

void SelectArena::back() {
  arenaNumber = 0;
  menus::showPicture(midImage, arenasBG, arenaNumber);
  setShown(arenaObj, false);
}

// The button also opens the next screen through its own wiring; the pick is remembered here.
void SelectArena::selectArena() { picks::setArena(arenaNumber); }

void SelectArena::close() { setShown(arenaObj, false); }

// The arena shown is the one the next match uses, also a quick match from Home: a locked one
// left on show must not be played for free.
void SelectArena::Homescene() {
  if (!shownUnlocked(arenaNumber)) arenaNumber = 0;
  picks::setArena(arenaNumber);
  engine().loadScene("Home");
}

void SelectArena::unlockArena() {
  if (shownUnlocked(arenaNumber) || !achieve) return;
  lockOverlay_.buyAsked(arenaNumber, engine().time().realTime());
  const Achievements::Change purchase;  // the unlock and its charge commit together
  bool result = false;
  int paid = 0;
  achieve->unlockArena(arenaNumber, result, paid);
  if (result) {
    menus::charge(paid);
    menus::toastCurrent("Buy Successfully", 2);
  } else if (arenaNumber >= kFirstEarned) {
    menus::toastCurrent("Win Required Games To Unlock", 2);
  } else {
    // A trace line, word for word at debug level (see eng::log::debug).
    eng::log::debug("Get Some Cash Dummy...");
    menus::toastCurrent(menus::kShortOfCoins, 2);
    setShown(ShopPanel, true);
  }
}
