#include "common/pad_controls.h"

#include "common/toast.h"

#include <SDL_gamecontroller.h>

const std::vector<eng::PadButton>& playerPadButtons() {
  static const std::vector<eng::PadButton> buttons{SDL_CONTROLLER_BUTTON_A,
                                                   SDL_CONTROLLER_BUTTON_B,
                                                   SDL_CONTROLLER_BUTTON_X,
                                                   SDL_CONTROLLER_BUTTON_Y,
                                                   SDL_CONTROLLER_BUTTON_LEFTSHOULDER,
                                                   SDL_CONTROLLER_BUTTON_RIGHTSHOULDER,
                                                   eng::kPadTriggerLeft,
                                                   eng::kPadTriggerRight};
  return buttons;
}

const std::vector<eng::PadButton>& bannerPadButtons() {
  static const std::vector<eng::PadButton> buttons = [] {
    std::vector<eng::PadButton> all;
    for (int b = 0; b < SDL_CONTROLLER_BUTTON_MAX; ++b)
      if (b != SDL_CONTROLLER_BUTTON_START) all.push_back(b);
    all.push_back(eng::kPadTriggerLeft);
    all.push_back(eng::kPadTriggerRight);
    return all;
  }();
  return buttons;
}

std::string padSide(int player, bool onePlayer) {
  if (onePlayer || player == 0) return "orange";
  return player == 1 ? "blue" : "none";
}

std::string ControllerWatch::sideName(int player) const {
  if (onePlayer && onePlayer()) return "YOU (ORANGE)";
  return player == 0 ? "P1 (ORANGE)" : "P2 (BLUE)";
}

void ControllerWatch::update() {
  const eng::Input& input = engine().input();
  const bool alone = onePlayer && onePlayer();
  for (int player : input.playersUnplugged()) {
    // Alone, the person may go on with any pad still there; a third pad plays no side.
    if ((alone && !input.pads().empty()) || (!alone && player > 1)) continue;
    if (pause) pause();
    if (Toast* toast = Toast::findInScene(engine())) toast->Show("CONTROLLER UNPLUGGED: " + sideName(player), 3);
  }
  for (int player : input.playersPlugged()) {
    if ((alone && input.pads().size() > 1) || (!alone && player > 1)) continue;
    if (Toast* toast = Toast::findInScene(engine())) toast->Show("CONTROLLER CONNECTED: " + sideName(player), 2);
  }
}
