#include "match3d/mode_choice.h"

#include "common/selections.h"
#include "match3d/player_control.h"

ModeChoice::ModeChoice() {
  expose("chooseOnePlayer", [this] { chooseOnePlayer(); });
  expose("chooseTwoPlayers", [this] { chooseTwoPlayers(); });
  expose("backToModes", [this] { backToModes(); });
  expose("confirm", [this] { confirm(); });
}

void ModeChoice::chooseOnePlayer() { choose(true); }

void ModeChoice::chooseTwoPlayers() { choose(false); }

void ModeChoice::choose(bool onePlayer) {
  PlayerOneFlowScript::playerOne = onePlayer;
  PlayerOneFlowScript::PlayerTwo = !onePlayer;
  if (modeButtons) modeButtons->setActive(false);
  if (characterScreen) characterScreen->setActive(true);
}

void ModeChoice::backToModes() {
  if (characterScreen) characterScreen->setActive(false);
  if (modeButtons) modeButtons->setActive(true);
}

void ModeChoice::confirm() {
  if (!playerControl) return;
  if (selectionPanel) selectionPanel->setActive(false);
  if (PlayerOneFlowScript::playerOne) {
    playerControl->OnePlayerMode();
    playerControl->restart();
  } else {
    playerControl->TwoPlayerMode();
  }
}
