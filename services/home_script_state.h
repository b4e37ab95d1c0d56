#pragma once
// The Home screen's class-wide side, which the other scenes read after Home has gone (or when it
// never loaded): the presentation chosen there, the 3D arena flag, and the 100-coin video offer.
class HomeScriptState {
 public:
  // Set to 1 when the 3D scene is entered from Home; the 3D match clears it.
  static inline int arena = 0;
  // The 2D presentation is chosen; true until Home's 3D choice, and again each time Home loads.
  static inline bool twoD = true;
  // The ad service exists in this process.
  static inline bool AdsSciptInited = false;
  // The current video offer has not paid out yet.
  static inline bool Onetime = true;

  static constexpr int kVideoReward = 100;

  // The rewarded video worth 100 coins. Without a service or a loaded video: the fading toast
  // the one no-video text (kNoVideoMessage).
  static void watchAd();
  // The offer's VideoDone handler: pays once per offer, then takes itself off.
  static void videoAdWatched(bool watched);
};
