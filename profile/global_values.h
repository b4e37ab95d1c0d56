#pragma once
// Two process-wide values other parts of the game read.
class GlobalValues {
 public:
  // World units either side of 0 past which the position-based round detectors call a round.
  static inline int maxPlayerLimit = 6;
  // The second-chance offer is still open for the current match.
  static inline bool needachance = true;
};
