#pragma once
// The character screen, one piece for every scene that lets the players pick their characters:
// the 2D main menu, and the 3D scene, which passes its match controller to hand over to.
namespace eng {
class Behaviour;
class GameObject;
}  // namespace eng
class Achievements;
class SelectCharacter;

struct CharacterScreenLinks {
  Achievements* achieve = nullptr;
  eng::GameObject* ShopPanel = nullptr;     // opened when a buy is refused
  eng::GameObject* backtoarena = nullptr;   // shown by "back"
  eng::Behaviour* playerControl = nullptr;  // 3D only: takes "OnePlayerMode", "restart", "TwoPlayerMode"
};

// Builds the screen "playerObj" hidden on the canvas; "openArenaScreen" on it opens it.
SelectCharacter& buildCharacterScreen(eng::GameObject& canvas, const CharacterScreenLinks& links);
