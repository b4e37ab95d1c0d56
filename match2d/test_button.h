#pragma once
// Turns button presses into the two command flags; in a one-player match it also plays blue.
#include "engine/object.h"

class testButton : public eng::Behaviour {
 public:
  ENG_BEHAVIOUR(testButton)

  static inline bool isButtonPressedBlue = false;
  static inline bool isButtonPressedOrange = false;

  // How the computer plays, set by the scene: how long it takes to answer the person's moves, and
  // how long it rests between bursts. Seconds of game time.
  float answerMin = 0.1f, answerMax = 0.2f;
  float restMin = 0.25f, restMax = 0.8f;

  testButton();
  void start() override;

  void OnOrangeButtonPressed();
  void OnOrangeButtonReleased();
  void OnBlueButtonPressed();
  void OnBlueButtonReleased();

  // The computer opponent: bursts of presses until the scene unloads.
  eng::Routine SinglePlayer(float initWait);

 private:
  float mirrorDelay();
  float nextBurstWait();
};
