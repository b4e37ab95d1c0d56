#include "match2d/string_values.h"

#include "engine/state_registry.h"
#include "match2d/canvas_script.h"

void StringValues::Resetdata() {
  GameEnd = false;
  BlueWin = false;
  OrangeWin = false;
  ContinueGame = false;
  CanvasScript::BlueWinCount = 0;
  CanvasScript::OrangeWinCount = 0;
  CanvasScript::StarAdded = false;
}

namespace {
const eng::StateFields kState{
    {"StringValues.ContinueGame", &StringValues::ContinueGame},
    {"StringValues.BlueWin", &StringValues::BlueWin},
    {"StringValues.OrangeWin", &StringValues::OrangeWin},
    {"StringValues.GameEnd", &StringValues::GameEnd},
    {"StringValues.blueOnGround", &StringValues::blueOnGround},
    {"StringValues.isStarted", &StringValues::isStarted},
};
}  // namespace
