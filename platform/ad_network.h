#pragma once
// The advertising network as the game uses it: requests with extras, an interstitial handle per
// ad unit, the one shared rewarded video, and their events.
//
// There is no phone and no network here, so this is an in-game test network with the same calls:
// an ad loads after a short delay of real time; showing it draws a full-screen overlay with a
// countdown that takes all pointer and key input (the keyboard focus moves over its buttons).
// While an ad is on screen the game's time is held, as a phone holds the app the ad covers.
// "AdClose" (or Escape) ends an ad; before a rewarded video's countdown is over it first asks
// whether to give up the reward, and only "AdSkip" on that question ends the video early, with
// no reward (the countdown waits while the question is up; Escape or "AdKeepWatching" goes
// back to the video). An interstitial closes at once and never rewards. Every event is raised
// on the main thread from the network's own behaviour at the end of a frame, never from inside
// a call into the network. Nothing in a test ad leads out of the game, so leftApplication is
// never raised.
#include "engine/object.h"

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

struct AdNetworkSettings {
  enum class Mode {
    Ready,         // every load succeeds
    None,          // nothing ever loads, and no event comes
    Fail,          // every load fails with a message
    Interstitial,  // interstitials load, rewarded videos fail
  };
  Mode mode = Mode::Ready;
  float adLength = 5.0f;   // real seconds an ad runs before its reward or its end
  float loadDelay = 0.5f;  // real seconds a load takes
};

// The settings of this process, read at every load and show.
AdNetworkSettings& adNetworkSettings();
// "ready", "none", "fail" or "interstitial"; nothing for any other text.
std::optional<AdNetworkSettings::Mode> parseAdMode(std::string_view text);

class AdRequest {
 public:
  class Builder {
   public:
    Builder& addExtra(std::string key, std::string value);
    AdRequest build() const;

   private:
    std::map<std::string, std::string> extras_;
  };

  const std::map<std::string, std::string>& extras() const { return extras_; }

 private:
  std::map<std::string, std::string> extras_;
};

// Handlers run in the order they were added, over the list as it stood when the raise began.
template <class... Args>
class AdEvent {
 public:
  using Handler = std::function<void(Args...)>;
  void add(Handler handler) { handlers_.push_back(std::move(handler)); }
  std::size_t handlerCount() const { return handlers_.size(); }
  // The network's side.
  void raise(Args... args) const {
    const std::vector<Handler> calls = handlers_;
    for (const Handler& call : calls) call(args...);
  }

 private:
  std::vector<Handler> handlers_;
};

class TestAdNetwork;

// What both kinds of ad share: loading, the loaded state and showing.
class Ad {
 public:
  Ad(const Ad&) = delete;
  Ad& operator=(const Ad&) = delete;

  // True only while a show would display it: loaded, and no other ad on screen.
  bool isLoaded() const;
  // Puts the ad on screen if it is loaded; does nothing otherwise. It is then no longer loaded.
  void show();

  const std::string& adUnitId() const { return adUnitId_; }
  // The request of the latest load, as the network received it.
  const std::optional<AdRequest>& lastRequest() const { return lastRequest_; }

 protected:
  enum class Kind { Interstitial, RewardedVideo };
  Ad(Kind kind, std::string adUnitId) : adUnitId_(std::move(adUnitId)), kind_(kind) {}
  // A handle that goes away takes its load and its show along, without events.
  ~Ad();
  void startLoad(const AdRequest& request);

  std::string adUnitId_;

 private:
  friend class TestAdNetwork;
  enum class State { Empty, Loading, Loaded };

  virtual void raiseLoaded() const = 0;
  virtual void raiseFailedToLoad(const std::string& message) const = 0;
  virtual void raiseShown() const = 0;  // opening, and started for a video
  virtual void raiseRewarded() const {}
  virtual void raiseClosed() const = 0;

  Kind kind_;
  State state_ = State::Empty;
  double loadDue_ = 0.0;  // real time
  bool loadFails_ = false;
  std::optional<AdRequest> lastRequest_;
};

// A full-screen ad of one ad unit. A new handle is made for every load.
class InterstitialAd : public Ad {
 public:
  explicit InterstitialAd(std::string adUnitId);

  AdEvent<> onLoaded;
  AdEvent<const std::string&> onFailedToLoad;  // message
  AdEvent<> onOpening;
  AdEvent<> onClosed;
  AdEvent<> onLeftApplication;

  void load(const AdRequest& request);

 private:
  void raiseLoaded() const override { onLoaded.raise(); }
  void raiseFailedToLoad(const std::string& message) const override { onFailedToLoad.raise(message); }
  void raiseShown() const override { onOpening.raise(); }
  void raiseClosed() const override { onClosed.raise(); }
};

// The network's single rewarded-video object; it can be loaded again after every show.
class RewardBasedVideoAd : public Ad {
 public:
  static constexpr std::string_view kRewardType = "coins";
  static constexpr double kRewardAmount = 1.0;

  // The one of the running engine; it lives as long as that engine.
  static RewardBasedVideoAd& instance();

  AdEvent<> onLoaded;
  AdEvent<const std::string&> onFailedToLoad;  // message
  AdEvent<> onOpening;
  AdEvent<> onStarted;
  AdEvent<const std::string&, double> onRewarded;  // type, amount
  AdEvent<> onClosed;
  AdEvent<> onLeftApplication;

  void load(const AdRequest& request, std::string adUnitId);

 private:
  friend class TestAdNetwork;
  RewardBasedVideoAd();
  void raiseLoaded() const override { onLoaded.raise(); }
  void raiseFailedToLoad(const std::string& message) const override { onFailedToLoad.raise(message); }
  void raiseShown() const override;
  void raiseRewarded() const override;
  void raiseClosed() const override { onClosed.raise(); }
};

// The network itself: a behaviour on the object "TestAdNetwork", kept across scene loads, made the
// first time an ad is needed. Its canvas draws above every other one.
class TestAdNetwork : public eng::Behaviour {
 public:
  ENG_BEHAVIOUR(TestAdNetwork)
  static constexpr int kSortingOrder = 1000;

  // The network of the running engine, made on first use.
  static TestAdNetwork& instance();
  // Null while there is none (before the first ad, after its engine ended).
  static TestAdNetwork* running() { return running_; }

  TestAdNetwork();
  ~TestAdNetwork();
  void onDestroy() override;
  void lateUpdate() override;

  bool isShowing() const { return showing_ != nullptr; }

  // Internal: the calls of the ads.
  void load(Ad& ad);
  void show(Ad& ad);
  void forget(const Ad& ad);

 private:
  friend class RewardBasedVideoAd;
  static inline TestAdNetwork* running_ = nullptr;

  void buildOverlay();
  void deliverDueLoads();
  void runShow();
  void endShow();
  void refreshOverlay(double remaining);
  bool asking() const;
  void close();
  void skip();
  void keepWatching();

  std::unique_ptr<RewardBasedVideoAd> rewardedVideo_;
  std::vector<Ad*> ads_;  // every live handle
  Ad* showing_ = nullptr;
  double shownAt_ = 0.0;  // real time
  bool openingRaised_ = false;
  bool countdownOver_ = false;
  bool closeRequested_ = false;
  eng::GameObject* overlay_ = nullptr;
  eng::GameObject* kindLabel_ = nullptr;
  eng::GameObject* countdown_ = nullptr;
  double askedAt_ = 0.0;  // real time the question came up
  eng::GameObject* question_ = nullptr;
};

}  // namespace platform
