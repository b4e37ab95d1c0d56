#include "menus/main_panel_script.h"

#include "engine/log.h"
#include "engine/tween.h"
#include "engine/ui.h"
#include "services/screenshot_share.h"

#include <algorithm>

namespace {

eng::TweenHandle springTo(eng::GameObject* object, eng::GameObject* target, float seconds, eng::Ease curve) {
  if (!object || !target) return {};
  return eng::tweenMove(*object, target->position(), seconds, curve).ignoreTimeScale();
}

}  // namespace

MainPanelScript::MainPanelScript() {
  expose("ShareUs", [this] { ShareUs(); });
  expose("OpenShop", [this] { OpenShop(); });
  expose("closeShop", [this] { closeShop(); });
  expose("loadbacktomainscene", [this] { loadbacktomainscene(); });
}

void MainPanelScript::start() {
  share = engine().findComponent<ShareUpdated>();
  springTo(Title, TitlePos, 1.0f, eng::Ease::Spring);
  springTo(P1, P1Pos, 1.25f, eng::Ease::Spring);
  springTo(P2, P2Pos, 1.25f, eng::Ease::Spring);
  springTo(SharingPanel, SharingPos, 1.5f, eng::Ease::Linear);
  if (ToastTemplate) engine().instantiate(ToastTemplate, gameObject().parent());
}

void MainPanelScript::ShareUs() {
  if (share)
    share->ShareScreenshotWithText(AppIcon);
  else
    eng::log::error("no share service in this scene");
}

// Parked off screen, the shop is hidden too, so the keyboard focus never lands on it there.
void MainPanelScript::OpenShop() {
  if (ShopShade) ShopShade->setActive(true);
  if (ShopPanel) ShopPanel->setActive(true);
  // A close still under way would park the shop just opened.
  shopMove_.cancel();
  shopMove_ = springTo(ShopPanel, ShopPos, 1.0f, eng::Ease::Spring);
}

// The menu is back in reach at once; the panel goes on sliding away.
void MainPanelScript::closeShop() {
  if (ShopShade) ShopShade->setActive(false);
  eng::GameObject* panel = ShopPanel;
  shopMove_.cancel();
  shopMove_ = springTo(panel, BottomHidePos, 1.0f, eng::Ease::Spring);
  shopMove_.onComplete([panel] { panel->setActive(false); });
}

void MainPanelScript::loadbacktomainscene() { engine().loadScene("Home"); }

loadingTextAnim::loadingTextAnim() {
  expose("AnimateText", [this] { AnimateText(); });
}

void loadingTextAnim::start() {
  loadingText = gameObject().get<eng::UiText>();
  if (!loadingText) return;
  animateBackup = loadingText->text();
  invokeRepeating("AnimateText", 0.1, 0.5);
}

void loadingTextAnim::AnimateText() {
  if (!loadingText) return;
  const std::string& text = loadingText->text();
  const auto pieces = std::count(text.begin(), text.end(), '.') + 1;
  switch (pieces) {
    case 1:
      animateBackup = text;
      loadingText->setText(text + " .");
      // A trace line, word for word at debug level (see eng::log::debug).
      eng::log::debug(".");
      break;
    case 2:
      loadingText->setText(text + " .");
      eng::log::debug(". .");
      break;
    case 3:
      loadingText->setText(text + " .");
      eng::log::debug(". . .");
      break;
    case 4: loadingText->setText(animateBackup); break;
    default: break;
  }
}
