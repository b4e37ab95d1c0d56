#include "common/string_values.h"

#include "common/canvas_script_state.h"
#include "engine/state_registry.h"

void StringValues::Resetdata() {
  GameEnd = false;
  BlueWin = false;
  OrangeWin = false;
  ContinueGame = false;
  CanvasScriptState::BlueWinCount = 0;
  CanvasScriptState::OrangeWinCount = 0;
  CanvasScriptState::StarAdded = false;
}

namespace {
const eng::StateFields kState{
    {"StringValues.ContinueGame", &StringValues::ContinueGame}, {"StringValues.BlueWin", &StringValues::BlueWin},
    {"StringValues.OrangeWin", &StringValues::OrangeWin},       {"StringValues.GameEnd", &StringValues::GameEnd},
    {"StringValues.blueOnGround", &StringValues::blueOnGround}, {"StringValues.isStarted", &StringValues::isStarted},
};
}  // namespace
