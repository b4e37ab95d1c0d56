#include "engine/audio.h"

#include "engine/assets.h"
#include "engine/engine.h"
#include "engine/log.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <limits>

namespace eng {

namespace {

constexpr int kFrequency = 44100;
constexpr int kOutputChannels = 2;
constexpr int kBufferSamples = 1024;
// Enough for every effect of a busy round; more are added if they ever run out.
constexpr int kMixChannels = 32;
constexpr double kNever = std::numeric_limits<double>::infinity();

// While the device opens, the sound system's own complaints (a dozen "ALSA lib" lines on a
// machine without a sound card) go nowhere: the game says once that sound is off.
class QuietStandardError {
 public:
  QuietStandardError() {
    std::fflush(stderr);
    saved_ = ::dup(STDERR_FILENO);
    const int nowhere = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
    if (saved_ >= 0 && nowhere >= 0) ::dup2(nowhere, STDERR_FILENO);
    if (nowhere >= 0) ::close(nowhere);
  }
  ~QuietStandardError() {
    if (saved_ < 0) return;
    std::fflush(stderr);
    ::dup2(saved_, STDERR_FILENO);
    ::close(saved_);
  }
  QuietStandardError(const QuietStandardError&) = delete;
  QuietStandardError& operator=(const QuietStandardError&) = delete;

 private:
  int saved_ = -1;
};

// SDL's audio and the mixer's device, or what went wrong.
bool openDevice(std::string& error) {
  QuietStandardError quiet;
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    error = SDL_GetError();
    return false;
  }
  if (Mix_OpenAudio(kFrequency, MIX_DEFAULT_FORMAT, kOutputChannels, kBufferSamples) != 0) {
    error = Mix_GetError();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return false;
  }
  return true;
}

double bytesPerSecond(int frequency, Uint16 format, int channels) {
  return double(frequency) * channels * (SDL_AUDIO_BITSIZE(format) / 8);
}

// Silent runs still need each clip's length: read it from the file itself.
double wavDuration(const std::string& file) {
  SDL_AudioSpec wav;
  Uint8* buffer = nullptr;
  Uint32 length = 0;
  if (!SDL_LoadWAV(file.c_str(), &wav, &buffer, &length)) return -1.0;
  SDL_FreeWAV(buffer);
  const double rate = bytesPerSecond(wav.freq, wav.format, wav.channels);
  return rate > 0.0 ? length / rate : -1.0;
}

double chunkDuration(const Mix_Chunk& chunk) {
  int frequency = 0;
  int channels = 0;
  Uint16 format = 0;
  if (!Mix_QuerySpec(&frequency, &format, &channels)) return 0.0;
  const double rate = bytesPerSecond(frequency, format, channels);
  return rate > 0.0 ? chunk.alen / rate : 0.0;
}

}  // namespace

// ---- clips ----

AudioClip::AudioClip(std::string path, double duration, Mix_Chunk* chunk)
    : path_(std::move(path)), duration_(duration), chunk_(chunk) {}

AudioClip::~AudioClip() {
  if (chunk_) Mix_FreeChunk(chunk_);
}

std::shared_ptr<AudioClip> AudioClip::load(const std::string& path) { return Audio::instance().clip(path); }

// ---- the device ----

Audio& Audio::instance() {
  static Audio audio;
  return audio;
}

Audio& Audio::open(bool headless) {
  Audio& audio = instance();
  if (audio.opened_) return audio;
  audio.opened_ = true;
  if (headless) {
    log::info("no audio device: sound is off (headless run)");
    return audio;
  }
  if (std::string error; !openDevice(error)) {
    log::info("no audio device: sound is off ({})", error);
    return audio;
  }
  Mix_AllocateChannels(kMixChannels);
  audio.slots_.assign(kMixChannels, Slot{});
  audio.deviceOpen_ = true;
  // Clips read while silent have no sound data: read them again for the device.
  audio.clips_.clear();
  return audio;
}

Audio::~Audio() { close(); }

void Audio::close() {
  if (!deviceOpen_) return;
  Mix_HaltChannel(-1);
  deviceOpen_ = false;
  slots_.clear();
  clips_.clear();
  Mix_CloseAudio();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void Audio::setMuted(bool muted) {
  if (muted_ == muted) return;
  muted_ = muted;
  for (int channel = 0; channel < int(slots_.size()); ++channel)
    if (slots_[channel].ticket != 0) applyLevel(channel);
}

std::shared_ptr<AudioClip> Audio::clip(const std::string& path) {
  if (auto it = clips_.find(path); it != clips_.end()) return it->second;
  // Cached even when empty, so a missing file is reported once and not searched for again.
  return clips_[path] = decode(path);
}

std::shared_ptr<AudioClip> Audio::decode(const std::string& path) {
  auto emptyClip = [&] { return std::shared_ptr<AudioClip>(new AudioClip(path, 0.0, nullptr)); };
  const std::filesystem::path file = Assets::resolve(path);
  if (file.empty()) {
    log::error("missing sound \"{}\" (asset folder {})", path, Assets::root().string());
    return emptyClip();
  }
  if (!deviceOpen_) {
    const double duration = wavDuration(file.string());
    if (duration < 0.0) {
      log::error("cannot read sound \"{}\": {}", path, SDL_GetError());
      return emptyClip();
    }
    return std::shared_ptr<AudioClip>(new AudioClip(path, duration, nullptr));
  }
  Mix_Chunk* chunk = Mix_LoadWAV(file.string().c_str());
  if (!chunk) {
    log::error("cannot read sound \"{}\": {}", path, Mix_GetError());
    return emptyClip();
  }
  return std::shared_ptr<AudioClip>(new AudioClip(path, chunkDuration(*chunk), chunk));
}

// ---- channels ----

bool Audio::holds(Voice voice) const {
  return voice.channel >= 0 && voice.channel < int(slots_.size()) && slots_[voice.channel].ticket == voice.ticket;
}

int Audio::freeChannel(double now) {
  auto isFree = [&](const Slot& s) { return s.ticket == 0 || now >= s.endsAt; };
  // A channel whose clip ended on our clock may still sound its last few samples: prefer quiet ones.
  for (int channel = 0; channel < int(slots_.size()); ++channel)
    if (isFree(slots_[channel]) && !Mix_Playing(channel)) return channel;
  for (int channel = 0; channel < int(slots_.size()); ++channel)
    if (isFree(slots_[channel])) return channel;
  const int added = int(slots_.size());
  slots_.resize(slots_.size() + kMixChannels);
  Mix_AllocateChannels(int(slots_.size()));
  return added;
}

Audio::Voice Audio::start(const AudioClip& clip, bool loop, int level, bool followsMute, double now, double endsAt) {
  if (!deviceOpen_ || !clip.chunk_) return {};
  const int channel = freeChannel(now);
  slots_[channel] = Slot{nextTicket_++, endsAt, level, followsMute};
  applyLevel(channel);
  if (Mix_PlayChannel(channel, clip.chunk_, loop ? -1 : 0) < 0) {
    log::error("cannot play sound \"{}\": {}", clip.path(), Mix_GetError());
    slots_[channel] = Slot{};
    return {};
  }
  return {channel, slots_[channel].ticket};
}

void Audio::setLevel(Voice voice, int level, bool followsMute) {
  if (!holds(voice)) return;
  slots_[voice.channel].level = level;
  slots_[voice.channel].followsMute = followsMute;
  applyLevel(voice.channel);
}

void Audio::applyLevel(int channel) {
  const Slot& slot = slots_[channel];
  Mix_Volume(channel, slot.followsMute && muted_ ? 0 : slot.level);
}

void Audio::halt(Voice voice) {
  if (!holds(voice)) return;
  Mix_HaltChannel(voice.channel);
  slots_[voice.channel] = Slot{};
}

// ---- sources ----

AudioSource::~AudioSource() { Audio::instance().halt(voice_); }

void AudioSource::play() {
  stop();
  if (!clip || clip->empty() || !isActiveAndEnabled()) return;
  const double now = engine().time().realTime();
  playing_ = true;
  endsAt_ = loop ? kNever : now + clip->duration();
  voice_ = Audio::instance().start(*clip, loop, level(), followsGlobalMute, now, endsAt_);
}

void AudioSource::stop() {
  playing_ = false;
  Audio::instance().halt(voice_);
  voice_ = {};
}

bool AudioSource::isPlaying() const { return playing_ && engine().time().realTime() + 1e-9 < endsAt_; }

void AudioSource::setMute(bool mute) {
  mute_ = mute;
  applyLevel();
}

void AudioSource::setVolume(float volume) {
  volume_ = std::clamp(volume, 0.0f, 1.0f);
  applyLevel();
}

int AudioSource::channel() const { return isPlaying() && Audio::instance().holds(voice_) ? voice_.channel : -1; }

void AudioSource::onEnable() {
  if (playOnAwake && !isPlaying()) play();
}

void AudioSource::onDisable() { stop(); }

int AudioSource::level() const { return mute_ ? 0 : int(std::lround(volume_ * MIX_MAX_VOLUME)); }

void AudioSource::applyLevel() {
  if (playing_) Audio::instance().setLevel(voice_, level(), followsGlobalMute);
}

}  // namespace eng
