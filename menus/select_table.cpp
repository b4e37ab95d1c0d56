#include "menus/select_table.h"

#include "engine/engine.h"
#include "engine/log.h"
#include "engine/ui.h"
#include "menus/menu_parts.h"
#include "profile/achievements.h"
#include "profile/picks.h"

SelectTable::SelectTable() {
  expose("openArenaScreen", [this] { openArenaScreen(); });
  expose("next", [this] { next(); });
  expose("previous", [this] { previous(); });
  expose("back", [this] { back(); });
  expose("backer", [this] { backer(); });
  expose("selectArena", [this] { selectArena(); });
  expose("unlockTable", [this] { unlockTable(); });
}

void SelectTable::update() {
  if (CoinsText) CoinsText->setText(std::to_string(Achievements::coins()));
  const bool locked = !Achievements::tableUnlocked(tableNumber);
  setShown(lockScreen, lockOverlay_.shows(tableNumber, !locked, engine().time().realTime()));
  if (!locked) return;
  if (numberofCoins) numberofCoins->setText(std::to_string(Achievements::tablePrice(tableNumber)));
  setShown(coinImage, true);
  setShown(sText, false);
}

// Opening shows the table picked last (0 at first), the picture and the number together.
void SelectTable::openArenaScreen() {
  tableNumber = menus::withinRange(picks::table(), kLastTable);
  menus::showPicture(midImage, tablesBG, tableNumber);
  setShown(tableObj, true);
}

void SelectTable::next() {
  tableNumber = menus::nextWrapped(tableNumber, kLastTable);
  menus::showPicture(midImage, tablesBG, tableNumber);
  // A trace line, word for word at debug level (see eng::log::debug).
  eng::log::debug("{}Asdasdsa", tableNumber);
}

void SelectTable::previous() {
  tableNumber = menus::previousWrapped(tableNumber, kLastTable);
  menus::showPicture(midImage, tablesBG, tableNumber);
  eng::log::debug("{}Asdasdsa", tableNumber);
}

void SelectTable::back() {
  tableNumber = 0;
  menus::showPicture(midImage, tablesBG, tableNumber);
  setShown(tableObj, false);
}

// The button also opens the next screen through its own wiring; the pick is remembered here.
void SelectTable::selectArena() { picks::setTable(tableNumber); }

void SelectTable::backer() { setShown(tableObj, false); }

void SelectTable::unlockTable() {
  if (Achievements::tableUnlocked(tableNumber) || !achieve) return;
  lockOverlay_.buyAsked(tableNumber, engine().time().realTime());
  const Achievements::Change purchase;  // the unlock and its charge commit together
  bool result = false;
  int paid = 0;
  achieve->unlockTable(tableNumber, result, paid);
  if (!result) {
    eng::log::debug("Get Some Cash Dummy...");
    menus::toastInScene(menus::kShortOfCoins, 2);
    setShown(ShopPanel, true);
    return;
  }
  menus::charge(paid);
  menus::toastInScene("Buy Successfully", 2);
}
