#pragma once
// Game controllers through SDL's game-controller layer and its mapping database: every
// controller is opened when it comes (at start or plugged in later) and closed when it goes,
// and its events reach the input as pad events.
#include <SDL.h>

#include <map>

namespace eng {

class Input;

class Gamepads {
 public:
  Gamepads();
  ~Gamepads();
  Gamepads(const Gamepads&) = delete;
  Gamepads& operator=(const Gamepads&) = delete;

  // False when the event is not a controller's.
  bool translate(const SDL_Event& event, Input& input);

 private:
  bool started_ = false;
  std::map<SDL_JoystickID, SDL_GameController*> open_;
};

}  // namespace eng
