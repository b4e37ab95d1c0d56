#include "app/virtual_pads.h"

#include "engine/log.h"

#include <algorithm>
#include <string>

namespace app {

namespace {

// Where SDL lists the joystick now; -1 when it is gone.
int deviceIndexOf(SDL_Joystick* joystick) {
  const SDL_JoystickID id = SDL_JoystickInstanceID(joystick);
  for (int i = 0; i < SDL_NumJoysticks(); ++i)
    if (SDL_JoystickGetDeviceInstanceID(i) == id) return i;
  return -1;
}

}  // namespace

VirtualPads::~VirtualPads() {
  while (!pads_.empty()) detach(pads_.begin()->first);
}

bool VirtualPads::attach(int pad) {
  if (pads_.contains(pad)) return true;
  const std::string name = "Virtual pad " + std::to_string(pad);
  SDL_VirtualJoystickDesc desc{};
  desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
  desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
  desc.naxes = SDL_CONTROLLER_AXIS_MAX;
  desc.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
  // Every button and axis present, so SDL maps it as a full controller of its own.
  desc.button_mask = (1u << SDL_CONTROLLER_BUTTON_MAX) - 1;
  desc.axis_mask = (1u << SDL_CONTROLLER_AXIS_MAX) - 1;
  desc.name = name.c_str();
  const int index = SDL_JoystickAttachVirtualEx(&desc);
  SDL_Joystick* joystick = index < 0 ? nullptr : SDL_JoystickOpen(index);
  if (!joystick) {
    eng::log::error("cannot attach virtual pad {}: {}", pad, SDL_GetError());
    if (index >= 0) SDL_JoystickDetachVirtual(index);
    return false;
  }
  pads_[pad] = joystick;
  return true;
}

bool VirtualPads::detach(int pad) {
  auto it = pads_.find(pad);
  if (it == pads_.end()) return true;
  const int index = deviceIndexOf(it->second);
  SDL_JoystickClose(it->second);
  pads_.erase(it);
  if (index < 0 || SDL_JoystickDetachVirtual(index) != 0) {
    eng::log::error("cannot detach virtual pad {}: {}", pad, SDL_GetError());
    return false;
  }
  return true;
}

bool VirtualPads::setButton(int pad, SDL_GameControllerButton button, bool down) {
  auto it = pads_.find(pad);
  if (it != pads_.end() && SDL_JoystickSetVirtualButton(it->second, button, down ? 1 : 0) == 0) return true;
  eng::log::error("cannot set button of virtual pad {}: {}", pad, SDL_GetError());
  return false;
}

bool VirtualPads::setAxis(int pad, SDL_GameControllerAxis axis, int value) {
  auto it = pads_.find(pad);
  const bool trigger = axis == SDL_CONTROLLER_AXIS_TRIGGERLEFT || axis == SDL_CONTROLLER_AXIS_TRIGGERRIGHT;
  // A virtual controller's trigger runs over the whole joystick range, which SDL halves.
  const int raw = std::clamp(trigger ? value * 2 - 32768 : value, -32768, 32767);
  if (it != pads_.end() && SDL_JoystickSetVirtualAxis(it->second, axis, static_cast<Sint16>(raw)) == 0) return true;
  eng::log::error("cannot move axis of virtual pad {}: {}", pad, SDL_GetError());
  return false;
}

}  // namespace app
