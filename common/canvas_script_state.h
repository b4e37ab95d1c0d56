#pragma once
// The match controller's class-wide counters and round flags. They live below the match so the
// menus can start a match (and the 3D match read the rating count) without including it.

struct CanvasScriptState {
  static inline int BlueWinCount = 0;
  static inline int OrangeWinCount = 0;
  static inline bool StarAdded = false;
  static inline bool playerScored = false;
  static inline bool gameEnd = false;
  static inline bool isComingFromHome = false;
  static inline int matchcount = 0;
  static inline int tempBlueStar = -1;
  static inline int tempOrangeStar = -1;
};
