#include "scenes/menu_layout.h"

#include "common/toast.h"
#include "engine/input.h"
#include "engine/ui.h"
#include "menus/side_panels.h"
#include "scenes/ui_kit.h"

#include <SDL_keycode.h>

namespace menu_layout {

using ui_kit::kGold;

namespace {

constexpr eng::Vec2 kScreenCentre{640.0f, 360.0f};
constexpr eng::Vec2 kCanvasSize{1280.0f, 720.0f};
constexpr eng::Vec2 kPicture{0.0f, -20.0f};  // from the screen's centre
constexpr eng::Vec2 kPictureSize{600.0f, 380.0f};
constexpr eng::Vec2 kConfirm{0.0f, 255.0f};

}  // namespace

std::vector<std::string> pictures(const std::string& prefix, int last, const std::string& suffix) {
  std::vector<std::string> out;
  for (int i = 0; i <= last; ++i) out.push_back(prefix + std::to_string(i) + suffix);
  return out;
}

eng::GameObject& screenRoot(eng::GameObject& canvas, const std::string& name) {
  eng::GameObject& root = ui_kit::shade(canvas, name, eng::Color::rgb(ui_kit::kNightBlue, 200));
  root.setActive(false);
  return root;
}

SelectionScreen selectionScreen(eng::GameObject& root, const SelectionNames& n, eng::Behaviour& screen) {
  SelectionScreen s;
  s.root = &root;
  s.title = &ui_kit::label(root, "PlayerTitle." + n.suffix, n.title, {0.0f, -300.0f}, {760.0f, 80.0f}, 52, kGold);

  s.back = &ui_kit::button(root, "back." + n.suffix, "BACK", {-520.0f, -300.0f}, screen, "back", {190.0f, 76.0f});
  s.back->gameObject().add<eng::KeyBinding>(SDLK_ESCAPE);  // the phone's back key

  ui_kit::image(root, "frame." + n.suffix, kPicture, kPictureSize + eng::Vec2{24.0f, 24.0f}, "ui/panel.png");
  eng::GameObject& picture =
      ui_kit::image(root, "midImage." + n.suffix, kPicture, kPictureSize - eng::Vec2{16.0f, 16.0f}, "");
  s.midImage = picture.get<eng::UiImage>();
  s.midImage->preserveAspect = true;
  s.midImage->raycastTarget = false;
  picture.add<ToastKeepsClear>();  // a bought item stays in view under "Buy Successfully"
  iconButton(root, "previous." + n.suffix, "ui/arrow_left.png", {-430.0f, kPicture.y}, 130.0f, screen, "previous");
  iconButton(root, "next." + n.suffix, "ui/arrow_right.png", {430.0f, kPicture.y}, 130.0f, screen, "next");

  s.confirm = &ui_kit::button(root, "selectArena." + n.suffix, n.confirmCaption, kConfirm, screen, "selectArena",
                              {340.0f, 96.0f});
  s.confirm->focusFirst = true;

  // Over the confirm button, so a locked item cannot be chosen; the buy button is on it.
  // Opaque inside its frame: the confirm button must not show through.
  eng::GameObject& lock =
      ui_kit::image(root, "lockScreen." + n.suffix, kConfirm, {536.0f, 100.0f}, "", eng::Color::rgb(0x161c2e));
  s.lockScreen = lock.get<eng::UiImage>();
  ui_kit::image(lock, "lockFrame." + n.suffix, {0.0f, 0.0f}, {560.0f, 120.0f}, "ui/panel.png");
  eng::GameObject& shade = ui_kit::image(lock, "lockShade." + n.suffix, kPicture - kConfirm, kPictureSize, "",
                                         eng::Color::rgb(0x000000, 110));
  shade.get<eng::UiImage>()->raycastTarget = false;
  eng::GameObject& lockIcon =
      ui_kit::image(lock, "lockImage." + n.suffix, {-220.0f, 0.0f}, {84.0f, 84.0f}, "ui/lock.png");
  s.lockImage = lockIcon.get<eng::UiImage>();
  s.numberofCoins = &ui_kit::label(lock, "numberofCoins." + n.suffix, "", {-85.0f, 0.0f}, {180.0f, 70.0f}, 38, kGold);
  s.coinImage =
      ui_kit::image(lock, "coinImage." + n.suffix, {25.0f, 0.0f}, {54.0f, 54.0f}, "ui/coin.png").get<eng::UiImage>();
  // The focus's first choice while the confirm button is covered.
  ui_kit::button(lock, n.unlockOperation, "UNLOCK", {160.0f, 0.0f}, screen, n.unlockOperation, {210.0f, 84.0f})
      .focusFirst = true;
  return s;
}

ShopPanel shopPanel(eng::GameObject& canvas, const std::string& name, eng::Vec2 centre) {
  ShopPanel p;
  eng::GameObject& root = ui_kit::image(canvas, name, centre, {640.0f, 420.0f}, "ui/panel.png");
  p.root = &root;
  p.shop = &root.add<ShopScript>();
  ui_kit::label(root, "ShopTitle", "SHOP", {0.0f, -150.0f}, {400.0f, 70.0f}, 50, kGold)
      .gameObject()
      .add<ToastKeepsClear>();
  p.shop->CoinsCount = &coinDisplay(root, "CoinsCount", {0.0f, -60.0f});
  ui_kit::label(root, "ShopOffer", "Watch a video for 500 coins", {0.0f, 20.0f}, {560.0f, 50.0f}, 30);
  ui_kit::button(root, "ShowVideoAd." + name, "WATCH VIDEO", {0.0f, 100.0f}, *p.shop, "ShowVideoAd", {340.0f, 90.0f})
      .focusFirst = true;
  eng::GameObject& close = ui_kit::image(root, "close." + name, {280.0f, -170.0f}, {76.0f, 76.0f}, "ui/close.png");
  p.close = &close.add<eng::UiButton>();
  close.add<eng::KeyBinding>(SDLK_ESCAPE);  // the phone's back key
  return p;
}

eng::UiText& coinDisplay(eng::GameObject& parent, const std::string& name, eng::Vec2 centre) {
  ui_kit::image(parent, name + ".icon", centre - eng::Vec2{70.0f, 0.0f}, {56.0f, 56.0f}, "ui/coin.png");
  eng::UiText& text = ui_kit::label(parent, name, "0", centre + eng::Vec2{40.0f, 0.0f}, {160.0f, 56.0f}, 38, kGold);
  text.align = eng::TextAlign::Left;
  return text;
}

eng::UiButton& iconButton(eng::GameObject& parent, const std::string& name, const std::string& texture,
                          eng::Vec2 centre, float size, eng::Behaviour& target, const std::string& operation) {
  eng::GameObject& o = ui_kit::image(parent, name, centre, {size, size}, texture);
  auto& b = o.add<eng::UiButton>();
  b.bind(target, operation, eng::ButtonEvent::Click);
  return b;
}

void backdrop(eng::GameObject& canvas) {
  ui_kit::image(canvas, "Backdrop", kScreenCentre, kCanvasSize, "arenas/arena_0.png");
  ui_kit::shade(canvas, "Shade", eng::Color::rgb(ui_kit::kNightBlue, 150));
}

}  // namespace menu_layout
