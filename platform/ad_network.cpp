#include "platform/ad_network.h"

#include "engine/engine.h"
#include "engine/input.h"
#include "engine/ui.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

namespace platform {

namespace {

// Real time comes in sums of frame lengths; a due time must not slip a frame to rounding.
constexpr double kTimeEpsilon = 1e-9;

std::string failureMessage(AdNetworkSettings::Mode mode) {
  return mode == AdNetworkSettings::Mode::Interstitial ? "No fill: the test ad network serves interstitials only"
                                                       : "No fill: the test ad network fails every load";
}

bool loadFails(AdNetworkSettings::Mode mode, bool rewardedVideo) {
  return mode == AdNetworkSettings::Mode::Fail || (mode == AdNetworkSettings::Mode::Interstitial && rewardedVideo);
}

eng::GameObject& uiObject(eng::GameObject& parent, std::string name, eng::Vec2 centre, eng::Vec2 size) {
  eng::GameObject& object = parent.addChild(std::move(name));
  object.transform().localPosition = {centre.x, centre.y, 0.0f};
  object.add<eng::UiRect>(size);
  return object;
}

eng::GameObject& label(eng::GameObject& parent, std::string name, eng::Vec2 centre, std::string text, int size) {
  eng::GameObject& object = uiObject(parent, std::move(name), centre, {1000.0f, float(size) * 1.5f});
  object.add<eng::UiText>(std::move(text), size);
  return object;
}

}  // namespace

AdNetworkSettings& adNetworkSettings() {
  static AdNetworkSettings settings;
  return settings;
}

std::optional<AdNetworkSettings::Mode> parseAdMode(std::string_view text) {
  using Mode = AdNetworkSettings::Mode;
  if (text == "ready") return Mode::Ready;
  if (text == "none") return Mode::None;
  if (text == "fail") return Mode::Fail;
  if (text == "interstitial") return Mode::Interstitial;
  return std::nullopt;
}

AdRequest::Builder& AdRequest::Builder::addExtra(std::string key, std::string value) {
  extras_[std::move(key)] = std::move(value);
  return *this;
}

AdRequest AdRequest::Builder::build() const {
  AdRequest request;
  request.extras_ = extras_;
  return request;
}

// --- ads ---

bool Ad::isLoaded() const {
  const TestAdNetwork* network = TestAdNetwork::running();
  return state_ == State::Loaded && !(network && network->isShowing());
}

void Ad::show() {
  if (isLoaded()) TestAdNetwork::instance().show(*this);
}

Ad::~Ad() {
  if (TestAdNetwork* network = TestAdNetwork::running()) network->forget(*this);
}

void Ad::startLoad(const AdRequest& request) {
  lastRequest_ = request;
  TestAdNetwork::instance().load(*this);
}

InterstitialAd::InterstitialAd(std::string adUnitId) : Ad(Kind::Interstitial, std::move(adUnitId)) {}

void InterstitialAd::load(const AdRequest& request) { startLoad(request); }

RewardBasedVideoAd::RewardBasedVideoAd() : Ad(Kind::RewardedVideo, {}) {}

RewardBasedVideoAd& RewardBasedVideoAd::instance() { return *TestAdNetwork::instance().rewardedVideo_; }

void RewardBasedVideoAd::load(const AdRequest& request, std::string adUnitId) {
  adUnitId_ = std::move(adUnitId);
  startLoad(request);
}

void RewardBasedVideoAd::raiseShown() const {
  onOpening.raise();
  onStarted.raise();
}

void RewardBasedVideoAd::raiseRewarded() const { onRewarded.raise(std::string(kRewardType), kRewardAmount); }

// --- the network ---

TestAdNetwork& TestAdNetwork::instance() {
  if (running_) return *running_;
  eng::Engine& engine = eng::Engine::current();
  eng::GameObject& root = engine.createObject("TestAdNetwork");
  root.add<eng::UiCanvas>().sortingOrder = kSortingOrder;
  TestAdNetwork& network = root.add<TestAdNetwork>();
  network.buildOverlay();
  engine.keepAcrossLoads(root);
  return network;
}

TestAdNetwork::TestAdNetwork() : rewardedVideo_(new RewardBasedVideoAd) {
  running_ = this;
  expose("AdClose", [this] { close(); });
  expose("AdSkip", [this] { skip(); });
  expose("AdKeepWatching", [this] { keepWatching(); });
}

// Also here: a network that never woke gets no onDestroy.
TestAdNetwork::~TestAdNetwork() {
  if (running_ == this) running_ = nullptr;
}

void TestAdNetwork::onDestroy() {
  if (showing_) {
    engine().input().releaseKeys();
    engine().time().setHeld(false);
  }
  if (running_ == this) running_ = nullptr;
}

void TestAdNetwork::buildOverlay() {
  // The backdrop covers the whole canvas and catches every press while an ad shows.
  overlay_ = &uiObject(gameObject(), "AdOverlay", {640.0f, 360.0f}, {1280.0f, 720.0f});
  overlay_->add<eng::UiImage>("", eng::Color::rgb(0x10141c, 240));
  label(*overlay_, "AdTitle", {0.0f, -200.0f}, "TEST AD", 72).get<eng::UiText>()->bold = true;
  kindLabel_ = &label(*overlay_, "AdKind", {0.0f, -120.0f}, "", 36);
  countdown_ = &label(*overlay_, "AdCountdown", {0.0f, 0.0f}, "", 48);

  auto button = [this](eng::GameObject& parent, std::string name, eng::Vec2 centre, std::string text,
                       std::uint32_t colour) {
    eng::GameObject& object = uiObject(parent, name, centre, {320.0f, 90.0f});
    object.add<eng::UiImage>("", eng::Color::rgb(colour));
    object.add<eng::UiText>(std::move(text), 36);
    return &object.add<eng::UiButton>();
  };
  button(*overlay_, "AdClose", {0.0f, 220.0f}, "Close", 0x2a7de1)->bind(*this, "AdClose", eng::ButtonEvent::Click);

  // Over everything else of the overlay, so that it keeps the focus while it is up.
  question_ = &uiObject(*overlay_, "AdQuestion", {0.0f, 0.0f}, {1280.0f, 720.0f});
  question_->add<eng::UiImage>("", eng::Color::rgb(0x10141c, 250));
  label(*question_, "AdQuestionText", {0.0f, -120.0f}, "Close the video? The reward will be lost.", 40);
  eng::UiButton* keep = button(*question_, "AdKeepWatching", {-200.0f, 80.0f}, "Keep watching", 0x2a7de1);
  keep->bind(*this, "AdKeepWatching", eng::ButtonEvent::Click);
  keep->focusFirst = true;  // Enter on the question goes back to the video
  button(*question_, "AdSkip", {200.0f, 80.0f}, "Close video", 0x4a4f5a)
      ->bind(*this, "AdSkip", eng::ButtonEvent::Click);
  question_->setActive(false);
  overlay_->setActive(false);
}

void TestAdNetwork::load(Ad& ad) {
  const AdNetworkSettings& settings = adNetworkSettings();
  // Kept in request order, so that loads due together report in the order they were asked for.
  std::erase(ads_, &ad);
  ads_.push_back(&ad);
  ad.state_ = Ad::State::Loading;
  ad.loadFails_ = loadFails(settings.mode, ad.kind_ == Ad::Kind::RewardedVideo);
  ad.loadDue_ = settings.mode == AdNetworkSettings::Mode::None ? std::numeric_limits<double>::infinity()
                                                               : engine().time().realTime() + settings.loadDelay;
}

void TestAdNetwork::show(Ad& ad) {
  ad.state_ = Ad::State::Empty;
  showing_ = &ad;
  shownAt_ = engine().time().realTime();
  openingRaised_ = false;
  countdownOver_ = false;
  closeRequested_ = false;
  question_->setActive(false);
  overlay_->setActive(true);
  refreshOverlay(adNetworkSettings().adLength);
  // The ad owns the screen: no key reaches the game behind it, and the game waits behind it.
  // Back is the close button, or the way back from its question, as the back key on a phone.
  engine().input().grabKeys([this](SDL_Keycode key) {
    if (key != SDLK_ESCAPE) return;
    if (asking())
      keepWatching();
    else
      close();
  });
  engine().time().setHeld(true);
}

void TestAdNetwork::forget(const Ad& ad) {
  std::erase(ads_, &ad);
  if (showing_ == &ad) endShow();
}

void TestAdNetwork::lateUpdate() {
  deliverDueLoads();
  runShow();
}

void TestAdNetwork::deliverDueLoads() {
  const double now = engine().time().realTime();
  std::vector<Ad*> due;
  for (Ad* ad : ads_)
    if (ad->state_ == Ad::State::Loading && ad->loadDue_ <= now + kTimeEpsilon) due.push_back(ad);
  std::stable_sort(due.begin(), due.end(), [](const Ad* a, const Ad* b) { return a->loadDue_ < b->loadDue_; });
  for (Ad* ad : due) {
    // A handler may have dropped a handle, or loaded it again, meanwhile.
    if (std::find(ads_.begin(), ads_.end(), ad) == ads_.end()) continue;
    if (ad->state_ != Ad::State::Loading || ad->loadDue_ > now + kTimeEpsilon) continue;
    if (ad->loadFails_) {
      ad->state_ = Ad::State::Empty;
      ad->raiseFailedToLoad(failureMessage(adNetworkSettings().mode));
    } else {
      ad->state_ = Ad::State::Loaded;
      ad->raiseLoaded();
    }
  }
}

// Opening first, then a close the player asked for, then the end of the countdown: a skip in
// the frame the countdown runs out still earns nothing.
void TestAdNetwork::runShow() {
  if (!showing_) return;
  if (!openingRaised_) {
    openingRaised_ = true;
    showing_->raiseShown();
    if (!showing_) return;
  }
  if (closeRequested_) {
    Ad* ad = showing_;
    endShow();
    ad->raiseClosed();
    return;
  }
  if (asking()) return;  // the countdown waits for the answer
  const double remaining = adNetworkSettings().adLength - (engine().time().realTime() - shownAt_);
  if (!countdownOver_ && remaining <= kTimeEpsilon) {
    countdownOver_ = true;
    showing_->raiseRewarded();
    if (!showing_) return;
  }
  refreshOverlay(remaining);
}

void TestAdNetwork::endShow() {
  showing_ = nullptr;
  question_->setActive(false);
  overlay_->setActive(false);
  engine().input().releaseKeys();
  engine().time().setHeld(false);
}

void TestAdNetwork::refreshOverlay(double remaining) {
  const bool video = showing_->kind_ == Ad::Kind::RewardedVideo;
  const int seconds = int(std::ceil(std::max(remaining, 0.0) - kTimeEpsilon));
  std::string text;
  if (video)
    text = countdownOver_ ? "Reward earned" : "Reward in " + std::to_string(seconds) + " s";
  else
    text = countdownOver_ ? "Ad over" : "Ad ends in " + std::to_string(seconds) + " s";
  kindLabel_->get<eng::UiText>()->setText(video ? "Rewarded video" : "Interstitial");
  countdown_->get<eng::UiText>()->setText(std::move(text));
}

bool TestAdNetwork::asking() const { return question_->activeSelf(); }

// Closing a video before its reward gives the reward up: that is asked first.
void TestAdNetwork::close() {
  if (!showing_ || asking()) return;
  const bool rewardStillToCome = showing_->kind_ == Ad::Kind::RewardedVideo && !countdownOver_;
  if (!rewardStillToCome) {
    closeRequested_ = true;
    return;
  }
  askedAt_ = engine().time().realTime();
  question_->setActive(true);
}

void TestAdNetwork::skip() {
  if (showing_ && asking()) closeRequested_ = true;
}

void TestAdNetwork::keepWatching() {
  if (!showing_ || !asking() || closeRequested_) return;
  shownAt_ += engine().time().realTime() - askedAt_;  // the time on the question is not watched
  question_->setActive(false);
}

}  // namespace platform
