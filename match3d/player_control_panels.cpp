// The in-match panels of the 3D match: pause, the next round, restart and home, another chance
// after a lost one-player match, the shop, the coin video and the rating request.
#include "common/selections.h"
#include "common/shown.h"
#include "common/toast.h"
#include "engine/audio.h"
#include "engine/log.h"
#include "engine/ui.h"
#include "match3d/player_control.h"
#include "profile/achievements.h"
#include "profile/global_values.h"
#include "services/ads_script.h"
#include "services/home_script_state.h"
#include "services/outside_links.h"

namespace {

constexpr const char* kNoVideo = kNoVideoMessage;
constexpr int kToastSeconds = 2;
constexpr int kLastArenaWithShop = 6;

void stopIfPlaying(eng::AudioSource* source) {
  if (source && source->isPlaying()) source->stop();
}

bool rewardedVideoLoaded() {
  const Ads_Script* service = Ads_Script::current;
  return service && service->ads && service->ads->rewardBasedVideo && service->ads->rewardBasedVideo->isLoaded();
}

}  // namespace

void PlayerControl::onDestroy() { AdNetworkBridge::VideoDone.unsubscribe(this); }

void PlayerControl::showPause() {
  if (pausePanel) pausePanel->setActive(true);
  focusPanel(pausePanel);
  engine().time().setTimeScale(0.0f);
  slidePanel(pausePanel, PausePos);
}

// Start on a controller. A point or the result holds the game on its own panel: no pause over it.
void PlayerControl::pauseToggle() {
  if (isShown(pausePanel))
    resume();
  else if (isShown(controlPanel) && !isShown(cycleScorePanel))
    showPause();
}

// Paused over the round panel or the result, play stays frozen: only NEXT ROUND (or the
// result's own buttons) may start it again.
void PlayerControl::resume() {
  setShown(goHome, false);  // Start on a pad resumes from the question too
  stopIfPlaying(bgSound);
  slidePanel(pausePanel, LeftHidePos);
  if (isShown(cycleScorePanel) || isShown(gameoverPanel)) {
    startRoutine(hideOnRealTime(pausePanel));
    return;
  }
  engine().time().setTimeScale(1.0f);
  startRoutine(LateCall());
}

// LateCall's wait runs on game time, which stands still while play is frozen.
eng::Routine PlayerControl::hideOnRealTime(eng::GameObject* panel) {
  co_await eng::waitRealtime(kSlideSeconds / 2.0);
  if (panel) panel->setActive(false);
}

void PlayerControl::continueGame() {
  HomeScriptState::arena = 0;
  slidePanel(cycleScorePanel, RightHidePos);
  engine().time().setTimeScale(1.0f);
  contineGameCycle = true;
  if (Arenapanel) Arenapanel->setActive(false);
  engine().loadScene("GameScene");
}

void PlayerControl::restart() {
  HomeScriptState::arena = 0;
  GlobalValues::needachance = true;
  stopIfPlaying(bgSound);
  slidePanel(pausePanel, LeftHidePos);
  slidePanel(gameoverPanel, TopHidePos);
  restartGame = true;
  engine().loadScene("GameScene");
  orangeScore = 0;
  BlueScore = 0;
  contineGameCycle = false;
  anotherChanceBool = false;
  engine().time().setTimeScale(1.0f);
}

void PlayerControl::home() {
  engine().loadScene("Home");
  orangeScore = 0;
  BlueScore = 0;
  GlobalValues::needachance = true;
  slidePanel(pausePanel, LeftHidePos);
  slidePanel(gameoverPanel, TopHidePos);
  engine().time().setTimeScale(1.0f);
  restartGame = contineGameCycle = onePlayerPlaying = twoPlayerPlaying = anotherChanceBool = false;
}

void PlayerControl::GoHomeEnable() { setShown(goHome, true); }

void PlayerControl::gobackHomeScene() { engine().loadScene("Home"); }

// The selection screens and the shop have back buttons of their own, which take the key.
void PlayerControl::goBack() {
  if (isShown(shoppanel) || isShown(mainPanel)) return;
  if (isShown(goHome)) {
    setShown(goHome, false);  // back to the pause panel under it
  } else if (isShown(ratepanel)) {
    onrateclickno();
  } else if (isShown(pausePanel)) {
    resume();
  } else if (isShown(AnotherChancePanel)) {
    noThanks();
  } else if (isShown(controlPanel) && !isShown(cycleScorePanel)) {
    showPause();  // one stray key never ends a match in play: leaving asks from the pause panel
  } else {
    home();
  }
}

// ---- Another chance -------------------------------------------------------------------

void PlayerControl::openPanel() {
  // A trace line, word for word at debug level (see eng::log::debug).
  eng::log::debug("Here Chance");
  if (!AnotherChancePanel) return;
  AnotherChancePanel->setActive(true);
  focusPanel(AnotherChancePanel);
  slidePanel(AnotherChancePanel, AnotherChancePanelPos);
}

void PlayerControl::ShowVideoAd() {
  if (rewardedVideoLoaded()) {
    AdNetworkBridge::VideoDone.subscribe(this, [this](bool done) { rewardedEvent(done); });
    Ads_Script::current->ShowRewardedVideoAd();
    eng::log::debug("vedio Ad is loaded ");
    return;
  }
  if (coinText) coinText->setText(kNoVideo);
  if (Toast* toast = Toast::findInScene(engine())) toast->Show(kNoVideo, kToastSeconds);
  eng::log::error("{}", kNoVideo);
}

void PlayerControl::rewardedEvent(bool isdone) {
  if (isdone) {
    anotherChance();
    closePanel();
  }
  AdNetworkBridge::VideoDone.unsubscribe(this);
}

void PlayerControl::RewardVideoAd() {
  anotherChance();
  closePanel();
}

void PlayerControl::anotherChance() {
  slidePanel(AnotherChancePanel, RightHidePos);
  if (AnotherChanceReadyPanel) AnotherChanceReadyPanel->setActive(true);
  slidePanel(AnotherChanceReadyPanel, AnotherChanceReadyPanelPos);
  anotherChanceStart();
}

void PlayerControl::anotherChanceStart() {
  GlobalValues::needachance = false;
  anotherChanceBool = true;
  engine().loadScene("GameScene");
}

void PlayerControl::closePanel() {
  slidePanel(AnotherChancePanel, RightHidePos);
  slidePanel(gameoverPanel, GameOverPos);
  startRoutine(LateCall());
}

// The offer goes for good and the result, with its buttons, has the keys again.
void PlayerControl::noThanks() {
  AdNetworkBridge::VideoDone.unsubscribe(this);
  slidePanel(AnotherChancePanel, RightHidePos);
  slidePanel(gameoverPanel, GameOverPos);
  startRoutine(hideOnRealTime(AnotherChancePanel));
  focusPanel(gameoverPanel);
}

// ---- Shop, coin video, rating ---------------------------------------------------------

void PlayerControl::OpenShopPanel() {
  if (SelectArenaState::arenaNumber > kLastArenaWithShop) return;
  eng::log::debug("Get Some Cash Dummy...");
  if (shoppanel) shoppanel->setActive(true);
}

void PlayerControl::watchAd() { HomeScriptState::watchAd(); }

void PlayerControl::videoAdWatched(bool watched) {
  if (watched && Onetime) {
    Onetime = false;
    Achievements::addCoins(kVideoReward);
    if (Toast* toast = Toast::findInScene(engine())) toast->Show("100 Coins Added", kToastSeconds);
  }
  AdNetworkBridge::VideoDone.unsubscribe(this);
}

void PlayerControl::rateUs() { outside_links::rateStorePage(); }

void PlayerControl::onrateclickyes() {
  engine().time().setTimeScale(1.0f);
  rateUs();
}

void PlayerControl::onrateclickno() {
  if (ratepanel) ratepanel->setActive(false);
}

void PlayerControl::likeUs() { outside_links::likeUs(); }
