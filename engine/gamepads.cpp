#include "engine/gamepads.h"

#include "engine/input.h"
#include "engine/log.h"

namespace eng {

Gamepads::Gamepads() {
  // A couch player's controller keeps working while another window has the keyboard.
  SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
  started_ = SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0;
  if (!started_) log::error("game controllers are off: {}", SDL_GetError());
}

Gamepads::~Gamepads() {
  for (auto& [id, controller] : open_) SDL_GameControllerClose(controller);
  if (started_) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

bool Gamepads::translate(const SDL_Event& event, Input& input) {
  switch (event.type) {
    case SDL_CONTROLLERDEVICEADDED: {
      SDL_GameController* controller = SDL_GameControllerOpen(event.cdevice.which);
      if (!controller) {
        log::error("cannot open game controller {}: {}", event.cdevice.which, SDL_GetError());
        return true;
      }
      const SDL_JoystickID id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(controller));
      if (open_.contains(id)) {
        SDL_GameControllerClose(controller);  // opened twice, once counted
        return true;
      }
      open_[id] = controller;
      const char* name = SDL_GameControllerName(controller);
      log::info("game controller connected: \"{}\"", name ? name : "");
      input.padAdded(id, name ? name : "");
      return true;
    }
    case SDL_CONTROLLERDEVICEREMOVED: {
      auto it = open_.find(event.cdevice.which);
      if (it == open_.end()) return true;
      const char* name = SDL_GameControllerName(it->second);
      log::info("game controller disconnected: \"{}\"", name ? name : "");
      SDL_GameControllerClose(it->second);
      open_.erase(it);
      input.padRemoved(event.cdevice.which);
      return true;
    }
    case SDL_CONTROLLERBUTTONDOWN: input.padButtonDown(event.cbutton.which, event.cbutton.button); return true;
    case SDL_CONTROLLERBUTTONUP: input.padButtonUp(event.cbutton.which, event.cbutton.button); return true;
    case SDL_CONTROLLERAXISMOTION:
      input.padAxis(event.caxis.which, static_cast<SDL_GameControllerAxis>(event.caxis.axis), event.caxis.value);
      return true;
    default: return false;
  }
}

}  // namespace eng
