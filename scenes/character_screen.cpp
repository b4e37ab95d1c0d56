#include "scenes/character_screen.h"

#include "engine/object.h"
#include "engine/ui.h"
#include "menus/select_character.h"
#include "scenes/menu_layout.h"

#include <string>

namespace {
constexpr int kCharacters = SelectCharacter::kLastCharacter + 1;
}  // namespace

SelectCharacter& buildCharacterScreen(eng::GameObject& canvas, const CharacterScreenLinks& links) {
  eng::GameObject& root = menu_layout::screenRoot(canvas, "playerObj");
  // On the screen's root, so it runs only while the screen is up.
  auto& screen = root.add<SelectCharacter>();
  const menu_layout::SelectionScreen s =
      menu_layout::selectionScreen(root, {"character", "Select Player", "unlockPlayer", "SELECT"}, screen);
  screen.CoinsText = &menu_layout::coinDisplay(root, "CoinsText.character", {470.0f, -300.0f});
  screen.playerObj = &root;
  // The first pick plays the right, orange side; the second the left, blue side.
  for (int i = 0; i < kCharacters; ++i) {
    screen.playersBG.push_back("characters/orange_" + std::to_string(i) + "_body.png");
    screen.secondPlayerBG.push_back("characters/blue_" + std::to_string(i) + "_body.png");
  }
  screen.firstPlayerColour = eng::Color::rgb(0xffb060);
  screen.secondPlayerColour = eng::Color::rgb(0x8fc3ff);
  screen.midImage = s.midImage;
  screen.midImage->setTexture(screen.playersBG.front());
  screen.numberofCoins = s.numberofCoins;
  screen.lockImage = s.lockImage;
  screen.lockScreen = s.lockScreen;
  screen.coinImage = s.coinImage;
  screen.achieve = links.achieve;
  screen.playerControl = links.playerControl;
  screen.ShopPanel = links.ShopPanel;
  screen.PlayerTitle = s.title;
  screen.PlayerTitle->color = screen.firstPlayerColour;
  screen.lockSpr = "ui/lock_gold.png";
  screen.backtoarena = links.backtoarena;
  return screen;
}
