// The sound service in a tiny scene, silent: the stored switch, effects and their removal, the
// music, and the service staying across scene loads.
#include "services/sound_manager.h"

#include "engine/assets.h"
#include "engine/audio.h"
#include "engine/engine.h"
#include "engine/scene.h"
#include "engine/settings_store.h"
#include "support/log_capture.h"
#include "support/test_folder.h"
#include "support/wav_file.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

namespace {

namespace fs = std::filesystem;

constexpr double kFrame = 1.0 / 60.0;

void runFrames(eng::Engine& e, int n) {
  for (int i = 0; i < n; ++i) e.frame(kFrame);
}

// Lengths that end between two frames, so no check sits on a boundary.
constexpr double kClickSeconds = 0.04;  // ends within the 3rd frame after it starts
constexpr double kOtherSeconds = 0.09;  // within the 6th
constexpr double kMusicSeconds = 1.0;

// The game's clip files, in a folder of this test's own, with lengths the tests can count on.
class SoundManagerTest : public ::testing::Test {
 protected:
  SoundManagerTest() {
    folder_ = test::freshTestFolder("knot_sound");
    test::writeSilentWav(folder_ / "sounds/click.wav", kClickSeconds);
    for (const char* name : {"round_decided", "zone_entry", "unused", "win_1", "win_2", "win_3", "win_4"})
      test::writeSilentWav(folder_ / "sounds" / (std::string(name) + ".wav"), kOtherSeconds);
    test::writeSilentWav(folder_ / "sounds/music.wav", kMusicSeconds);
    eng::Assets::setRoot(folder_);
  }
  ~SoundManagerTest() override {
    std::error_code ec;
    fs::remove_all(folder_, ec);
  }

  SoundManager& startService() {
    SoundManager& service = createSoundService(engine);
    engine.frame(kFrame);
    return service;
  }
  static std::size_t sources(const SoundManager& service) {
    return service.gameObject().getAll<eng::AudioSource>().size();
  }

  eng::Engine engine;

 private:
  fs::path folder_;
};

TEST_F(SoundManagerTest, StoredValueGivesTheSwitch) {
  struct Case {
    std::optional<int> stored;
    bool on;
  };
  for (const Case& c : {Case{std::nullopt, true}, Case{0, true}, Case{1, false}, Case{5, false}, Case{-1, false}}) {
    SCOPED_TRACE(c.stored ? std::to_string(*c.stored) : "no key");
    eng::Engine e;
    if (c.stored) e.settings().setInt("sound", *c.stored);
    SoundManager::current = nullptr;
    SoundManager& service = createSoundService(e);
    e.frame(kFrame);

    EXPECT_EQ(SoundManager::current, &service);
    EXPECT_EQ(service.isSound(), c.on);
    EXPECT_EQ(SoundManager::soundOn(), c.on);
    EXPECT_EQ(eng::Audio::instance().muted(), !c.on) << "every other source follows the switch";

    ASSERT_NE(service.BackGroundMusic, nullptr);
    EXPECT_TRUE(service.BackGroundMusic->isPlaying()) << "the music runs, muted when the sound is off";
    EXPECT_TRUE(service.BackGroundMusic->loop);
    EXPECT_EQ(service.BackGroundMusic->isMuted(), !c.on);

    service.Play(SoundManager::kClick, false);
    EXPECT_EQ(sources(service), c.on ? 2u : 1u) << "with the sound off an effect adds no source at all";
  }
}

TEST_F(SoundManagerTest, SwitchingOffMidEffectLetsTheEffectEndAndMutesTheMusic) {
  SoundManager& service = startService();
  service.Play(SoundManager::kClick, false);
  eng::AudioSource* click = service.audioSource;
  ASSERT_NE(click, nullptr);
  engine.frame(kFrame);

  service.setIsSound(false);
  EXPECT_EQ(engine.settings().getInt("sound", -7), 1);
  EXPECT_TRUE(click->isPlaying());
  EXPECT_FALSE(click->followsGlobalMute) << "it stays audible to its end";
  EXPECT_TRUE(service.BackGroundMusic->isMuted());
  EXPECT_TRUE(service.BackGroundMusic->isPlaying());
  EXPECT_TRUE(eng::Audio::instance().muted());

  runFrames(engine, 3);
  EXPECT_EQ(sources(service), 1u) << "the finished click is removed";

  // The Home screen's switch: set first, then click.
  service.Play(SoundManager::kClick, false);
  EXPECT_EQ(sources(service), 1u);
  service.setIsSound(true);
  service.Play(SoundManager::kClick, false);
  EXPECT_EQ(sources(service), 2u);
  EXPECT_EQ(engine.settings().getInt("sound", -7), 0);
  EXPECT_FALSE(service.BackGroundMusic->isMuted());
  EXPECT_FALSE(eng::Audio::instance().muted());
}

TEST_F(SoundManagerTest, MusicKeepsItsPlaceThroughTheSwitch) {
  SoundManager& service = startService();
  eng::AudioSource* music = service.BackGroundMusic;
  runFrames(engine, 30);
  service.setIsSound(false);
  runFrames(engine, 10);
  service.setIsSound(true);
  service.PlayBackgroundMusic();
  EXPECT_EQ(service.BackGroundMusic, music);
  EXPECT_TRUE(music->isPlaying());
  EXPECT_FALSE(music->isMuted());
  EXPECT_EQ(sources(service), 1u) << "no second music source";
}

TEST_F(SoundManagerTest, EffectsInOneFrameEachHaveASourceRemovedWhenItEnds) {
  SoundManager& service = startService();
  service.Play(SoundManager::kClick, false);
  eng::AudioSource* click = service.audioSource;
  service.Play(SoundManager::kRoundDecided, false);
  eng::AudioSource* round = service.audioSource;
  EXPECT_NE(click, round);
  EXPECT_EQ(sources(service), 3u);
  EXPECT_TRUE(click->isPlaying());
  EXPECT_TRUE(round->isPlaying());
  EXPECT_FALSE(click->loop);

  runFrames(engine, 4);
  EXPECT_EQ(sources(service), 2u) << "the click ended first";
  EXPECT_TRUE(round->isPlaying());
  runFrames(engine, 3);
  EXPECT_EQ(sources(service), 1u);
  EXPECT_TRUE(service.BackGroundMusic->isPlaying());
}

TEST_F(SoundManagerTest, FinishedEffectsAreRemovedWhilePaused) {
  SoundManager& service = startService();
  engine.time().setTimeScale(0.0f);
  for (int win = 0; win < SoundManager::kWinSounds; ++win) service.Play(SoundManager::kFirstWin + win, false);
  EXPECT_EQ(sources(service), 5u);
  runFrames(engine, 8);
  EXPECT_EQ(sources(service), 1u);
}

TEST_F(SoundManagerTest, ClipIndexOutsideTheListLogsAndLeavesNothing) {
  SoundManager& service = startService();
  test::LogCapture log;
  service.Play(9, false);
  engine.frame(kFrame);
  EXPECT_EQ(sources(service), 1u);
  EXPECT_EQ(log.count("error|SoundManager has no clip 9 (9 set up)"), 1);
}

TEST_F(SoundManagerTest, DefaultClipsFollowTheIndexTable) {
  const std::array<const char*, 9> expected{"sounds/click.wav",  "sounds/round_decided.wav", "sounds/zone_entry.wav",
                                            "sounds/unused.wav", "sounds/win_1.wav",         "sounds/win_2.wav",
                                            "sounds/win_3.wav",  "sounds/win_4.wav",         "sounds/music.wav"};
  auto clips = SoundManager::defaultClips();
  ASSERT_EQ(clips.size(), expected.size());
  for (std::size_t i = 0; i < expected.size(); ++i) {
    EXPECT_EQ(clips[i]->path(), expected[i]);
    EXPECT_FALSE(clips[i]->empty()) << expected[i];
  }
  SoundManager& service = startService();
  EXPECT_EQ(service.BackGroundMusic->clip, clips[SoundManager::kMusic]);
}

TEST_F(SoundManagerTest, ServiceIsMadeOnceAndStaysAcrossSceneLoads) {
  auto build = [](const char* floor) {
    return [floor](eng::Engine& e) {
      createSoundService(e);
      e.createObject(floor);
    };
  };
  eng::SceneRegistry::instance().add("SoundFirst", 9410, build("FirstFloor"));
  eng::SceneRegistry::instance().add("SoundSecond", 9411, build("SecondFloor"));

  engine.loadSceneNow("SoundFirst");
  SoundManager* service = SoundManager::current;
  ASSERT_NE(service, nullptr) << "awake with the rest of the scene";
  EXPECT_TRUE(service->canChack);
  eng::AudioSource* music = service->BackGroundMusic;
  // Addresses may be reused by a new object; a child tells the same object apart.
  service->gameObject().addChild("StillTheFirst");
  runFrames(engine, 5);

  engine.loadScene("SoundSecond");
  engine.frame(kFrame);
  EXPECT_EQ(engine.activeSceneName(), "SoundSecond");
  EXPECT_EQ(engine.find("FirstFloor"), nullptr);
  EXPECT_NE(engine.find("SecondFloor"), nullptr);
  ASSERT_NE(engine.find("StillTheFirst"), nullptr) << "the service object was kept, not made again";
  EXPECT_EQ(SoundManager::current, service);
  EXPECT_EQ(engine.find("SoundManager"), &service->gameObject());
  int services = 0;
  for (eng::GameObject* root : engine.roots()) services += root->name() == "SoundManager";
  EXPECT_EQ(services, 1);
  EXPECT_EQ(service->BackGroundMusic, music);
  EXPECT_TRUE(music->isPlaying()) << "the music runs on through the load";
}

// The real asset folder next to the test program, as the asset tool fills it at build time.
TEST(SoundClipFiles, TheAssetToolMakesEveryClipOfTheList) {
  test::LogCapture log;
  for (const auto& clip : SoundManager::defaultClips()) EXPECT_GT(clip->duration(), 0.0) << clip->path();
  EXPECT_TRUE(log.lines().empty()) << ::testing::PrintToString(log.lines());
}

}  // namespace
