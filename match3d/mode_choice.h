#pragma once
// The mode buttons of the 3D match's selection panel: they record the mode and open the
// character screen, whose confirmation hands the match over to the controller.
#include "engine/object.h"

class PlayerControl;

class ModeChoice : public eng::Behaviour {
 public:
  ENG_BEHAVIOUR(ModeChoice)

  eng::GameObject* selectionPanel = nullptr;
  eng::GameObject* modeButtons = nullptr;
  eng::GameObject* characterScreen = nullptr;
  PlayerControl* playerControl = nullptr;

  ModeChoice();
  void chooseOnePlayer();
  void chooseTwoPlayers();
  void backToModes();
  // The character screen's confirmation: one player starts afresh, two players begin here.
  void confirm();

 private:
  void choose(bool onePlayer);
};
