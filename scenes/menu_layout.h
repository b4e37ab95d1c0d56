#pragma once
// The pieces the menu scenes share: the layout of a selection screen (title, picture between two
// arrows, confirm button under a lock overlay that carries the buy button), the shop panel and
// the coin display.
#include "engine/math.h"

#include <string>
#include <vector>

namespace eng {
class Behaviour;
class GameObject;
class UiButton;
class UiImage;
class UiText;
}  // namespace eng
class Achievements;
class ShopScript;

namespace menu_layout {

// Object names take the screen's suffix ("back.arena", "midImage.arena") where screens share them.
struct SelectionScreen {
  eng::GameObject* root = nullptr;
  eng::UiText* title = nullptr;
  eng::UiImage* midImage = nullptr;
  eng::UiImage* lockScreen = nullptr;
  eng::UiImage* lockImage = nullptr;
  eng::UiText* numberofCoins = nullptr;
  eng::UiImage* coinImage = nullptr;
  eng::UiButton* back = nullptr;
  eng::UiButton* confirm = nullptr;
};

struct SelectionNames {
  std::string suffix;  // "character", "arena", "table"
  std::string title;
  std::string unlockOperation;  // "unlockPlayer", ...
  std::string confirmCaption;
};

// The fields every selection screen's behaviour has, set from the screen's parts.
template <class Screen>
void wireSelection(Screen& screen, const SelectionScreen& parts, Achievements* achieve, eng::GameObject* shopPanel) {
  screen.midImage = parts.midImage;
  screen.numberofCoins = parts.numberofCoins;
  screen.lockScreen = parts.lockScreen;
  screen.coinImage = parts.coinImage;
  screen.achieve = achieve;
  screen.ShopPanel = shopPanel;
}

// The pictures of items 0 to last: prefix + number + suffix.
std::vector<std::string> pictures(const std::string& prefix, int last, const std::string& suffix = ".png");

// A screen's root: a full-screen shade, hidden. The screen's behaviour goes on it.
eng::GameObject& screenRoot(eng::GameObject& canvas, const std::string& name);
// Fills the root with buttons bound to `screen` (next, previous, back, selectArena, the unlock).
SelectionScreen selectionScreen(eng::GameObject& root, const SelectionNames& names, eng::Behaviour& screen);

// The shop: balance, the 500-coin video, a close button that the back key presses (left for the
// scene to bind).
struct ShopPanel {
  eng::GameObject* root = nullptr;
  ShopScript* shop = nullptr;
  eng::UiButton* close = nullptr;
};
ShopPanel shopPanel(eng::GameObject& canvas, const std::string& name, eng::Vec2 centre);

// A coin icon and the balance beside it; returns the balance label.
eng::UiText& coinDisplay(eng::GameObject& parent, const std::string& name, eng::Vec2 centre);

// A round picture button named after its operation.
eng::UiButton& iconButton(eng::GameObject& parent, const std::string& name, const std::string& texture,
                          eng::Vec2 centre, float size, eng::Behaviour& target, const std::string& operation);

// The screens' backdrop: a dimmed arena picture behind everything.
void backdrop(eng::GameObject& canvas);

}  // namespace menu_layout
