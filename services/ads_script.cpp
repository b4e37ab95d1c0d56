#include "services/ads_script.h"

#include "engine/log.h"
#include "engine/state_registry.h"

#include <algorithm>
#include <utility>

// --- VideoDone ---

void VideoWatchedEvent::subscribe(const void* subscriber, VideoWatched handler) {
  entries_.push_back({subscriber, std::move(handler)});
}

void VideoWatchedEvent::unsubscribe(const void* subscriber) {
  auto latest = std::find_if(entries_.rbegin(), entries_.rend(),
                             [&](const Entry& entry) { return entry.subscriber == subscriber; });
  if (latest != entries_.rend()) entries_.erase(std::next(latest).base());
}

void VideoWatchedEvent::raise(bool status) const {
  // A copy: handlers take themselves off while it runs.
  const std::vector<Entry> entries = entries_;
  for (const Entry& entry : entries) entry.handler(status);
}

// --- AdNetworkBridge ---

void AdNetworkBridge::start() {
  rewardBasedVideo = &platform::RewardBasedVideoAd::instance();
  rewardBasedVideo->onLoaded.add([this] { HandleRewardBasedVideoLoaded(); });
  rewardBasedVideo->onFailedToLoad.add(
      [this](const std::string& message) { HandleRewardBasedVideoFailedToLoad(message); });
  rewardBasedVideo->onOpening.add([this] { HandleRewardBasedVideoOpened(); });
  rewardBasedVideo->onStarted.add([this] { HandleRewardBasedVideoStarted(); });
  rewardBasedVideo->onRewarded.add(
      [this](const std::string& type, double amount) { HandleRewardBasedVideoRewarded(type, amount); });
  rewardBasedVideo->onClosed.add([this] { HandleRewardBasedVideoClosed(); });
  rewardBasedVideo->onLeftApplication.add([this] { HandleRewardBasedVideoLeftApplication(); });
  RequestRewardBasedVideo();
}

bool AdNetworkBridge::checkIsVideoLoaded() const { return rewardBasedVideo->isLoaded(); }

void AdNetworkBridge::RequestInterstitial() {
  interstitial = std::make_unique<platform::InterstitialAd>(InterstitialId);
  interstitial->onLoaded.add([this] { HandleInterstitialLoaded(); });
  interstitial->onFailedToLoad.add([this](const std::string& message) { HandleInterstitialFailedToLoad(message); });
  interstitial->onOpening.add([this] { HandleInterstitialOpened(); });
  interstitial->onClosed.add([this] { HandleInterstitialClosed(); });
  interstitial->onLeftApplication.add([this] { HandleInterstitialLeftApplication(); });
  interstitial->load(createAdRequest());
}

void AdNetworkBridge::RequestRewardBasedVideo() { rewardBasedVideo->load(createAdRequest(), VideoId); }

platform::AdRequest AdNetworkBridge::createAdRequest() const {
  return platform::AdRequest::Builder().addExtra("is_designed_for_families", "true").build();
}

void AdNetworkBridge::ShowInterstitial() {
  if (interstitial->isLoaded())
    interstitial->show();
  else
    // A trace line, word for word at debug level (see eng::log::debug).
    eng::log::debug("Interstitial is not ready yet.");
}

void AdNetworkBridge::ShowRewardBasedVideo() {
  if (rewardBasedVideo->isLoaded())
    rewardBasedVideo->show();
  else
    eng::log::debug("Reward based video ad is not ready yet.");
}

void AdNetworkBridge::HandleInterstitialLoaded() { eng::log::debug("HandleInterstitialLoaded event received."); }

void AdNetworkBridge::HandleInterstitialFailedToLoad(const std::string& message) {
  eng::log::debug("HandleInterstitialFailedToLoad event received with message: {}", message);
}

void AdNetworkBridge::HandleInterstitialOpened() { eng::log::debug("HandleInterstitialOpened event received"); }

void AdNetworkBridge::HandleInterstitialClosed() {
  eng::log::debug("HandleInterstitialClosed event received");
  if (Ads_Script::rewardInterstitalAd) VideoDone.raise(true);
  Ads_Script::Interstitial_Shown = true;
}

void AdNetworkBridge::HandleInterstitialLeftApplication() {
  eng::log::debug("HandleInterstitialLeftApplication event received");
}

void AdNetworkBridge::HandleRewardBasedVideoLoaded() {
  eng::log::debug("HandleRewardBasedVideoLoaded event received.");
}

void AdNetworkBridge::HandleRewardBasedVideoFailedToLoad(const std::string& message) {
  eng::log::debug("HandleRewardBasedVideoFailedToLoad event received with message: {}", message);
}

void AdNetworkBridge::HandleRewardBasedVideoOpened() { eng::log::debug("HandleRewardBasedVideoOpened event received"); }

void AdNetworkBridge::HandleRewardBasedVideoStarted() {
  eng::log::debug("HandleRewardBasedVideoStarted event received");
}

void AdNetworkBridge::HandleRewardBasedVideoRewarded(const std::string& type, double amount) {
  rewardEarned = true;
  eng::log::debug("Rewarded..");
  eng::log::debug("HandleRewardBasedVideoRewarded event received for {} {}", amount, type);
}

void AdNetworkBridge::HandleRewardBasedVideoClosed() {
  Ads_Script::Reward_Video_Shown = true;
  // True before false, as the network tells them, so a handler that takes the first keeps the reward.
  if (std::exchange(rewardEarned, false)) VideoDone.raise(true);
  VideoDone.raise(false);
  eng::log::debug("HandleRewardBasedVideoClosed event received");
}

void AdNetworkBridge::HandleRewardBasedVideoLeftApplication() {
  eng::log::debug("HandleRewardBasedVideoLeftApplication event received");
}

// --- Ads_Script ---

Ads_Script::Ads_Script() {
  expose("Show_Video_Ads", [this] { Show_Video_Ads(); });
}

void Ads_Script::start() {
  current = this;
  ads->RequestInterstitial();
}

// The new load after a close comes here, a frame later, never from inside the close event.
void Ads_Script::update() {
  if (Interstitial_Shown) {
    Interstitial_Shown = false;
    ads->RequestInterstitial();
  }
  if (Reward_Video_Shown) {
    Reward_Video_Shown = false;
    ads->RequestRewardBasedVideo();
  }
}

// The service object lives as long as the engine; this only keeps a pointer from outliving it.
void Ads_Script::onDestroy() {
  if (current == this) current = nullptr;
}

bool Ads_Script::IsVideoReady() const { return ads->checkIsVideoLoaded(); }

bool Ads_Script::IsInterReady() const { return ads->interstitial && ads->interstitial->isLoaded(); }

bool Ads_Script::ShowRewardedVideoAd() {
  if (ads->rewardBasedVideo->isLoaded()) {
    ads->ShowRewardBasedVideo();
  } else if (IsInterReady()) {
    rewardInterstitalAd = true;
    ads->ShowInterstitial();
  }
  return true;
}

void Ads_Script::Show_Video_Ads() { ads->ShowRewardBasedVideo(); }

Ads_Script& createAdService(eng::Engine& engine) {
  if (Ads_Script::current) return *Ads_Script::current;
  // Made earlier in this frame: it registers itself only when it starts.
  if (Ads_Script* made = engine.findComponent<Ads_Script>()) return *made;
  eng::GameObject& service = engine.createObject("AdService");
  // The bridge first, so that it has its rewarded video when the facade is first reachable.
  AdNetworkBridge& bridge = service.add<AdNetworkBridge>();
  Ads_Script& facade = service.add<Ads_Script>();
  facade.ads = &bridge;
  engine.keepAcrossLoads(service);
  return facade;
}

namespace {
const eng::StateFields kState{
    {"Ads_Script.Interstitial_Shown", &Ads_Script::Interstitial_Shown},
    {"Ads_Script.Reward_Video_Shown", &Ads_Script::Reward_Video_Shown},
    {"Ads_Script.rewardInterstitalAd", &Ads_Script::rewardInterstitalAd},
};
}  // namespace
