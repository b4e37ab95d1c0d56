#pragma once
// The character screen: browse characters 0 to 7, buy a locked one, confirm the pick. With two
// players it runs twice, "Select Player I" then "Select Player II". The last confirmation starts
// the 2D match, or, inside the 3D scene, hands over to the 3D match controller.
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

class SelectCharacter : public eng::Behaviour, public SelectCharacterState {
 public:
  ENG_BEHAVIOUR(SelectCharacter)

  static constexpr int kLastCharacter = 7;
  // The screen of the loaded scene, for the state dump.
  static inline SelectCharacter* loaded = nullptr;

  eng::GameObject* playerObj = nullptr;
  std::vector<std::string> playersBG;  // one picture per character, as the first pick's side wears it
  // The same characters as the second pick's side wears them (two players: "Player II").
  std::vector<std::string> secondPlayerBG;
  eng::Color firstPlayerColour = eng::Color::rgb(0xffffff);
  eng::Color secondPlayerColour = eng::Color::rgb(0xffffff);
  eng::UiText* CoinsText = nullptr;  // the balance
  eng::UiImage* midImage = nullptr;
  eng::UiText* numberofCoins = nullptr;
  eng::UiImage* lockImage = nullptr;
  eng::UiImage* lockScreen = nullptr;
  eng::UiImage* coinImage = nullptr;
  Achievements* achieve = nullptr;
  bool playerselected = false;
  // Only in the 3D scene: the match controller, told "OnePlayerMode", "restart", "TwoPlayerMode".
  eng::Behaviour* playerControl = nullptr;
  eng::GameObject* ShopPanel = nullptr;
  eng::UiText* PlayerTitle = nullptr;
  std::string lockSpr;  // the lock picture for characters 3 and up
  eng::GameObject* backtoarena = nullptr;
  int a = 0;

  SelectCharacter();
  ~SelectCharacter() override;
  void onEnable() override;
  void update() override;

  void openArenaScreen();
  void next();
  void previous();
  void back();
  void unlockPlayer();
  void selectArena();
  void playGame();
  void selectSecond();
  void PlayOnePlayer();
  void PlayTwoPlayer();

 private:
  void rememberPick() const;
  bool pickingSecond() const;
  const std::vector<std::string>& pictures() const;

  menus::LockOverlay lockOverlay_;
  void setTitle(const std::string& title);
  bool twoDimensional() const;
};
