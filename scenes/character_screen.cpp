#include "scenes/character_screen.h"

#include "engine/object.h"
#include "engine/ui.h"
#include "menus/select_character.h"
#include "scenes/menu_layout.h"

#include <string>

SelectCharacter& buildCharacterScreen(eng::GameObject& canvas, const CharacterScreenLinks& links) {
  eng::GameObject& root = menu_layout::screenRoot(canvas, "playerObj");
  // On the screen's root, so it runs only while the screen is up.
  auto& screen = root.add<SelectCharacter>();
  const menu_layout::SelectionScreen s =
      menu_layout::selectionScreen(root, {"character", "Select Player", "unlockPlayer", "SELECT"}, screen);
  screen.playerObj = &root;
  screen.playersBG = menu_layout::pictures("characters/orange_", SelectCharacter::kLastCharacter, "_body.png");
  menu_layout::wireSelection(screen, s, links.achieve, links.ShopPanel);
  screen.midImage->setTexture(screen.playersBG.front());
  screen.lockImage = s.lockImage;
  screen.playerControl = links.playerControl;
  screen.PlayerTitle = s.title;
  screen.lockSpr = "ui/lock_gold.png";
  screen.backtoarena = links.backtoarena;
  return screen;
}
