#include "scenes/character_screen.h"

#include "engine/object.h"
#include "engine/ui.h"
#include "menus/select_character.h"
#include "scenes/menu_layout.h"
#include "scenes/ui_kit.h"

#include <string>

SelectCharacter& buildCharacterScreen(eng::GameObject& canvas, const CharacterScreenLinks& links) {
  eng::GameObject& root = menu_layout::screenRoot(canvas, "playerObj");
  // On the screen's root, so it runs only while the screen is up.
  auto& screen = root.add<SelectCharacter>();
  const menu_layout::SelectionScreen s =
      menu_layout::selectionScreen(root, {"character", "Select Player", "unlockPlayer", "SELECT"}, screen);
  screen.CoinsText = &menu_layout::coinDisplay(root, "CoinsText.character", {470.0f, -300.0f});
  screen.playerObj = &root;
  screen.playersBG = menu_layout::pictures("characters/orange_", SelectCharacter::kLastCharacter, "_body.png");
  menu_layout::wireSelection(screen, s, links.achieve, links.ShopPanel);
  // The first pick plays the right, orange side; the second the left, blue side.
  screen.secondPlayerBG = menu_layout::pictures("characters/blue_", SelectCharacter::kLastCharacter, "_body.png");
  screen.firstPlayerColour = eng::Color::rgb(0xffb060);
  screen.secondPlayerColour = ui_kit::kBlueText;
  screen.midImage->setTexture(screen.playersBG.front());
  screen.lockImage = s.lockImage;
  screen.playerControl = links.playerControl;
  screen.PlayerTitle = s.title;
  screen.PlayerTitle->color = screen.firstPlayerColour;
  screen.lockSpr = "ui/lock_gold.png";
  screen.backtoarena = links.backtoarena;
  return screen;
}
