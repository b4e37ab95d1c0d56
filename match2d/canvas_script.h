#pragma once
// The match controller's class-wide score and round flags; they carry the match across
// the scene reload that starts every round.

class CanvasScript {
 public:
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
