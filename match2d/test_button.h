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
  // A person who stays standing drags a seated side a long way with one stroke, and the computer,
  // told to sit by the person's stand, would sit it out. Once the person has stood standAnswer,
  // the computer stands up against it for standBackMin..standBackMax and then plays on without
  // resting while the stand goes on. Off when standAnswer is negative.
  float standAnswer = -1.0f;
  float standBackMin = 0.5f, standBackMax = 1.0f;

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
  double now() const;
  bool personStandsLong() const;
  bool answerDue() const;
  bool stillWaiting(double end, bool restEndsOnStand) const;

  double orangeDownSince_ = 0.0;
  bool standAnswered_ = false;
};
