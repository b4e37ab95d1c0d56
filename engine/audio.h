#pragma once
// Sound: the process's one audio device, clips loaded by asset path, and the AudioSource component.
// With no device (headless, or none could be opened) the game is silent, but sources still "play"
// for their clips' length on the real clock, so the game and its tests behave the same either way.
#include "engine/object.h"

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

struct Mix_Chunk;

namespace eng {

class AudioSource;

class AudioClip {
 public:
  // Cached per path. A file that is missing or cannot be read gives an empty clip, logged once.
  static std::shared_ptr<AudioClip> load(const std::string& path);
  ~AudioClip();
  AudioClip(const AudioClip&) = delete;
  AudioClip& operator=(const AudioClip&) = delete;

  const std::string& path() const { return path_; }
  double duration() const { return duration_; }  // seconds
  bool empty() const { return duration_ <= 0.0; }

 private:
  friend class Audio;
  AudioClip(std::string path, double duration, Mix_Chunk* chunk);

  std::string path_;
  double duration_;
  Mix_Chunk* chunk_;  // null when silent or empty
};

class Audio {
 public:
  static Audio& instance();
  // Once per process, before any clip is loaded; later calls change nothing. Headless, or when
  // no device can be opened, the game is silent (logged once).
  static Audio& open(bool headless);
  ~Audio();
  Audio(const Audio&) = delete;
  Audio& operator=(const Audio&) = delete;

  // Ends the device; the game is silent from then on.
  void close();
  bool silent() const { return !deviceOpen_; }

  // The sound switch: silences every source that follows it, while they keep playing.
  void setMuted(bool muted);
  bool muted() const { return muted_; }

 private:
  friend class AudioClip;
  friend class AudioSource;

  // A channel held by one playing source; the ticket tells a later holder of the channel apart.
  struct Voice {
    int channel = -1;
    std::uint64_t ticket = 0;
  };
  struct Slot {
    std::uint64_t ticket = 0;
    double endsAt = 0.0;  // real time; a looping voice never ends by itself
    int level = 0;        // the source's own volume, 0..128
    bool followsMute = true;
  };

  Audio() = default;
  std::shared_ptr<AudioClip> clip(const std::string& path);
  std::shared_ptr<AudioClip> decode(const std::string& path);
  Voice start(const AudioClip& clip, bool loop, int level, bool followsMute, double now, double endsAt);
  void setLevel(Voice voice, int level, bool followsMute);
  void halt(Voice voice);
  bool holds(Voice voice) const;
  int freeChannel(double now);
  void applyLevel(int channel);

  bool opened_ = false;
  bool deviceOpen_ = false;
  bool muted_ = false;
  std::uint64_t nextTicket_ = 1;
  std::vector<Slot> slots_;  // one per mixer channel
  std::map<std::string, std::shared_ptr<AudioClip>> clips_;
};

class AudioSource : public Component {
 public:
  std::shared_ptr<AudioClip> clip;
  bool loop = false;
  // Starts the clip whenever the source becomes active (and is not already playing).
  bool playOnAwake = true;
  // Off for a source whose owner applies the sound switch itself.
  bool followsGlobalMute = true;

  ~AudioSource() override;

  // From the start of the clip; restarts a playing source. Only an active source plays.
  void play();
  void stop();
  // Exact on the game's side: a clip ends its length of real time after it started.
  bool isPlaying() const;

  // Muted, the clip keeps playing silently, so unmuting resumes at its current position.
  void setMute(bool mute);
  bool isMuted() const { return mute_; }
  void setVolume(float volume);  // 0..1
  float volume() const { return volume_; }

  // The mixer channel while playing on a device; -1 otherwise.
  int channel() const;

  void onEnable() override;
  void onDisable() override;

 private:
  int level() const;
  void applyLevel();

  bool mute_ = false;
  float volume_ = 1.0f;
  bool playing_ = false;
  double endsAt_ = 0.0;
  Audio::Voice voice_;
};

}  // namespace eng
