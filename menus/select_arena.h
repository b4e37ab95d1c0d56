#pragma once
// The arena screen: browse arenas 0 to 6 with the coin balance shown, buy a locked one, and leave
// the chosen number for the match. Arenas 7 to 9 are earned by wins, not bought.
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

class SelectArena : public eng::Behaviour, public SelectArenaState {
 public:
  ENG_BEHAVIOUR(SelectArena)

  static constexpr int kLastArena = 6;
  static constexpr int kFirstEarned = 7;

  eng::UiText* CoinsText = nullptr;
  eng::GameObject* arenaObj = nullptr;
  std::vector<std::string> arenasBG;
  eng::UiImage* midImage = nullptr;
  eng::UiText* numberofCoins = nullptr;
  eng::UiImage* lockScreen = nullptr;
  eng::UiImage* coinImage = nullptr;
  Achievements* achieve = nullptr;
  eng::GameObject* ShopPanel = nullptr;

  SelectArena();
  void update() override;

  void openArenaScreen();
  void next();
  void previous();
  void back();
  void close();
  void Homescene();
  void selectArena();
  void unlockArena();

  // Arenas 7 to 9 count as open once the wins reach their requirement, whatever their flag says.
  static bool shownUnlocked(int arena);

 private:
  menus::LockOverlay lockOverlay_;
};
