#pragma once
// The small panels around the menus: the shop with its 500-coin video, the coin panel, and the
// shop's opener over Home (which also hides Home's promotion panel).
#include "engine/object.h"

#include <string>

namespace eng {
class UiText;
}

// A 500-coin video offer. The handler is known by the owner's address and goes with its owner.
class CoinVideoOffer {
 public:
  static constexpr int kReward = 500;
  explicit CoinVideoOffer(const void* owner) : owner_(owner) {}
  ~CoinVideoOffer();
  // False without an ad service or a loaded video: nothing is subscribed then.
  bool start();
  void rewardedEvent(bool isdone);

 private:
  const void* owner_;
};

class ShopScript : public eng::Behaviour {
 public:
  ENG_BEHAVIOUR(ShopScript)
  eng::UiText* CoinsCount = nullptr;

  ShopScript();
  void update() override;
  void ShowVideoAd();
  void rewardedEvent(bool isdone) { offer_.rewardedEvent(isdone); }
  void RewardVideoAd();

 private:
  CoinVideoOffer offer_{this};
};

class GetCoins : public eng::Behaviour {
 public:
  ENG_BEHAVIOUR(GetCoins)
  static constexpr const char* kAsk = "Watch Ad To get 500 coins?";

  eng::GameObject* obj = nullptr;
  eng::UiText* coinText = nullptr;
  eng::GameObject* money = nullptr;

  GetCoins();
  void openPanel();
  void closePanel();
  void ShowVideoAd();
  void rewardedEvent(bool isdone) { offer_.rewardedEvent(isdone); }
  void RewardVideoAd();

 private:
  CoinVideoOffer offer_{this};
};

class Settings : public eng::Behaviour {
 public:
  ENG_BEHAVIOUR(Settings)
  eng::GameObject* panel = nullptr;
  eng::GameObject* loadingPanel = nullptr;

  Settings();
  void openPanel();
  void closePanel();
  void ShowLoadingPanel();
  void HideLoadingPanel();
  void TryThis();

 private:
  void showPromotion(bool shown);
};

// Panel toggles: each only shows and hides its panels.
class SettingsP : public eng::Behaviour {
 public:
  ENG_BEHAVIOUR(SettingsP)
  eng::GameObject* settingP = nullptr;

  SettingsP();
  void openPanel();
  void closePanel();
};

// The like, rate and share toggles: likeUS is the question panel; likeUS1 what leads to it, put
// away once it has been answered (it may be left unset where nothing needs putting away).
class QuestionToggle : public eng::Behaviour {
 public:
  eng::GameObject* likeUS = nullptr;
  eng::GameObject* likeUS1 = nullptr;

  QuestionToggle();
  void open();
  void close();
  void close1();
};

class LikeU : public QuestionToggle {
 public:
  ENG_BEHAVIOUR(LikeU)
};

// With moneyPanel: a coin panel that gives way to the question.
class RateU : public QuestionToggle {
 public:
  ENG_BEHAVIOUR(RateU)
  eng::GameObject* moneyPanel = nullptr;

  RateU();
  void close2();
};

class ShareU : public QuestionToggle {
 public:
  ENG_BEHAVIOUR(ShareU)
};
