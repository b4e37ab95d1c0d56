#pragma once
// The Home screen until the full menus exist: one button per mode straight into the match.
#include "engine/object.h"

class QuickStartHome : public eng::Behaviour {
 public:
  ENG_BEHAVIOUR(QuickStartHome)
  QuickStartHome();
  void start() override;
  void update() override;
  void PlayOnePlayer();
  void PlayTwoPlayer();

 private:
  void play(bool onePlayer);
};
