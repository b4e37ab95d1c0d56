#pragma once
// What surrounds the play area of the two-dimensional match: the hall with its crowd, the
// camera, the shadows, and the canvas with the controller, the scoreboard and the panels.
#include <vector>

namespace eng {
class Engine;
class GameObject;
class SpriteRenderer;
}  // namespace eng
struct MatchTuning;
enum class MatchMode;

// The play-area objects the dressing and the controller work on.
struct MatchPlayArea {
  eng::GameObject* playerTable = nullptr;
  eng::GameObject* table = nullptr;
  eng::SpriteRenderer* tableSprite = nullptr;
  eng::GameObject* blue = nullptr;  // character roots, body parts as children
  eng::GameObject* orange = nullptr;
  eng::GameObject* blueBody = nullptr;
  eng::GameObject* orangeBody = nullptr;
};

void buildMatchSurroundings(eng::Engine& engine, MatchMode mode, const MatchTuning& tuning, const MatchPlayArea& play);
