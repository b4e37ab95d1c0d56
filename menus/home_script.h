#pragma once
// The Home screen: slides its parts in, shows the balance, gives the first-run coins, makes the
// ad service once per process, and leads to the 2D menu, the 3D match, the rating panel, the
// social page, the 100-coin video and the shop. What other scenes read of it is class-wide and
// lives in HomeScriptState, so it holds after Home has gone and when Home never loaded.
#include "engine/object.h"
#include "engine/routine.h"
#include "services/home_script_state.h"

#include <string>
#include <vector>

namespace eng {
class UiText;
}

class HomeScript : public eng::Behaviour, public HomeScriptState {
 public:
  ENG_BEHAVIOUR(HomeScript)

  static constexpr int kFirstRunCoins = 100;

  // The Home screen of the loaded scene; cleared when it goes.
  static inline HomeScript* instance = nullptr;

  eng::UiText* coinsText = nullptr;
  eng::GameObject* ShopPanel = nullptr;
  eng::GameObject* RateusPanel = nullptr;
  eng::GameObject* selection = nullptr;
  eng::GameObject* Playbuttons = nullptr;
  eng::GameObject* title = nullptr;
  eng::GameObject* bottomUI = nullptr;
  eng::GameObject* Coin = nullptr;
  // Where those four end their slide.
  eng::GameObject* buttonsin = nullptr;
  eng::GameObject* titlein = nullptr;
  eng::GameObject* bottomAnimIn = nullptr;
  eng::GameObject* Coinin = nullptr;
  std::vector<eng::GameObject*> bottomObjects;
  eng::GameObject* loadingpanel = nullptr;
  eng::GameObject* customadpanel = nullptr;  // the promotion panel, hidden under other panels
  // Panels over Home that close on the back key themselves: while one is up, the key does not quit.
  std::vector<eng::GameObject*> overlays;

  HomeScript();
  void awake() override;
  void start() override;
  void update() override;
  void onDestroy() override;

  void OpenShopPanel();
  void quitgame();
  void openselectionpanel();
  void closeselectionpanel();
  void twoDemensionalplatform();
  void threeDemensionalplatform();
  void PlayOnePlayer();
  void PlayTwoPlayer();
  void ShowRateusPanel();
  void HideRateusPanel();
  void OKRateNow();
  void shareUs();
  void ShowLeaderbaord();
  void likeUs();
  void rateUs();
  void loadbacktomainscene();

  // The bottom buttons pulse once, one after another.
  void scaleUp(const std::vector<eng::GameObject*>& objectsToWork);
  void scaleDown(eng::GameObject& target);

 private:
  // A back key pressed and let go within one frame closes a panel before this screen looks.
  bool overlayWasUp_ = false;
  bool overlayUp() const;

  void giveFirstRunCoins();
  void play(bool onePlayer);
  // Shows the loading panel for a drawn frame before the load starts.
  eng::Routine loadBehindPanel(std::string scene);
};
