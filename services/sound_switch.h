#pragma once
// A sound on/off button: flips the stored choice, shows the matching icon, and clicks (the
// click is silent when sound has just been switched off).
#include "engine/object.h"

class SoundSwitch : public eng::Behaviour {
 public:
  ENG_BEHAVIOUR(SoundSwitch)
  eng::GameObject* soundImageOn = nullptr;
  eng::GameObject* soundImageOff = nullptr;

  SoundSwitch();
  void start() override;
  void ChangeSound();

 private:
  void showIcons(bool on);
};
