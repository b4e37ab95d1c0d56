#include "menus/select_character.h"

#include "common/canvas_script_state.h"
#include "common/string_values.h"
#include "engine/engine.h"
#include "engine/log.h"
#include "engine/state_registry.h"
#include "engine/ui.h"
#include "menus/menu_parts.h"
#include "profile/achievements.h"
#include "profile/picks.h"
#include "services/home_script_state.h"

SelectCharacter::SelectCharacter() {
  loaded = this;
  expose("openArenaScreen", [this] { openArenaScreen(); });
  expose("next", [this] { next(); });
  expose("previous", [this] { previous(); });
  expose("back", [this] { back(); });
  expose("unlockPlayer", [this] { unlockPlayer(); });
  expose("selectArena", [this] { selectArena(); });
  expose("playGame", [this] { playGame(); });
  expose("selectSecond", [this] { selectSecond(); });
  expose("PlayOnePlayer", [this] { PlayOnePlayer(); });
  expose("PlayTwoPlayer", [this] { PlayTwoPlayer(); });
}

SelectCharacter::~SelectCharacter() {
  if (loaded == this) loaded = nullptr;
}

void SelectCharacter::onEnable() {
  if (!PlayerOneFlowScript::PlayerTwo) {
    // A trace line, word for word at debug level (see eng::log::debug).
    eng::log::debug("Else");
    setTitle("Select Player");
    return;
  }
  eng::log::debug("IF");
  if (playerselected || a != 0) {
    setTitle("Select Player II");
    a = 0;
  } else {
    setTitle("Select Player I");
    a = 1;
  }
}

void SelectCharacter::update() {
  if (CoinsText) CoinsText->setText(std::to_string(Achievements::coins()));
  const bool locked = !Achievements::playerUnlocked(playerNumber);
  setShown(lockScreen, lockOverlay_.shows(playerNumber, !locked, engine().time().realTime()));
  if (!locked) return;
  if (numberofCoins) numberofCoins->setText(std::to_string(Achievements::playerPrice(playerNumber)));
  setShown(coinImage, true);
  setShown(numberofCoins, true);
  if (playerNumber >= 3 && lockImage) lockImage->setTexture(lockSpr);
}

// Opening shows the character picked last (0 at first), the picture and the number together.
// Player I's pick is forgotten here, not when the screen is made: the 3D scene, and its screen
// with it, is loaded again for every round, and the pick must last the match.
void SelectCharacter::openArenaScreen() {
  if (!pickingSecond()) playerTemp = 0;
  playerNumber = menus::withinRange(picks::character(), kLastCharacter);
  menus::showPicture(midImage, pictures(), playerNumber);
  setShown(playerObj, true);
}

void SelectCharacter::next() {
  playerNumber = menus::nextWrapped(playerNumber, kLastCharacter);
  menus::showPicture(midImage, pictures(), playerNumber);
}

void SelectCharacter::previous() {
  playerNumber = menus::previousWrapped(playerNumber, kLastCharacter);
  menus::showPicture(midImage, pictures(), playerNumber);
}

void SelectCharacter::back() {
  playerselected = false;
  a = 0;
  playerNumber = 0;
  playerTemp = 0;
  setTitle(PlayerOneFlowScript::PlayerTwo ? "Select Player II" : "Select Player");
  menus::showPicture(midImage, pictures(), playerNumber);
  setShown(playerObj, false);
  setShown(backtoarena, true);
}

// The buy button may be pressed again before the overlay goes: an owned character is not sold twice.
void SelectCharacter::unlockPlayer() {
  if (Achievements::playerUnlocked(playerNumber) || !achieve) return;
  lockOverlay_.buyAsked(playerNumber, engine().time().realTime());
  const Achievements::Change purchase;  // the unlock and its charge commit together
  bool result = false;
  int paid = 0;
  achieve->unlockPlayer(playerNumber, result, paid);
  if (!result) {
    menus::toastCurrent(menus::kShortOfCoins, 2);
    setShown(ShopPanel, true);
    return;
  }
  menus::charge(paid);
  menus::toastCurrent("Buy Successfully", 2);
}

void SelectCharacter::selectArena() {
  setShown(playerObj, false);
  playGame();
}

void SelectCharacter::playGame() {
  rememberPick();
  if (PlayerOneFlowScript::playerOne) {
    if (twoDimensional()) {
      PlayOnePlayer();
    } else if (playerControl) {
      playerControl->call("OnePlayerMode");
      playerControl->call("restart");
    }
    return;
  }
  if (!PlayerOneFlowScript::PlayerTwo) return;
  if (!playerselected) {
    playerTemp = playerNumber;
    selectSecond();
  } else if (twoDimensional()) {
    PlayTwoPlayer();
  } else if (playerControl) {
    playerControl->call("TwoPlayerMode");
    eng::log::debug(" Player Two");
  }
}

void SelectCharacter::selectSecond() {
  setTitle("Select Player II");
  playerselected = true;  // first: the pictures are the second player's from here on
  playerNumber = menus::withinRange(picks::secondCharacter(), kLastCharacter);
  menus::showPicture(midImage, pictures(), playerNumber);
  setShown(playerObj, false);
  setShown(playerObj, true);
}

void SelectCharacter::PlayOnePlayer() {
  CanvasScriptState::isComingFromHome = true;
  StringValues::Resetdata();
  engine().loadScene("OnePlayer");
}

void SelectCharacter::PlayTwoPlayer() {
  CanvasScriptState::isComingFromHome = true;
  StringValues::Resetdata();
  engine().loadScene("TwoPlayer");
}

// One player and "Player I" are the first pick; "Player II" the second.
void SelectCharacter::rememberPick() const {
  if (pickingSecond())
    picks::setSecondCharacter(playerNumber);
  else if (PlayerOneFlowScript::playerOne || PlayerOneFlowScript::PlayerTwo)
    picks::setCharacter(playerNumber);
}

bool SelectCharacter::pickingSecond() const { return PlayerOneFlowScript::PlayerTwo && playerselected; }

const std::vector<std::string>& SelectCharacter::pictures() const {
  return pickingSecond() && !secondPlayerBG.empty() ? secondPlayerBG : playersBG;
}

// The title names the side being picked in that side's colour.
void SelectCharacter::setTitle(const std::string& title) {
  if (!PlayerTitle) return;
  PlayerTitle->setText(title);
  if (title == "Select Player II")
    PlayerTitle->color = secondPlayerColour;
  else
    PlayerTitle->color = firstPlayerColour;
}

// Without a Home screen in this run the game is in its 2D presentation.
bool SelectCharacter::twoDimensional() const { return HomeScriptState::twoD; }

namespace {
// The loaded screen's pick state, for the state dump; null where no character screen is loaded.
// It goes with the screen, so there is nothing to put back.
template <class Read>
eng::StateRegistry::Reader ofLoadedScreen(Read read) {
  return [read]() -> nlohmann::json {
    return SelectCharacter::loaded ? nlohmann::json(read(*SelectCharacter::loaded)) : nlohmann::json();
  };
}

const bool kStateRegistered = [] {
  eng::StateRegistry::instance().add("SelectCharacter.playerselected",
                                     ofLoadedScreen([](const SelectCharacter& s) { return s.playerselected; }), [] {});
  eng::StateRegistry::instance().add("SelectCharacter.a", ofLoadedScreen([](const SelectCharacter& s) { return s.a; }),
                                     [] {});
  return true;
}();
}  // namespace
