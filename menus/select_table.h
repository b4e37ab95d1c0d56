#pragma once
// The table screen: browse tables 0 to 6, buy a locked one, and leave the chosen number for the
// 2D match.
#include "common/selections.h"
#include "engine/object.h"
#include "menus/menu_parts.h"

#include <string>
#include <vector>

namespace eng {
class UiImage;
class UiText;
}  // namespace eng
class Achievements;

class SelectTable : public eng::Behaviour, public SelectTableState {
 public:
  ENG_BEHAVIOUR(SelectTable)

  static constexpr int kLastTable = 6;

  eng::GameObject* tableObj = nullptr;
  eng::GameObject* ShopPanel = nullptr;
  std::vector<std::string> tablesBG;
  eng::UiText* CoinsText = nullptr;  // the balance
  eng::UiImage* midImage = nullptr;
  eng::UiText* numberofCoins = nullptr;
  eng::UiText* sText = nullptr;  // hidden while a table shows locked
  eng::UiImage* lockScreen = nullptr;
  eng::UiImage* coinImage = nullptr;
  Achievements* achieve = nullptr;

  SelectTable();
  void update() override;

  void openArenaScreen();
  void next();
  void previous();
  void back();
  void backer();
  void selectArena();
  void unlockTable();

 private:
  menus::LockOverlay lockOverlay_;
};
