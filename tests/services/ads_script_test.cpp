// The ad facade over the in-game test network, in a tiny headless scene: the outcomes a video
// offer sees, the requests after a close, failures that stay, and the service's single instance.
#include "services/ads_script.h"

#include "engine/engine.h"
#include "engine/input.h"
#include "engine/scene.h"
#include "engine/ui.h"
#include "support/log_capture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <string>
#include <vector>

namespace {

using Mode = platform::AdNetworkSettings::Mode;
using Outcomes = std::vector<bool>;

constexpr double kFrame = 1.0 / 60.0;
constexpr float kLoadDelay = 0.5f;
constexpr float kAdLength = 2.0f;

const std::string kVideoLoaded = "debug|HandleRewardBasedVideoLoaded event received.";
const std::string kVideoClosed = "debug|HandleRewardBasedVideoClosed event received";
const std::string kInterLoaded = "debug|HandleInterstitialLoaded event received.";
const std::string kInterClosed = "debug|HandleInterstitialClosed event received";
const std::string kVideoNotReady = "debug|Reward based video ad is not ready yet.";
const std::string kRewarded = "debug|Rewarded..";

// A video offer as the screens make it: takes the first outcome, then unsubscribes.
struct Offer {
  Outcomes seen;
  void subscribe() {
    AdNetworkBridge::VideoDone.subscribe(this, [this](bool status) {
      seen.push_back(status);
      AdNetworkBridge::VideoDone.unsubscribe(this);
    });
  }
};

class AdFacadeTest : public ::testing::Test {
 protected:
  explicit AdFacadeTest(Mode mode = Mode::Ready) {
    // Fresh class-wide state even when several tests share one process.
    Ads_Script::Interstitial_Shown = Ads_Script::Reward_Video_Shown = Ads_Script::rewardInterstitalAd = false;
    platform::adNetworkSettings() = {mode, kAdLength, kLoadDelay};
    service = &createAdService(engine);
    frame();  // starts both, which request one ad each
    runFor(kLoadDelay);
  }

  void frame() { engine.frame(kFrame); }
  void runFor(double seconds) {
    for (long i = 0, n = std::lround(seconds / kFrame); i < n; ++i) frame();
  }
  void tapButton(const char* name) {
    const eng::Vec2 p = eng::canvasRect(*engine.find(name)).centre();
    engine.input().pointerDown(eng::kMousePointer, p);
    engine.input().pointerUp(eng::kMousePointer, p);
    frame();
  }
  bool overlayShown() const { return engine.find("AdOverlay")->activeInHierarchy(); }
  AdNetworkBridge& bridge() const { return *service->ads; }
  // Plays the shown ad to its end and closes it.
  void watchToTheEnd() {
    runFor(kAdLength + kFrame);
    tapButton("AdClose");
  }

  test::LogCapture log;
  eng::Engine engine;
  Ads_Script* service = nullptr;
};

class AdFacadeInterstitialOnly : public AdFacadeTest {
 protected:
  AdFacadeInterstitialOnly() : AdFacadeTest(Mode::Interstitial) {}
};
class AdFacadeFailing : public AdFacadeTest {
 protected:
  AdFacadeFailing() : AdFacadeTest(Mode::Fail) {}
};
class AdFacadeNothingLoads : public AdFacadeTest {
 protected:
  AdFacadeNothingLoads() : AdFacadeTest(Mode::None) {}
};

TEST_F(AdFacadeTest, StartsWithBothAdsLoadedFromFamilyRequests) {
  EXPECT_EQ(Ads_Script::current, service);
  EXPECT_TRUE(service->IsVideoReady());
  EXPECT_TRUE(bridge().checkIsVideoLoaded());
  EXPECT_TRUE(service->IsInterReady());
  EXPECT_EQ(bridge().rewardBasedVideo, &platform::RewardBasedVideoAd::instance());
  const std::map<std::string, std::string> families{{"is_designed_for_families", "true"}};
  EXPECT_EQ(bridge().rewardBasedVideo->lastRequest()->extras(), families);
  EXPECT_EQ(bridge().interstitial->lastRequest()->extras(), families);
  EXPECT_EQ(bridge().rewardBasedVideo->adUnitId(), AdNetworkBridge::kTestVideoId);
  EXPECT_EQ(bridge().interstitial->adUnitId(), AdNetworkBridge::kTestInterstitialId);
  EXPECT_EQ(log.count(kVideoLoaded), 1);
  EXPECT_EQ(log.count(kInterLoaded), 1);
}

TEST_F(AdFacadeTest, VideoWatchedToItsRewardTellsTrueOnceThenRequestsANewOne) {
  Offer offer;
  offer.subscribe();
  engine.time().setTimeScale(0.0f);  // a paused match under the ad
  EXPECT_TRUE(service->ShowRewardedVideoAd());
  runFor(kAdLength + kFrame);
  EXPECT_EQ(log.count("debug|HandleRewardBasedVideoRewarded event received for 1 coins"), 1);
  EXPECT_TRUE(offer.seen.empty()) << "the reward is told once the player has closed the video";
  runFor(1.0);
  EXPECT_TRUE(offer.seen.empty());

  tapButton("AdClose");
  EXPECT_EQ(offer.seen, Outcomes{true}) << "the false of the close reaches nobody";
  EXPECT_TRUE(AdNetworkBridge::VideoDone.empty());
  EXPECT_TRUE(Ads_Script::Reward_Video_Shown) << "the new request waits for the next frame";
  frame();
  EXPECT_FALSE(Ads_Script::Reward_Video_Shown);
  EXPECT_FALSE(Ads_Script::rewardInterstitalAd);
  runFor(kLoadDelay);
  EXPECT_EQ(log.count(kVideoLoaded), 2);
  EXPECT_TRUE(service->IsVideoReady());

  const std::vector<std::string> order{"debug|HandleRewardBasedVideoOpened event received",
                                       "debug|HandleRewardBasedVideoStarted event received", kRewarded,
                                       "debug|HandleRewardBasedVideoRewarded event received for 1 coins", kVideoClosed};
  std::vector<std::string> seenOrder;
  for (const std::string& line : log.lines())
    if (std::find(order.begin(), order.end(), line) != order.end()) seenOrder.push_back(line);
  EXPECT_EQ(seenOrder, order);
}

TEST_F(AdFacadeTest, VideoSkippedBeforeItsRewardTellsFalse) {
  Offer offer;
  offer.subscribe();
  service->ShowRewardedVideoAd();
  runFor(kAdLength / 2);
  tapButton("AdClose");
  EXPECT_TRUE(offer.seen.empty()) << "asked first";
  tapButton("AdSkip");
  EXPECT_EQ(offer.seen, Outcomes{false});
  EXPECT_EQ(log.count(kRewarded), 0);
  frame();
  runFor(kLoadDelay);
  EXPECT_TRUE(service->IsVideoReady()) << "a new video after the skip";
}

TEST_F(AdFacadeTest, CloseReportedBeforeTheRewardLeavesTheOfferWithFalse) {
  Offer offer;
  offer.subscribe();
  bridge().HandleRewardBasedVideoClosed();
  bridge().HandleRewardBasedVideoRewarded("coins", 1.0);
  EXPECT_EQ(offer.seen, Outcomes{false});
  EXPECT_EQ(log.count(kRewarded), 1);
}

TEST_F(AdFacadeTest, TwoSubscribersBothHearEveryValueUntilTheyLeave) {
  Offer first;
  Outcomes second;
  int secondToken = 0;
  first.subscribe();
  AdNetworkBridge::VideoDone.subscribe(&secondToken, [&](bool status) {
    second.push_back(status);
    if (!status) AdNetworkBridge::VideoDone.unsubscribe(&secondToken);
  });
  service->ShowRewardedVideoAd();
  watchToTheEnd();
  EXPECT_EQ(first.seen, Outcomes{true});
  EXPECT_EQ(second, (Outcomes{true, false}));
  EXPECT_TRUE(AdNetworkBridge::VideoDone.empty());
}

TEST_F(AdFacadeTest, ShowVideoAdsShowsTheVideoWithoutAnInterstitialInItsPlace) {
  EXPECT_TRUE(service->call("Show_Video_Ads"));
  frame();
  EXPECT_TRUE(overlayShown());
  EXPECT_EQ(log.count("debug|HandleRewardBasedVideoOpened event received"), 1);
  watchToTheEnd();
  EXPECT_FALSE(service->IsVideoReady());
  EXPECT_TRUE(service->IsInterReady());
  service->Show_Video_Ads();  // the video is being requested again, not loaded
  frame();
  EXPECT_FALSE(overlayShown());
  EXPECT_EQ(log.count(kVideoNotReady), 1);
  EXPECT_TRUE(service->IsInterReady());
}

TEST_F(AdFacadeTest, ServiceIsMadeOnceAndStaysAcrossSceneLoads) {
  eng::SceneRegistry::instance().add("AdFacadeStage", 9530, [](eng::Engine& e) {
    e.createObject("Stage");
    createAdService(e);  // as Home and the matches do
  });
  engine.loadScene("AdFacadeStage");
  frame();
  frame();
  EXPECT_EQ(&createAdService(engine), service);
  EXPECT_EQ(Ads_Script::current, service);
  int services = 0;
  for (eng::GameObject* root : engine.roots()) services += root->name() == "AdService";
  EXPECT_EQ(services, 1);
  EXPECT_EQ(log.count(kVideoLoaded), 1) << "no second start, no second request";
}

TEST(AdFacadeFactoryTest, TwoCallsBeforeTheFirstFrameMakeOneService) {
  platform::adNetworkSettings() = {};
  eng::Engine engine;
  Ads_Script& first = createAdService(engine);
  EXPECT_EQ(&createAdService(engine), &first);
  EXPECT_EQ(first.ads, first.gameObject().get<AdNetworkBridge>());
  EXPECT_EQ(first.gameObject().name(), "AdService");
}

TEST_F(AdFacadeInterstitialOnly, InterstitialInPlaceOfTheVideoTellsTrueAtItsClose) {
  EXPECT_EQ(log.count("debug|HandleRewardBasedVideoFailedToLoad event received with message: "
                      "No fill: the test ad network serves interstitials only"),
            1);
  ASSERT_FALSE(service->IsVideoReady());
  ASSERT_TRUE(service->IsInterReady());
  Offer offer;
  offer.subscribe();
  const platform::InterstitialAd* shown = bridge().interstitial.get();
  EXPECT_TRUE(service->ShowRewardedVideoAd());
  EXPECT_TRUE(Ads_Script::rewardInterstitalAd);
  frame();
  tapButton("AdClose");  // however briefly it was watched
  EXPECT_EQ(offer.seen, Outcomes{true});
  EXPECT_EQ(log.count(kInterClosed), 1);
  EXPECT_EQ(bridge().interstitial.get(), shown) << "the new request waits for the next frame";
  frame();
  EXPECT_NE(bridge().interstitial.get(), shown);
  EXPECT_FALSE(Ads_Script::Interstitial_Shown);
  runFor(kLoadDelay);
  EXPECT_EQ(log.count(kInterLoaded), 2);
  EXPECT_TRUE(Ads_Script::rewardInterstitalAd) << "stays set for the rest of the run";

  // A failed video is not asked for again, however often interstitials come and go.
  EXPECT_EQ(log.count("debug|HandleRewardBasedVideoFailedToLoad event received with message: "
                      "No fill: the test ad network serves interstitials only"),
            1);
}

TEST_F(AdFacadeFailing, FailedLoadsAreNeverRetried) {
  const std::string message = "No fill: the test ad network fails every load";
  runFor(5.0);
  EXPECT_EQ(log.count("debug|HandleRewardBasedVideoFailedToLoad event received with message: " + message), 1);
  EXPECT_EQ(log.count("debug|HandleInterstitialFailedToLoad event received with message: " + message), 1);
  EXPECT_FALSE(service->IsVideoReady());
  EXPECT_FALSE(bridge().checkIsVideoLoaded());
  EXPECT_FALSE(bridge().rewardBasedVideo->isLoaded());
  EXPECT_FALSE(service->IsInterReady());
  bridge().ShowInterstitial();
  EXPECT_EQ(log.count("debug|Interstitial is not ready yet."), 1);
}

TEST_F(AdFacadeNothingLoads, NeitherLoadedShowsNothingAndTellsNothing) {
  runFor(5.0);
  for (const std::string& line : log.lines()) EXPECT_EQ(line.find("Handle"), std::string::npos) << line;
  Offer offer;
  offer.subscribe();
  EXPECT_TRUE(service->ShowRewardedVideoAd());
  runFor(kAdLength + 1.0);
  EXPECT_TRUE(offer.seen.empty());
  EXPECT_FALSE(overlayShown());
  EXPECT_EQ(AdNetworkBridge::VideoDone.size(), 1u) << "it waits for the next showing";
  EXPECT_FALSE(Ads_Script::rewardInterstitalAd);

  service->Show_Video_Ads();
  EXPECT_EQ(log.count(kVideoNotReady), 1);
  AdNetworkBridge::VideoDone.unsubscribe(&offer);
}

TEST(VideoWatchedEventTest, RaiseRunsOverTheListAsItStoodWhenItBegan) {
  VideoWatchedEvent event;
  std::vector<std::string> calls;
  int a = 0, b = 0, late = 0;
  event.subscribe(&a, [&](bool) {
    calls.push_back("a");
    event.unsubscribe(&b);  // still called in this raise
    event.subscribe(&late, [&](bool) { calls.push_back("late"); });
  });
  event.subscribe(&b, [&](bool) { calls.push_back("b"); });
  event.raise(true);
  EXPECT_EQ(calls, (std::vector<std::string>{"a", "b"}));
  calls.clear();
  event.unsubscribe(&a);
  event.raise(false);
  EXPECT_EQ(calls, (std::vector<std::string>{"late"}));
}

TEST(VideoWatchedEventTest, UnsubscribeTakesOffTheLatestHandlerOfThatSubscriber) {
  VideoWatchedEvent event;
  std::vector<int> calls;
  int owner = 0, other = 0;
  event.subscribe(&owner, [&](bool) { calls.push_back(1); });
  event.subscribe(&other, [&](bool) { calls.push_back(2); });
  event.subscribe(&owner, [&](bool) { calls.push_back(3); });
  event.unsubscribe(&owner);
  event.unsubscribe(&calls);  // nobody's: nothing happens
  event.raise(true);
  EXPECT_EQ(calls, (std::vector<int>{1, 2}));
  event.unsubscribe(&owner);
  event.unsubscribe(&other);
  EXPECT_TRUE(event.empty());
}

}  // namespace
