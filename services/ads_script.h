#pragma once
// The ad facade: keeps one rewarded video and one interstitial loaded, shows the video (or the
// interstitial in its place) when a screen's video offer asks, and tells that screen through
// VideoDone whether the reward was earned. New ads are requested the frame after a close;
// a failed load is never retried.
//
// The reward of a video is told at its close, not when the network reports it earned: the
// player is still looking at the video then, and an offer that reloads its scene or starts play
// must do so once the video is gone.
//
// A video offer: test IsVideoReady(); subscribe to AdNetworkBridge::VideoDone; call
// ShowRewardedVideoAd(); in the handler grant the reward on true, then unsubscribe either way.
#include "engine/engine.h"
#include "engine/object.h"
#include "platform/ad_network.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

using VideoWatched = std::function<void(bool status)>;

// What every video offer tells the player when there is no video to show: one text everywhere.
inline constexpr const char* kNoVideoMessage = "Video not Available. Try later";

// VideoWatched handlers, each known by its subscriber's address so that it can take itself off.
class VideoWatchedEvent {
 public:
  // `subscriber` names the handler, usually the subscribing object's `this`.
  void subscribe(const void* subscriber, VideoWatched handler);
  // Takes off the latest handler of this subscriber; nothing if it has none.
  void unsubscribe(const void* subscriber);
  // Every handler in subscription order, over the list as it stood when the raise began.
  void raise(bool status) const;
  bool empty() const { return entries_.empty(); }
  std::size_t size() const { return entries_.size(); }

 private:
  struct Entry {
    const void* subscriber;
    VideoWatched handler;
  };
  std::vector<Entry> entries_;
};

// Owns the network's ad handles, builds the requests and takes the network's events.
class AdNetworkBridge : public eng::Behaviour {
 public:
  ENG_BEHAVIOUR(AdNetworkBridge)

  // Ad units of the in-game test network.
  static constexpr const char* kTestInterstitialId = "test/interstitial";
  static constexpr const char* kTestVideoId = "test/rewarded-video";

  static inline VideoWatchedEvent VideoDone;

  std::unique_ptr<platform::InterstitialAd> interstitial;  // none until the first request
  platform::RewardBasedVideoAd* rewardBasedVideo = nullptr;
  std::string InterstitialId = kTestInterstitialId;
  std::string VideoId = kTestVideoId;
  // The showing on screen has earned its reward; told to VideoDone at its close.
  bool rewardEarned = false;

  void start() override;

  bool checkIsVideoLoaded() const;
  void RequestInterstitial();
  void RequestRewardBasedVideo();
  platform::AdRequest createAdRequest() const;
  void ShowInterstitial();
  void ShowRewardBasedVideo();

  void HandleInterstitialLoaded();
  void HandleInterstitialFailedToLoad(const std::string& message);
  void HandleInterstitialOpened();
  void HandleInterstitialClosed();
  void HandleInterstitialLeftApplication();

  void HandleRewardBasedVideoLoaded();
  void HandleRewardBasedVideoFailedToLoad(const std::string& message);
  void HandleRewardBasedVideoOpened();
  void HandleRewardBasedVideoStarted();
  void HandleRewardBasedVideoRewarded(const std::string& type, double amount);
  void HandleRewardBasedVideoClosed();
  void HandleRewardBasedVideoLeftApplication();
};

class Ads_Script : public eng::Behaviour {
 public:
  ENG_BEHAVIOUR(Ads_Script)

  static inline Ads_Script* current = nullptr;
  static inline bool Interstitial_Shown = false;
  static inline bool Reward_Video_Shown = false;
  static inline bool rewardInterstitalAd = false;

  AdNetworkBridge* ads = nullptr;

  Ads_Script();
  void start() override;
  void update() override;
  void onDestroy() override;

  bool IsVideoReady() const;
  bool IsInterReady() const;
  bool ShowRewardedVideoAd();
  void Show_Video_Ads();
};

// The ad service of this run: the object "AdService" with both behaviours, kept across scene
// loads, made only when there is none yet. It starts with the next frame.
Ads_Script& createAdService(eng::Engine& engine);
