#pragma once
// The game's one sound service: short effects by clip index, the looping background music and the
// player's sound switch, kept in the settings under "sound" (0 or absent = on).
#include "engine/audio.h"
#include "engine/engine.h"
#include "engine/object.h"
#include "engine/routine.h"

#include <memory>
#include <vector>

class SoundManager : public eng::Behaviour {
 public:
  ENG_BEHAVIOUR(SoundManager)

  // Clip indices of AudioFiles.
  static constexpr int kClick = 0;
  static constexpr int kRoundDecided = 1;
  static constexpr int kZoneEntry = 2;
  static constexpr int kFirstWin = 4;  // four win sounds: 4..7
  static constexpr int kWinSounds = 4;
  static constexpr int kMusic = 8;

  static inline SoundManager* current = nullptr;

  // The game's clip list, in index order, from the asset folder.
  static std::vector<std::shared_ptr<eng::AudioClip>> defaultClips();
  // The switch as stored, for every other sound of the game.
  static bool soundOn();

  std::vector<std::shared_ptr<eng::AudioClip>> AudioFiles;
  eng::AudioSource* BackGroundMusic = nullptr;
  bool canChack = false;
  eng::AudioSource* audioSource = nullptr;

  bool isSound() const;
  void setIsSound(bool value);

  void Play(int index, bool loop);
  void PlayBackgroundMusic();
  void StopSound();
  void PlaySound();
  eng::AudioSource& AddAudioBack(std::shared_ptr<eng::AudioClip> audioClip);
  eng::AudioSource& AddAudio(std::shared_ptr<eng::AudioClip> audioClip);
  eng::Routine RemoveAudioSource(eng::AudioSource* source);

  void awake() override;
  void onEnable() override;
  void onDestroy() override;

 private:
  std::shared_ptr<eng::AudioClip> clipAt(int index) const;
};

// The service of this run: made on an object "SoundManager" (with the default clips) unless one is
// registered already. A new one wakes with the rest of the scene being built, or at the next frame.
SoundManager& createSoundService(eng::Engine& engine);
