#pragma once
// The 2D main menu's panel: the title, the mode buttons and the sharing panel spring in; the
// shop slides in and out; the game's picture can be shared; a button leads back to Home. All of it on real time, so it
// also moves while the game is held.
#include "engine/engine.h"
#include "engine/object.h"
#include "engine/tween.h"

#include <string>

namespace eng {
class UiText;
}
class ShareUpdated;

class MainPanelScript : public eng::Behaviour {
 public:
  ENG_BEHAVIOUR(MainPanelScript)

  eng::Prefab ToastTemplate;
  eng::GameObject* ShopPanel = nullptr;
  std::string AppIcon;  // the picture the share sends, an asset path
  eng::GameObject* TitlePos = nullptr;
  eng::GameObject* P1Pos = nullptr;
  eng::GameObject* P2Pos = nullptr;
  eng::GameObject* SharingPos = nullptr;
  eng::GameObject* Title = nullptr;
  eng::GameObject* P1 = nullptr;
  eng::GameObject* P2 = nullptr;
  eng::GameObject* SharingPanel = nullptr;
  eng::GameObject* ShopPos = nullptr;
  eng::GameObject* BottomHidePos = nullptr;
  // Under the open shop: it takes the presses and the back key meant for the menu behind.
  eng::GameObject* ShopShade = nullptr;
  ShareUpdated* share = nullptr;  // the scene's share service, found at start

  MainPanelScript();
  void start() override;

  void ShareUs();
  void OpenShop();
  void closeShop();
  void loadbacktomainscene();

 private:
  eng::TweenHandle shopMove_;  // the shop's last slide, stopped when the next one starts
};

// Moving dots on a loading label: its text, then one, two and three " ." after it, every 0.5 s.
class loadingTextAnim : public eng::Behaviour {
 public:
  ENG_BEHAVIOUR(loadingTextAnim)

  eng::UiText* loadingText = nullptr;
  std::string animateBackup;

  loadingTextAnim();
  void start() override;
  void AnimateText();
};
