#include "services/sound_switch.h"

#include "services/sound_manager.h"

SoundSwitch::SoundSwitch() {
  expose("ChangeSound", [this] { ChangeSound(); });
}

void SoundSwitch::start() { showIcons(SoundManager::soundOn()); }

void SoundSwitch::ChangeSound() {
  if (!SoundManager::current) return;
  const bool on = !SoundManager::current->isSound();
  SoundManager::current->setIsSound(on);
  showIcons(on);
  SoundManager::current->Play(SoundManager::kClick, false);
}

void SoundSwitch::showIcons(bool on) {
  if (soundImageOn) soundImageOn->setActive(on);
  if (soundImageOff) soundImageOff->setActive(!on);
}
