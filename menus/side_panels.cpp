#include "menus/side_panels.h"

#include "common/toast.h"
#include "engine/engine.h"
#include "engine/log.h"
#include "engine/ui.h"
#include "menus/home_script.h"
#include "menus/menu_parts.h"
#include "profile/achievements.h"
#include "services/ads_script.h"

#include <string>

namespace {
bool videoLoaded() { return Ads_Script::current && Ads_Script::current->IsVideoReady(); }
}  // namespace

// --- CoinVideoOffer ---

// A panel that goes while its video runs must not be called back afterwards.
CoinVideoOffer::~CoinVideoOffer() { AdNetworkBridge::VideoDone.unsubscribe(owner_); }

bool CoinVideoOffer::start() {
  if (!videoLoaded()) return false;
  AdNetworkBridge::VideoDone.unsubscribe(owner_);
  AdNetworkBridge::VideoDone.subscribe(owner_, [this](bool isdone) { rewardedEvent(isdone); });
  Ads_Script::current->ShowRewardedVideoAd();
  return true;
}

void CoinVideoOffer::rewardedEvent(bool isdone) {
  // A trace line, word for word at debug level (see eng::log::debug).
  eng::log::debug("Nothing to show!!!");
  if (isdone) Achievements::addCoins(kReward);
  AdNetworkBridge::VideoDone.unsubscribe(owner_);
}

// --- ShopScript ---

ShopScript::ShopScript() {
  expose("ShowVideoAd", [this] { ShowVideoAd(); });
  expose("RewardVideoAd", [this] { RewardVideoAd(); });
}

void ShopScript::update() {
  if (CoinsCount) CoinsCount->setText(std::to_string(Achievements::coins()));
}

void ShopScript::ShowVideoAd() {
  if (!offer_.start()) {
    if (Toast::current)
      Toast::current->Show(kNoVideoMessage, 1.5f);
    else
      eng::log::error("no toast to say that no ad is available");
  }
}

void ShopScript::RewardVideoAd() { Achievements::addCoins(CoinVideoOffer::kReward); }

// --- GetCoins ---

GetCoins::GetCoins() {
  expose("openPanel", [this] { openPanel(); });
  expose("closePanel", [this] { closePanel(); });
  expose("ShowVideoAd", [this] { ShowVideoAd(); });
  expose("RewardVideoAd", [this] { RewardVideoAd(); });
}

void GetCoins::openPanel() {
  setShown(obj, true);
  setShown(money, false);
}

void GetCoins::closePanel() {
  setShown(obj, false);
  if (coinText) coinText->setText(kAsk);
}

void GetCoins::ShowVideoAd() {
  if (!offer_.start() && coinText) coinText->setText(kNoVideoMessage);
}

void GetCoins::RewardVideoAd() { Achievements::addCoins(CoinVideoOffer::kReward); }

// --- Settings ---

Settings::Settings() {
  expose("openPanel", [this] { openPanel(); });
  expose("closePanel", [this] { closePanel(); });
  expose("ShowLoadingPanel", [this] { ShowLoadingPanel(); });
  expose("HideLoadingPanel", [this] { HideLoadingPanel(); });
  expose("TryThis", [this] { TryThis(); });
}

void Settings::openPanel() {
  showPromotion(false);
  setShown(panel, true);
}

void Settings::closePanel() {
  showPromotion(true);
  setShown(panel, false);
}

void Settings::ShowLoadingPanel() { setShown(loadingPanel, true); }
void Settings::HideLoadingPanel() { setShown(loadingPanel, false); }
void Settings::TryThis() { eng::log::debug("{}", engine().time().gameTime()); }

// Only over Home: the promotion panel is Home's.
void Settings::showPromotion(bool shown) {
  if (engine().activeSceneName() == "Home" && HomeScript::instance)
    setShown(HomeScript::instance->customadpanel, shown);
}

// --- panel toggles ---

SettingsP::SettingsP() {
  expose("openPanel", [this] { openPanel(); });
  expose("closePanel", [this] { closePanel(); });
}
void SettingsP::openPanel() { setShown(settingP, true); }
void SettingsP::closePanel() { setShown(settingP, false); }

QuestionToggle::QuestionToggle() {
  expose("open", [this] { open(); });
  expose("close", [this] { close(); });
  expose("close1", [this] { close1(); });
}
void QuestionToggle::open() { setShown(likeUS, true); }
void QuestionToggle::close() { setShown(likeUS, false); }
void QuestionToggle::close1() { setShown(likeUS1, false); }

RateU::RateU() {
  expose("close2", [this] { close2(); });
}
void RateU::close2() { setShown(moneyPanel, false); }
