// Sound: clip lengths, sources that play for exactly their clip's length (with or without a
// device), looping, muting, the sound switch, and what a missing file does.
#include "engine/audio.h"
#include "engine/assets.h"
#include "engine/engine.h"
#include "support/log_capture.h"
#include "support/test_folder.h"
#include "support/wav_file.h"

#include <SDL_mixer.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

constexpr double kFrame = 1.0 / 60.0;

void runFrames(eng::Engine& e, int n) {
  for (int i = 0; i < n; ++i) e.frame(kFrame);
}

// An asset folder of its own per test, with a 0.06 s clip and a 2 s clip.
class AudioTest : public ::testing::Test {
 protected:
  AudioTest() {
    folder_ = test::freshTestFolder("knot_audio");
    test::writeSilentWav(folder_ / "sounds/blip.wav", 0.06);
    test::writeSilentWav(folder_ / "sounds/long.wav", 2.0);
    eng::Assets::setRoot(folder_);
  }
  ~AudioTest() override {
    std::error_code ec;
    fs::remove_all(folder_, ec);
  }

  eng::AudioSource& source(const std::string& clip, bool loop = false, bool playOnAwake = false) {
    auto& s = engine.createObject("Speaker" + std::to_string(++speakers_)).add<eng::AudioSource>();
    s.clip = eng::AudioClip::load(clip);
    s.loop = loop;
    s.playOnAwake = playOnAwake;
    return s;
  }

  const fs::path& folder() const { return folder_; }

  eng::Engine engine;

 private:
  fs::path folder_;
  int speakers_ = 0;
};

TEST_F(AudioTest, ClipLengthComesFromTheFileWhenSilent) {
  struct Case {
    const char* name;
    double seconds;
    int frequency;
    int channels;
    int bits;
  };
  for (const Case& c : {Case{"mono16.wav", 0.06, 44100, 1, 16}, Case{"stereo16.wav", 0.5, 22050, 2, 16},
                        Case{"mono8.wav", 0.25, 8000, 1, 8}, Case{"stereo8.wav", 1.5, 48000, 2, 8}}) {
    test::writeSilentWav(folder() / c.name, c.seconds, c.frequency, c.channels, c.bits);
    auto clip = eng::AudioClip::load(c.name);
    EXPECT_NEAR(clip->duration(), c.seconds, 1e-4) << c.name;
    EXPECT_FALSE(clip->empty()) << c.name;
  }
  EXPECT_TRUE(eng::Audio::instance().silent());
}

TEST_F(AudioTest, ClipsAreLoadedOncePerPath) {
  EXPECT_EQ(eng::AudioClip::load("sounds/blip.wav"), eng::AudioClip::load("sounds/blip.wav"));
  EXPECT_NE(eng::AudioClip::load("sounds/blip.wav"), eng::AudioClip::load("sounds/long.wav"));
}

TEST_F(AudioTest, SourcePlaysForItsClipsLengthOfRealTimeThenStops) {
  auto& s = source("sounds/blip.wav");
  engine.frame(kFrame);
  EXPECT_FALSE(s.isPlaying()) << "playOnAwake is off";
  s.play();
  EXPECT_TRUE(s.isPlaying());
  runFrames(engine, 3);  // 0.05 s
  EXPECT_TRUE(s.isPlaying());
  engine.frame(kFrame);  // 0.067 s
  EXPECT_FALSE(s.isPlaying());
}

TEST_F(AudioTest, SourcesRunOnRealTimeWhateverTheTimeScale) {
  auto& s = source("sounds/blip.wav");
  engine.frame(kFrame);
  engine.time().setTimeScale(0.0f);
  s.play();
  runFrames(engine, 4);
  EXPECT_FALSE(s.isPlaying());
}

TEST_F(AudioTest, PlayRestartsFromTheBeginning) {
  auto& s = source("sounds/blip.wav");
  engine.frame(kFrame);
  s.play();
  runFrames(engine, 3);
  s.play();
  runFrames(engine, 3);
  EXPECT_TRUE(s.isPlaying());
  engine.frame(kFrame);
  EXPECT_FALSE(s.isPlaying());
}

TEST_F(AudioTest, LoopingSourceKeepsPlayingUntilStopped) {
  auto& s = source("sounds/blip.wav", true);
  engine.frame(kFrame);
  s.play();
  runFrames(engine, 120);
  EXPECT_TRUE(s.isPlaying());
  s.stop();
  EXPECT_FALSE(s.isPlaying());
}

TEST_F(AudioTest, MutedSourceKeepsItsPlaceInTheClip) {
  auto& s = source("sounds/blip.wav");
  engine.frame(kFrame);
  s.play();
  s.setMute(true);
  runFrames(engine, 2);
  EXPECT_TRUE(s.isPlaying());
  EXPECT_TRUE(s.isMuted());
  s.setMute(false);
  engine.frame(kFrame);
  EXPECT_TRUE(s.isPlaying());
  engine.frame(kFrame);
  EXPECT_FALSE(s.isPlaying()) << "unmuting resumes, it does not restart";
}

TEST_F(AudioTest, PlayOnAwakeStartsWhenShownAndHidingStops) {
  auto& s = source("sounds/blip.wav", false, true);
  engine.frame(kFrame);
  EXPECT_TRUE(s.isPlaying());

  s.gameObject().setActive(false);
  EXPECT_FALSE(s.isPlaying());
  s.play();
  EXPECT_FALSE(s.isPlaying()) << "a hidden source does not play";

  runFrames(engine, 2);
  s.gameObject().setActive(true);
  EXPECT_TRUE(s.isPlaying());
  runFrames(engine, 3);
  EXPECT_TRUE(s.isPlaying()) << "shown again, it starts from the beginning";
}

TEST_F(AudioTest, DisabledSourceStopsAndDoesNotPlay) {
  auto& s = source("sounds/long.wav");
  engine.frame(kFrame);
  s.play();
  s.setEnabled(false);
  EXPECT_FALSE(s.isPlaying());
  s.play();
  EXPECT_FALSE(s.isPlaying());
}

TEST_F(AudioTest, MissingClipLogsOnceAndPlaysForNoTime) {
  test::LogCapture log;
  auto clip = eng::AudioClip::load("sounds/nothing.wav");
  EXPECT_EQ(eng::AudioClip::load("sounds/nothing.wav"), clip);
  EXPECT_TRUE(clip->empty());
  EXPECT_EQ(clip->duration(), 0.0);

  auto& s = source("sounds/nothing.wav", true);
  engine.frame(kFrame);
  s.play();
  EXPECT_FALSE(s.isPlaying());

  const std::string line =
      "error|missing sound \"sounds/nothing.wav\" (asset folder " + eng::Assets::root().string() + ")";
  EXPECT_EQ(log.count(line), 1) << ::testing::PrintToString(log.lines());
}

TEST_F(AudioTest, UnreadableClipLogsAndIsEmpty) {
  std::ofstream(folder() / "broken.wav") << "not a wave file";
  test::LogCapture log;
  EXPECT_TRUE(eng::AudioClip::load("broken.wav")->empty());
  EXPECT_TRUE(eng::AudioClip::load("broken.wav")->empty());
  int errors = 0;
  for (const std::string& l : log.lines()) errors += l.starts_with("error|cannot read sound \"broken.wav\"");
  EXPECT_EQ(errors, 1);
}

TEST_F(AudioTest, HeadlessOpenIsSilentAndSaysSoOnce) {
  test::LogCapture log;
  eng::Audio::open(true);
  eng::Audio::open(true);
  EXPECT_TRUE(eng::Audio::instance().silent());
  EXPECT_EQ(log.count("info|no audio device: sound is off (headless run)"), 1);
}

// Without a sound card ALSA writes its own complaints to standard error; the player sees only
// the game's one line.
TEST_F(AudioTest, NoSoundCardIsOneLineOfTheGamesOwn) {
  setenv("SDL_AUDIODRIVER", "alsa", 1);
  const std::filesystem::path caught = folder() / "stderr.txt";
  std::fflush(stderr);
  const int saved = ::dup(STDERR_FILENO);
  const int file = ::open(caught.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  ASSERT_GE(file, 0);
  ::dup2(file, STDERR_FILENO);
  ::close(file);
  test::LogCapture log;
  const bool silent = eng::Audio::open(false).silent();
  std::fflush(stderr);
  ::dup2(saved, STDERR_FILENO);
  ::close(saved);
  if (!silent) GTEST_SKIP() << "this machine has a sound card";

  std::ifstream in(caught);
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  ASSERT_EQ(lines.size(), 1u) << (lines.empty() ? "" : lines.back());
  EXPECT_TRUE(lines.front().starts_with("[info] no audio device: sound is off (")) << lines.front();
}

// The same, on a real mixer: SDL's dummy driver plays into nothing but runs the mixer's channels.
class AudioDeviceTest : public AudioTest {
 protected:
  void SetUp() override {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    ASSERT_FALSE(eng::Audio::open(false).silent()) << "the dummy audio driver should always open";
  }
  void TearDown() override { eng::Audio::instance().close(); }

  static int volumeOf(const eng::AudioSource& s) { return Mix_Volume(s.channel(), -1); }
};

TEST_F(AudioDeviceTest, ClipLengthComesFromTheDecodedSound) {
  test::writeSilentWav(folder() / "stereo.wav", 0.5, 22050, 2, 16);
  EXPECT_NEAR(eng::AudioClip::load("stereo.wav")->duration(), 0.5, 1e-3);
  EXPECT_NEAR(eng::AudioClip::load("sounds/blip.wav")->duration(), 0.06, 1e-3);
}

TEST_F(AudioDeviceTest, PlayingSourceHoldsAChannelAndMuteOnlyTurnsItDown) {
  auto& s = source("sounds/long.wav");
  engine.frame(kFrame);
  EXPECT_EQ(s.channel(), -1);
  s.play();
  ASSERT_GE(s.channel(), 0);
  EXPECT_TRUE(Mix_Playing(s.channel()));
  EXPECT_EQ(volumeOf(s), MIX_MAX_VOLUME);

  s.setMute(true);
  EXPECT_TRUE(Mix_Playing(s.channel()));
  EXPECT_EQ(volumeOf(s), 0);
  s.setMute(false);
  s.setVolume(0.5f);
  EXPECT_EQ(volumeOf(s), MIX_MAX_VOLUME / 2);

  const int channel = s.channel();
  s.stop();
  EXPECT_FALSE(Mix_Playing(channel));
}

TEST_F(AudioDeviceTest, SoundSwitchSilencesTheSourcesThatFollowIt) {
  auto& follower = source("sounds/long.wav", true);
  auto& own = source("sounds/long.wav", true);
  own.followsGlobalMute = false;
  engine.frame(kFrame);
  follower.play();
  own.play();

  eng::Audio::instance().setMuted(true);
  EXPECT_EQ(volumeOf(follower), 0);
  EXPECT_EQ(volumeOf(own), MIX_MAX_VOLUME);
  EXPECT_TRUE(follower.isPlaying());

  follower.setVolume(0.5f);
  EXPECT_EQ(volumeOf(follower), 0) << "the switch wins over the source's volume";

  auto& late = source("sounds/long.wav");
  engine.frame(kFrame);
  late.play();
  EXPECT_EQ(volumeOf(late), 0) << "sources started while the switch is off are silent too";

  eng::Audio::instance().setMuted(false);
  EXPECT_EQ(volumeOf(follower), MIX_MAX_VOLUME / 2);
  EXPECT_EQ(volumeOf(late), MIX_MAX_VOLUME);
}

TEST_F(AudioDeviceTest, HiddenOrDestroyedSourceStopsItsChannel) {
  auto& hidden = source("sounds/long.wav", true);
  auto& destroyed = source("sounds/long.wav", true);
  engine.frame(kFrame);
  hidden.play();
  destroyed.play();
  const int hiddenChannel = hidden.channel();
  const int destroyedChannel = destroyed.channel();
  ASSERT_NE(hiddenChannel, destroyedChannel);

  hidden.gameObject().setActive(false);
  EXPECT_FALSE(Mix_Playing(hiddenChannel));
  engine.destroy(destroyed);
  engine.frame(kFrame);
  EXPECT_FALSE(Mix_Playing(destroyedChannel));
}

TEST_F(AudioDeviceTest, MoreSourcesThanChannelsEachGetTheirOwn) {
  std::vector<eng::AudioSource*> sources;
  for (int i = 0; i < 40; ++i) sources.push_back(&source("sounds/long.wav", true));
  engine.frame(kFrame);
  std::set<int> channels;
  for (auto* s : sources) {
    s->play();
    channels.insert(s->channel());
  }
  EXPECT_EQ(channels.size(), sources.size());
  EXPECT_EQ(channels.count(-1), 0u);
  for (auto* s : sources) EXPECT_TRUE(Mix_Playing(s->channel()));
}

// The finished sources stay on their objects: only the clock says their channels are free.
TEST_F(AudioDeviceTest, FinishedSourceGivesItsChannelBackWithoutCuttingOthers) {
  auto& music = source("sounds/long.wav", true);
  engine.frame(kFrame);
  music.play();
  const int musicChannel = music.channel();
  for (int round = 0; round < 50; ++round) {
    auto& blip = source("sounds/blip.wav");
    engine.frame(kFrame);
    blip.play();
    EXPECT_NE(blip.channel(), musicChannel);
    runFrames(engine, 4);
    EXPECT_FALSE(blip.isPlaying());
  }
  EXPECT_EQ(music.channel(), musicChannel);
  EXPECT_TRUE(Mix_Playing(musicChannel));
  EXPECT_EQ(Mix_AllocateChannels(-1), 32) << "finished channels are reused, not piled up";
}

}  // namespace
