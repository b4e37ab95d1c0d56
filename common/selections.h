#pragma once
// What the menus leave behind for the match: the mode and the chosen items (0 = the free default).

class PlayerOneFlowScript {
 public:
  static inline bool playerOne = false;
  static inline bool PlayerTwo = false;
};

class SelectCharacter {
 public:
  static inline int playerNumber = 0;
  static inline int playerTemp = 0;
};

class SelectArena {
 public:
  static inline int arenaNumber = 0;
};

class SelectTable {
 public:
  static inline int tableNumber = 0;
};
