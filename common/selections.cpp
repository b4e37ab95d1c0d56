#include "common/selections.h"

#include "engine/state_registry.h"

namespace {
const eng::StateFields kState{
    {"PlayerOneFlowScript.playerOne", &PlayerOneFlowScript::playerOne},
    {"PlayerOneFlowScript.PlayerTwo", &PlayerOneFlowScript::PlayerTwo},
    {"SelectCharacter.playerNumber", &SelectCharacter::playerNumber},
    {"SelectCharacter.playerTemp", &SelectCharacter::playerTemp},
    {"SelectArena.arenaNumber", &SelectArena::arenaNumber},
    {"SelectTable.tableNumber", &SelectTable::tableNumber},
};
}  // namespace
