#include "menus/home_script.h"

#include "common/canvas_script_state.h"
#include "common/selections.h"
#include "common/string_values.h"
#include "engine/engine.h"
#include "engine/input.h"
#include "engine/log.h"
#include "engine/settings_store.h"
#include "engine/tween.h"
#include "engine/ui.h"
#include "menus/menu_parts.h"
#include "menus/select_arena.h"
#include "menus/select_character.h"
#include "menus/select_table.h"
#include "profile/achievements.h"
#include "profile/picks.h"
#include "services/ads_script.h"
#include "services/outside_links.h"
#include "services/sound_manager.h"

#include <algorithm>
#include <utility>

namespace {

void click() {
  if (SoundManager::current) SoundManager::current->Play(SoundManager::kClick, false);
}

void slide(eng::GameObject* object, eng::GameObject* target, float seconds, eng::Ease curve) {
  if (object && target) eng::tweenMove(*object, target->position(), seconds, curve);
}

}  // namespace

HomeScript::HomeScript() {
  expose("OpenShopPanel", [this] { OpenShopPanel(); });
  expose("quitgame", [this] { quitgame(); });
  expose("openselectionpanel", [this] { openselectionpanel(); });
  expose("closeselectionpanel", [this] { closeselectionpanel(); });
  expose("twoDemensionalplatform", [this] { twoDemensionalplatform(); });
  expose("threeDemensionalplatform", [this] { threeDemensionalplatform(); });
  expose("PlayOnePlayer", [this] { PlayOnePlayer(); });
  expose("PlayTwoPlayer", [this] { PlayTwoPlayer(); });
  expose("ShowRateusPanel", [this] { ShowRateusPanel(); });
  expose("HideRateusPanel", [this] { HideRateusPanel(); });
  expose("OKRateNow", [this] { OKRateNow(); });
  expose("shareUs", [this] { shareUs(); });
  expose("ShowLeaderbaord", [this] { ShowLeaderbaord(); });
  expose("likeUs", [this] { likeUs(); });
  expose("rateUs", [this] { rateUs(); });
  expose("watchAd", [] { watchAd(); });
  expose("loadbacktomainscene", [this] { loadbacktomainscene(); });
}

void HomeScript::awake() {
  instance = this;
  twoD = true;
  Onetime = true;
  giveFirstRunCoins();
  if (!AdsSciptInited) {
    AdsSciptInited = true;
    createAdService(engine());
  }
}

// An older profile keeps its balance: the gift only fills a balance never written.
void HomeScript::giveFirstRunCoins() {
  eng::SettingsStore& store = engine().settings();
  // "Give" is the stored key that says the gift was given; profiles out there rely on the name.
  if (store.getInt("Give", 0) != 0) return;
  // A trace line, word for word at debug level (see eng::log::debug).
  eng::log::debug("Set");
  if (!store.hasKey("coins")) store.setInt("coins", kFirstRunCoins);
  store.setInt("Give", 1);
  store.flush();
}

void HomeScript::start() {
  // A paused match may have been left for Home: its slides run on the game clock.
  engine().time().setTimeScale(1.0f);
  setShown(loadingpanel, false);
  setShown(customadpanel, true);
  slide(Playbuttons, buttonsin, 0.8f, eng::Ease::Linear);
  slide(title, titlein, 1.0f, eng::Ease::Linear);
  slide(Coin, Coinin, 1.0f, eng::Ease::Linear);
  bottomObjects.clear();
  if (bottomUI)
    for (const auto& child : bottomUI->children()) bottomObjects.push_back(child.get());
  if (bottomUI && bottomAnimIn)
    eng::tweenMove(*bottomUI, bottomAnimIn->position(), 3.0f, eng::Ease::BackOut).onComplete([this] {
      scaleUp(bottomObjects);
    });
}

// Only a back key that goes down on Home quits: the one that left a match is still held.
void HomeScript::update() {
  if (coinsText) coinsText->setText(std::to_string(Achievements::coins()));
  const bool overlayWasUp = std::exchange(overlayWasUp_, overlayUp());
  if (engine().input().backPressed() && !overlayWasUp && !overlayWasUp_) engine().quit();
}

bool HomeScript::overlayUp() const {
  return std::any_of(overlays.begin(), overlays.end(), [](const eng::GameObject* o) { return o->activeInHierarchy(); });
}

void HomeScript::onDestroy() {
  if (instance == this) instance = nullptr;
}

void HomeScript::scaleUp(const std::vector<eng::GameObject*>& objectsToWork) {
  for (std::size_t i = 0; i < objectsToWork.size(); ++i) {
    eng::GameObject* object = objectsToWork[i];
    eng::tweenScale(*object, {1.2f, 1.2f}, 0.5f).delay(0.4f * static_cast<float>(i)).onComplete([this, object] {
      scaleDown(*object);
    });
  }
}

void HomeScript::scaleDown(eng::GameObject& target) { eng::tweenScale(target, {1.0f, 1.0f}, 0.5f); }

void HomeScript::OpenShopPanel() {
  if (SelectArenaState::arenaNumber > 6) return;
  eng::log::debug("Get Some Cash Dummy...");
  // As from the bottom bar: the shop's close shows the promotion panel again.
  setShown(customadpanel, false);
  setShown(ShopPanel, true);
}

void HomeScript::quitgame() { engine().loadScene("Home"); }

void HomeScript::openselectionpanel() {
  setShown(customadpanel, false);
  setShown(selection, true);
}

void HomeScript::closeselectionpanel() {
  setShown(customadpanel, true);
  setShown(selection, false);
}

void HomeScript::twoDemensionalplatform() {
  setShown(loadingpanel, true);
  twoD = true;
  startRoutine(loadBehindPanel("MainMenu"));
}

void HomeScript::threeDemensionalplatform() {
  setShown(loadingpanel, true);
  arena = 1;
  twoD = false;
  startRoutine(loadBehindPanel("GameScene"));
}

eng::Routine HomeScript::loadBehindPanel(std::string scene) {
  co_await eng::nextFrame();
  engine().loadScene(scene);
}

void HomeScript::PlayOnePlayer() { play(true); }

void HomeScript::PlayTwoPlayer() { play(false); }

// The match shows its buttons by the mode flags, so a match started here sets them too. It
// plays the picks remembered from the selection screens.
void HomeScript::play(bool onePlayer) {
  PlayerOneFlowScript::playerOne = onePlayer;
  PlayerOneFlowScript::PlayerTwo = !onePlayer;
  SelectArenaState::arenaNumber = menus::withinRange(picks::arena(), SelectArena::kLastArena);
  SelectTableState::tableNumber = menus::withinRange(picks::table(), SelectTable::kLastTable);
  const int first = menus::withinRange(picks::character(), SelectCharacter::kLastCharacter);
  const int second = menus::withinRange(picks::secondCharacter(), SelectCharacter::kLastCharacter);
  SelectCharacterState::playerNumber = onePlayer ? first : second;
  SelectCharacterState::playerTemp = onePlayer ? 0 : first;
  CanvasScriptState::isComingFromHome = true;
  StringValues::Resetdata();
  if (twoD) engine().loadScene(onePlayer ? "OnePlayer" : "TwoPlayer");
}

void HomeScript::ShowRateusPanel() {
  setShown(customadpanel, false);
  setShown(RateusPanel, true);
}

void HomeScript::HideRateusPanel() {
  setShown(customadpanel, true);
  setShown(RateusPanel, false);
}

// Rating from here counts as rated: the match's rating panel must not ask again.
void HomeScript::OKRateNow() {
  HideRateusPanel();
  outside_links::openStorePageFor(outside_links::settings().ratePanelPackageId);
  outside_links::confirmOnScreen(outside_links::kOpeningStorePage);
  engine().settings().setInt("rate", 1);
  engine().settings().flush();
}

void HomeScript::shareUs() { click(); }

void HomeScript::ShowLeaderbaord() { click(); }

void HomeScript::likeUs() { outside_links::likeUs(); }

void HomeScript::rateUs() { outside_links::rateStorePage(); }

void HomeScript::loadbacktomainscene() { engine().loadScene("Home"); }
