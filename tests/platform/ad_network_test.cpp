// The in-game test ad network: loads on real time in each mode, the overlay with its countdown,
// close and the question before a skip, the game held behind it, the event order, and the
// overlay taking every press while it shows.
#include "platform/ad_network.h"

#include "engine/engine.h"
#include "engine/input.h"
#include "engine/scene.h"
#include "engine/ui.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace {

using Mode = platform::AdNetworkSettings::Mode;
using Events = std::vector<std::string>;

constexpr double kFrame = 1.0 / 60.0;
constexpr float kLoadDelay = 0.5f;
constexpr float kAdLength = 2.0f;

class AdNetworkTest : public ::testing::Test {
 protected:
  AdNetworkTest() { setMode(Mode::Ready); }

  void setMode(Mode mode) { platform::adNetworkSettings() = {mode, kAdLength, kLoadDelay}; }
  void frame() { engine.frame(kFrame); }
  void runFor(double seconds) {
    for (long i = 0, n = std::lround(seconds / kFrame); i < n; ++i) frame();
  }

  std::unique_ptr<platform::InterstitialAd> interstitial(const std::string& unit = "unit/inter") {
    auto ad = std::make_unique<platform::InterstitialAd>(unit);
    ad->onLoaded.add([this] { journal.push_back("inter:loaded"); });
    ad->onFailedToLoad.add([this](const std::string&) { journal.push_back("inter:failed"); });
    ad->onOpening.add([this] { journal.push_back("inter:opening"); });
    ad->onClosed.add([this] { journal.push_back("inter:closed"); });
    ad->onLeftApplication.add([this] { journal.push_back("inter:left"); });
    return ad;
  }
  platform::RewardBasedVideoAd& video() {
    auto& ad = platform::RewardBasedVideoAd::instance();
    if (ad.onLoaded.handlerCount() == 0) {
      ad.onLoaded.add([this] { journal.push_back("video:loaded"); });
      ad.onFailedToLoad.add([this](const std::string& message) { journal.push_back("video:failed:" + message); });
      ad.onOpening.add([this] { journal.push_back("video:opening"); });
      ad.onStarted.add([this] { journal.push_back("video:started"); });
      ad.onRewarded.add([this](const std::string& type, double amount) {
        journal.push_back("video:rewarded:" + type + ":" + std::to_string(int(amount)));
      });
      ad.onClosed.add([this] { journal.push_back("video:closed"); });
      ad.onLeftApplication.add([this] { journal.push_back("video:left"); });
    }
    return ad;
  }
  static platform::AdRequest request() { return platform::AdRequest::Builder().addExtra("k", "v").build(); }

  eng::GameObject* overlay() const { return engine.find("AdOverlay"); }
  bool shown(const char* name) const {
    eng::GameObject* object = engine.find(name);
    return object && object->activeInHierarchy();
  }
  std::string countdownText() const { return engine.find("AdCountdown")->get<eng::UiText>()->text(); }
  void tap(eng::Vec2 point) {
    engine.input().pointerDown(eng::kMousePointer, point);
    engine.input().pointerUp(eng::kMousePointer, point);
    frame();
  }
  void tapButton(const char* name) { tap(eng::canvasRect(*engine.find(name)).centre()); }
  void key(SDL_Keycode k) {
    engine.input().keyDown(k);
    engine.input().keyUp(k);
    frame();
  }
  std::string focused() {
    eng::UiButton* button = engine.input().focusedButton();
    return button ? button->gameObject().name() : "";
  }
  Events takeJournal() { return std::exchange(journal, {}); }

  eng::Engine engine;
  Events journal;
};

TEST(AdNetworkSettingsTest, ModeNamesParse) {
  const std::vector<std::pair<std::string, std::optional<Mode>>> cases{
      {"ready", Mode::Ready},  {"none", Mode::None}, {"fail", Mode::Fail},    {"interstitial", Mode::Interstitial},
      {"Ready", std::nullopt}, {"", std::nullopt},   {"fails", std::nullopt},
  };
  for (const auto& [text, mode] : cases) EXPECT_EQ(platform::parseAdMode(text), mode) << text;
}

TEST_F(AdNetworkTest, RequestCarriesItsExtras) {
  const auto request = platform::AdRequest::Builder().addExtra("a", "1").addExtra("b", "2").build();
  EXPECT_EQ(request.extras(), (std::map<std::string, std::string>{{"a", "1"}, {"b", "2"}}));
  auto ad = interstitial();
  ad->load(request);
  ASSERT_TRUE(ad->lastRequest());
  EXPECT_EQ(ad->lastRequest()->extras(), request.extras());
  EXPECT_EQ(ad->adUnitId(), "unit/inter");
}

TEST_F(AdNetworkTest, LoadCompletesAfterTheDelayOfRealTimeEvenAtTimeScaleZero) {
  engine.time().setTimeScale(0.0f);
  frame();
  auto ad = interstitial();
  ad->load(request());  // at the real time of the frame just run
  for (int i = 0; i < 29; ++i) frame();
  EXPECT_FALSE(ad->isLoaded());
  EXPECT_TRUE(journal.empty());
  frame();  // 30 frames = 0.5 s later
  EXPECT_TRUE(ad->isLoaded());
  EXPECT_EQ(takeJournal(), (Events{"inter:loaded"}));
  runFor(1.0);
  EXPECT_TRUE(journal.empty()) << "one load, one event";
}

TEST_F(AdNetworkTest, EachModeDecidesWhatLoads) {
  struct Case {
    Mode mode;
    Events events;
  };
  const std::vector<Case> cases{
      {Mode::Ready, {"inter:loaded", "video:loaded"}},
      {Mode::None, {}},
      {Mode::Fail, {"inter:failed", "video:failed:No fill: the test ad network fails every load"}},
      {Mode::Interstitial, {"inter:loaded", "video:failed:No fill: the test ad network serves interstitials only"}},
  };
  for (const Case& c : cases) {
    setMode(c.mode);
    auto inter = interstitial();
    inter->load(request());
    video().load(request(), "unit/video");
    runFor(10.0);
    EXPECT_EQ(takeJournal(), c.events);
    const bool interLoads = c.mode == Mode::Ready || c.mode == Mode::Interstitial;
    EXPECT_EQ(inter->isLoaded(), interLoads);
    EXPECT_EQ(video().isLoaded(), c.mode == Mode::Ready);
  }
}

TEST_F(AdNetworkTest, DroppedHandleNeverReports) {
  auto ad = interstitial();
  ad->load(request());
  ad.reset();
  runFor(1.0);
  EXPECT_TRUE(journal.empty());
}

TEST_F(AdNetworkTest, VideoWatchedToTheEndRewardsThenClosesOnAdClose) {
  auto& ad = video();
  ad.load(request(), "unit/video");
  runFor(kLoadDelay);
  takeJournal();
  // The game may be paused under the ad: the countdown runs on real time all the same.
  engine.time().setTimeScale(0.0f);
  ad.show();
  EXPECT_FALSE(ad.isLoaded());
  EXPECT_TRUE(journal.empty()) << "no event from inside show()";
  frame();
  EXPECT_EQ(takeJournal(), (Events{"video:opening", "video:started"}));
  EXPECT_TRUE(shown("AdOverlay"));
  EXPECT_TRUE(shown("AdClose"));
  EXPECT_FALSE(shown("AdSkip")) << "a skip only comes with the question";
  EXPECT_EQ(countdownText(), "Reward in 2 s");

  runFor(kAdLength - 2 * kFrame);
  EXPECT_TRUE(journal.empty());
  runFor(2 * kFrame);
  EXPECT_EQ(takeJournal(), (Events{"video:rewarded:coins:1"}));
  EXPECT_TRUE(shown("AdClose"));
  EXPECT_EQ(countdownText(), "Reward earned");

  runFor(1.0);
  EXPECT_TRUE(journal.empty()) << "the ad waits for the close button";
  tapButton("AdClose");
  EXPECT_EQ(takeJournal(), (Events{"video:closed"})) << "earned: closed at once, no question";
  EXPECT_FALSE(shown("AdOverlay"));
  EXPECT_EQ(engine.time().timeScale(), 0.0f) << "the network leaves the time scale alone";

  // The shared video loads again after a show.
  ad.load(request(), "unit/video");
  runFor(kLoadDelay);
  EXPECT_EQ(takeJournal(), (Events{"video:loaded"}));
  EXPECT_TRUE(ad.isLoaded());
}

TEST_F(AdNetworkTest, ClosingBeforeTheRewardAsksFirstAndOnlyItsSkipEndsTheVideo) {
  auto& ad = video();
  ad.load(request(), "unit/video");
  runFor(kLoadDelay);
  ad.show();
  frame();
  takeJournal();
  runFor(kAdLength / 2);
  EXPECT_EQ(focused(), "AdClose");
  key(SDLK_RETURN);  // Enter on the focused Close only asks
  EXPECT_TRUE(shown("AdQuestion"));
  EXPECT_EQ(focused(), "AdKeepWatching");
  key(SDLK_RETURN);
  EXPECT_FALSE(shown("AdQuestion"));
  key(SDLK_ESCAPE);  // so does the back key
  EXPECT_TRUE(shown("AdQuestion"));
  runFor(kAdLength);
  EXPECT_TRUE(journal.empty()) << "the countdown waits while the question is up";
  key(SDLK_ESCAPE);
  EXPECT_FALSE(shown("AdQuestion"));
  EXPECT_TRUE(shown("AdOverlay"));
  EXPECT_EQ(countdownText(), "Reward in 1 s");

  tapButton("AdClose");
  tapButton("AdSkip");
  EXPECT_EQ(takeJournal(), (Events{"video:closed"}));
  EXPECT_FALSE(shown("AdOverlay"));
  runFor(kAdLength);
  EXPECT_TRUE(journal.empty());
}

TEST_F(AdNetworkTest, GameTimeStandsStillWhileAnAdShows) {
  auto& ad = video();
  ad.load(request(), "unit/video");
  runFor(kLoadDelay);
  engine.time().setTimeScale(1.5f);
  ad.show();
  const double before = engine.time().gameTime();
  runFor(kAdLength + kFrame);
  engine.time().setTimeScale(1.5f);  // as a match sets it every frame
  frame();
  EXPECT_EQ(engine.time().gameTime(), before);
  tapButton("AdClose");
  EXPECT_FALSE(shown("AdOverlay"));
  EXPECT_EQ(engine.time().timeScale(), 1.5f);
  frame();
  EXPECT_GT(engine.time().gameTime(), before) << "the game runs on once the ad is gone";
}

TEST_F(AdNetworkTest, InterstitialClosesAtAnyTimeAndNeverRewards) {
  auto ad = interstitial();
  ad->load(request());
  runFor(kLoadDelay);
  takeJournal();
  ad->show();
  frame();
  EXPECT_EQ(takeJournal(), (Events{"inter:opening"}));
  EXPECT_FALSE(shown("AdSkip"));
  EXPECT_TRUE(shown("AdClose"));
  EXPECT_EQ(countdownText(), "Ad ends in 2 s");
  runFor(kAdLength);
  EXPECT_EQ(countdownText(), "Ad over");
  EXPECT_TRUE(journal.empty());
  tapButton("AdClose");
  EXPECT_EQ(takeJournal(), (Events{"inter:closed"}));
  EXPECT_FALSE(ad->isLoaded());
}

TEST_F(AdNetworkTest, OverlayTakesEveryPressWhileItShows) {
  // A game button right where the overlay's buttons are, on a canvas of its own.
  eng::GameObject& canvas = engine.createObject("Canvas");
  canvas.add<eng::UiCanvas>();
  eng::GameObject& game = engine.createObject("GameButton", &canvas);
  game.transform().localPosition = {640.0f, 360.0f, 0.0f};
  game.add<eng::UiRect>(eng::Vec2{1280.0f, 720.0f});
  game.add<eng::UiImage>();
  int presses = 0;
  game.add<eng::UiButton>().onClick.push_back([&] { ++presses; });

  auto ad = interstitial();
  ad->load(request());
  runFor(kLoadDelay);
  ad->show();
  frame();
  const eng::Vec2 closeAt = eng::canvasRect(*engine.find("AdClose")).centre();
  for (eng::Vec2 p : {eng::Vec2{10, 10}, eng::Vec2{640, 360}, eng::Vec2{1270, 710}}) tap(p);
  EXPECT_EQ(presses, 0);
  EXPECT_TRUE(shown("AdOverlay"));
  tap(closeAt);
  EXPECT_FALSE(shown("AdOverlay"));
  tap(closeAt);
  EXPECT_EQ(presses, 1) << "with the ad gone, the same spot is the game's again";
}

TEST_F(AdNetworkTest, OnlyOneAdShowsAtATime) {
  auto inter = interstitial();
  inter->load(request());
  video().load(request(), "unit/video");
  runFor(kLoadDelay);
  takeJournal();
  video().show();
  EXPECT_FALSE(inter->isLoaded()) << "a show now would display nothing";
  inter->show();
  frame();
  EXPECT_EQ(takeJournal(), (Events{"video:opening", "video:started"}));
  tapButton("AdClose");
  tapButton("AdSkip");
  EXPECT_EQ(takeJournal(), (Events{"video:closed"}));
  EXPECT_TRUE(inter->isLoaded()) << "it was never shown";
}

TEST_F(AdNetworkTest, OverlayStaysAcrossSceneLoads) {
  eng::SceneRegistry::instance().add("AdNetworkStage", 9520, [](eng::Engine& e) { e.createObject("Stage"); });
  auto& ad = video();
  ad.load(request(), "unit/video");
  runFor(kLoadDelay);
  ad.show();
  frame();
  engine.loadScene("AdNetworkStage");
  frame();
  ASSERT_NE(overlay(), nullptr);
  EXPECT_TRUE(shown("AdOverlay"));
  EXPECT_EQ(overlay()->parent()->get<eng::UiCanvas>()->sortingOrder, platform::TestAdNetwork::kSortingOrder);
  takeJournal();
  runFor(kAdLength);
  tapButton("AdClose");
  EXPECT_EQ(takeJournal(), (Events{"video:rewarded:coins:1", "video:closed"}));
}

}  // namespace
