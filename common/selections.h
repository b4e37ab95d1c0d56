#pragma once
// What the menus leave behind for the match: the mode and the chosen items (0 = the free default).
// The screens that set the numbers live in menus/ and carry these as their class-wide fields.
#include "engine/object.h"

// The mode buttons: the 2D main menu and the 3D scene's selection panel bind to these.
class PlayerOneFlowScript : public eng::Behaviour {
 public:
  ENG_BEHAVIOUR(PlayerOneFlowScript)
  static inline bool playerOne = false;
  static inline bool PlayerTwo = false;

  PlayerOneFlowScript();
  void openArenaPlayerOne();
  void openArenaPlayerTwo();
};

struct SelectCharacterState {
  static inline int playerNumber = 0;  // one player: the person's pick; two players: "Player II"
  static inline int playerTemp = 0;    // two players: "Player I"
};

struct SelectArenaState {
  static inline int arenaNumber = 0;
};

struct SelectTableState {
  static inline int tableNumber = 0;
};
