#include "common/selections.h"

#include "engine/log.h"
#include "engine/state_registry.h"

PlayerOneFlowScript::PlayerOneFlowScript() {
  expose("openArenaPlayerOne", [this] { openArenaPlayerOne(); });
  expose("openArenaPlayerTwo", [this] { openArenaPlayerTwo(); });
}

void PlayerOneFlowScript::openArenaPlayerOne() {
  // A trace line, word for word at debug level (see eng::log::debug).
  eng::log::debug("Here Goes First Player!!!!");
  playerOne = true;
  PlayerTwo = false;
}

void PlayerOneFlowScript::openArenaPlayerTwo() {
  eng::log::debug("Here Goes Second Player!!!!");
  playerOne = false;
  PlayerTwo = true;
}

namespace {
const eng::StateFields kState{
    {"PlayerOneFlowScript.playerOne", &PlayerOneFlowScript::playerOne},
    {"PlayerOneFlowScript.PlayerTwo", &PlayerOneFlowScript::PlayerTwo},
    {"SelectCharacter.playerNumber", &SelectCharacterState::playerNumber},
    {"SelectCharacter.playerTemp", &SelectCharacterState::playerTemp},
    {"SelectArena.arenaNumber", &SelectArenaState::arenaNumber},
    {"SelectTable.tableNumber", &SelectTableState::tableNumber},
};
}  // namespace
