#pragma once
// Round and match outcome flags shared by the match's behaviours.

class StringValues {
 public:
  static inline bool ContinueGame = false;
  static inline bool BlueWin = false;
  static inline bool OrangeWin = false;
  static inline bool GameEnd = false;
  static inline bool blueOnGround = false;
  static inline bool isStarted = false;

  // Clears the outcome and the score for a new match; leaves button flags, isStarted and selections.
  static void Resetdata();
};
