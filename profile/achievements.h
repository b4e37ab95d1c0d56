#pragma once
// The profile: coin balance, wins and the unlock flags, read from and written to the engine's
// settings store on every access; every write is flushed at once. The instance only carries
// the unlock operations for the screens that hold it.
#include "engine/object.h"

class Achievements : public eng::Behaviour {
 public:
  ENG_BEHAVIOUR(Achievements)

  // Holds back the flushes of every setter while it lives and flushes once when the last one
  // ends, so that what is set meanwhile (a purchase's unlock and charge) commits together or
  // not at all.
  class Change {
   public:
    Change();
    ~Change();
    Change(const Change&) = delete;
    Change& operator=(const Change&) = delete;
  };

  // A stored balance below 0 reads as 0 (and is logged).
  static int coins();
  static void setCoins(int value);
  static int wins();
  static void setWins(int value);
  // Adds to the balance, stopping at the largest value the store holds.
  static void addCoins(int amount);
  // A won match: the reward and one more win, written together in one commit (with anything
  // else set and not yet flushed), so a crash can never keep one without the other. Both stop
  // at the largest value the store holds.
  static void payMatchWin(int reward);

  // Characters 1 to 11.
  static int playerA();
  static void setPlayerA(int value);
  static int playerO();
  static void setPlayerO(int value);
  static int playerT();
  static void setPlayerT(int value);
  static int playerTh();
  static void setPlayerTh(int value);
  static int playerF();
  static void setPlayerF(int value);
  static int playerFv();
  static void setPlayerFv(int value);
  static int playerS();
  static void setPlayerS(int value);
  static int playerSv();
  static void setPlayerSv(int value);
  static int playerE();
  static void setPlayerE(int value);
  static int playerN();
  static void setPlayerN(int value);
  static int playerTen();
  static void setPlayerTen(int value);

  // Arenas 1 to 9.
  static int arenaO();
  static void setArenaO(int value);
  static int arenaT();
  static void setArenaT(int value);
  static int arenaTh();
  static void setArenaTh(int value);
  static int arenaF();
  static void setArenaF(int value);
  static int arenaFv();
  static void setArenaFv(int value);
  static int arenaS();
  static void setArenaS(int value);
  static int arenaSv();
  static void setArenaSv(int value);
  static int arenaE();
  static void setArenaE(int value);
  static int arenaN();
  static void setArenaN(int value);

  // Tables 1 to 6.
  static int tableO();
  static void setTableO(int value);
  static int tableT();
  static void setTableT(int value);
  static int tableTh();
  static void setTableTh(int value);
  static int tableF();
  static void setTableF(int value);
  static int tableFv();
  static void setTableFv(int value);
  static int tableS();
  static void setTableS(int value);

  // Number 0 of each kind is always unlocked; another counts only when its flag is exactly 1;
  // a number outside the kind's range is never unlocked.
  static bool playerUnlocked(int i);
  static bool arenaUnlocked(int i);
  static bool tableUnlocked(int i);
  // What the item's unlock asks for: its price in coins (for arenas 7 to 9 the wins needed);
  // 0 for number 0 and outside the kind's range.
  static int playerPrice(int i);
  static int arenaPrice(int i);
  static int tablePrice(int i);

  // When the condition holds: sets the flag, result = true, paid = the price to charge
  // (0 for the arenas earned by wins). Otherwise, and for a number without a flag,
  // result = false, paid = 0 and nothing is written. The balance is the caller's to charge;
  // the current flag is not looked at.
  void unlockPlayer(int i, bool& result, int& paid);
  void unlockArena(int i, bool& result, int& paid);
  void unlockTable(int i, bool& result, int& paid);
};
