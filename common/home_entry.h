#pragma once
// What the Home screen leaves for the 3D match: whether the match was entered from Home, and
// Home's coin video offer, which the match's own panels run after Home has gone.
#include <functional>

class HomeEntry {
 public:
  // 1 when the 3D match was entered from Home: its selection panel shows only then.
  static inline int arena = 0;
  // Set by the Home screen; empty until one has been shown.
  static inline std::function<void()> coinVideoOffer;

  static void watchAd() {
    if (coinVideoOffer) coinVideoOffer();
  }
};
