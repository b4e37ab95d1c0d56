#include "match2d/canvas_script.h"

#include "engine/state_registry.h"

namespace {
const eng::StateFields kState{
    {"CanvasScript.BlueWinCount", &CanvasScript::BlueWinCount},
    {"CanvasScript.OrangeWinCount", &CanvasScript::OrangeWinCount},
    {"CanvasScript.StarAdded", &CanvasScript::StarAdded},
    {"CanvasScript.playerScored", &CanvasScript::playerScored},
    {"CanvasScript.gameEnd", &CanvasScript::gameEnd},
    {"CanvasScript.isComingFromHome", &CanvasScript::isComingFromHome},
    {"CanvasScript.matchcount", &CanvasScript::matchcount},
    {"CanvasScript.tempBlueStar", &CanvasScript::tempBlueStar},
    {"CanvasScript.tempOrangeStar", &CanvasScript::tempOrangeStar},
};
}  // namespace
