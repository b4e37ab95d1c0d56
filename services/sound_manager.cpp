#include "services/sound_manager.h"

#include "engine/log.h"
#include "engine/settings_store.h"

#include <array>
#include <string_view>

namespace {

constexpr std::string_view kSoundKey = "sound";

// In index order; 3 has no use but keeps the indices of the others.
constexpr std::array<const char*, 9> kClipFiles{
    "sounds/click.wav", "sounds/round_decided.wav", "sounds/zone_entry.wav", "sounds/unused.wav", "sounds/win_1.wav",
    "sounds/win_2.wav", "sounds/win_3.wav",         "sounds/win_4.wav",      "sounds/music.wav",
};

}  // namespace

std::vector<std::shared_ptr<eng::AudioClip>> SoundManager::defaultClips() {
  std::vector<std::shared_ptr<eng::AudioClip>> clips;
  for (const char* file : kClipFiles) clips.push_back(eng::AudioClip::load(file));
  return clips;
}

// The stored value is the inverse of the choice: 0 is on, anything else off.
bool SoundManager::soundOn() { return eng::Engine::current().settings().getInt(kSoundKey, 0) == 0; }

bool SoundManager::isSound() const { return soundOn(); }

void SoundManager::setIsSound(bool value) {
  eng::Engine::current().settings().setInt(kSoundKey, value ? 0 : 1);
  eng::Audio::instance().setMuted(!value);
  value ? PlaySound() : StopSound();
}

void SoundManager::awake() {
  current = this;
  eng::Audio::instance().setMuted(!isSound());
  BackGroundMusic = &AddAudioBack(clipAt(kMusic));
  PlayBackgroundMusic();
}

void SoundManager::onEnable() {
  if (canChack) return;
  engine().keepAcrossLoads(gameObject());
  canChack = true;
}

void SoundManager::onDestroy() {
  if (current == this) current = nullptr;
}

void SoundManager::Play(int index, bool loop) {
  if (!isSound()) return;
  eng::AudioSource& source = AddAudio(clipAt(index));
  if (!loop) source.loop = false;
  source.play();
  startRoutine(RemoveAudioSource(&source));
}

void SoundManager::PlayBackgroundMusic() {
  if (BackGroundMusic) {
    if (BackGroundMusic->isPlaying())
      BackGroundMusic->setMute(false);
    else
      BackGroundMusic->play();
  }
  if (!isSound()) StopSound();
}

void SoundManager::StopSound() {
  if (BackGroundMusic) BackGroundMusic->setMute(true);
}

void SoundManager::PlaySound() {
  if (BackGroundMusic) BackGroundMusic->setMute(false);
}

// The service applies the switch to its own sources itself: the music is muted, effects are not
// started, and an effect already playing when the switch goes off plays to its end.
eng::AudioSource& SoundManager::AddAudioBack(std::shared_ptr<eng::AudioClip> audioClip) {
  auto& source = gameObject().add<eng::AudioSource>();
  source.followsGlobalMute = false;
  source.playOnAwake = true;
  source.clip = std::move(audioClip);
  source.loop = true;
  return source;
}

eng::AudioSource& SoundManager::AddAudio(std::shared_ptr<eng::AudioClip> audioClip) {
  auto& source = gameObject().add<eng::AudioSource>();
  audioSource = &source;
  source.followsGlobalMute = false;
  source.playOnAwake = false;
  source.clip = std::move(audioClip);
  return source;
}

// Checked once per frame rather than after a game-time wait of one frame: while the game is
// paused (time scale 0) such a wait would never end and finished sources would pile up.
eng::Routine SoundManager::RemoveAudioSource(eng::AudioSource* source) {
  while (source->isPlaying()) co_await eng::nextFrame();
  engine().destroy(*source);
}

std::shared_ptr<eng::AudioClip> SoundManager::clipAt(int index) const {
  if (index >= 0 && index < int(AudioFiles.size())) return AudioFiles[std::size_t(index)];
  eng::log::error("SoundManager has no clip {} ({} set up)", index, AudioFiles.size());
  return nullptr;
}

SoundManager& createSoundService(eng::Engine& engine) {
  if (SoundManager::current) return *SoundManager::current;
  auto& service = engine.createObject("SoundManager").add<SoundManager>();
  service.AudioFiles = SoundManager::defaultClips();
  return service;
}
