#pragma once
// Controllers made with SDL's own virtual-joystick support, so a script's pad lines take the
// same way into the game as a controller plugged in: SDL sees a game controller come, press,
// move and go. Pads are numbered from 1 as the script names them.
#include <SDL.h>

#include <map>

namespace app {

class VirtualPads {
 public:
  VirtualPads() = default;
  ~VirtualPads();
  VirtualPads(const VirtualPads&) = delete;
  VirtualPads& operator=(const VirtualPads&) = delete;

  // Each false (and logged) when SDL refuses.
  bool attach(int pad);
  bool detach(int pad);
  bool setButton(int pad, SDL_GameControllerButton button, bool down);
  // In game-controller units: sticks -32768..32767, triggers 0..32767.
  bool setAxis(int pad, SDL_GameControllerAxis axis, int value);

 private:
  std::map<int, SDL_Joystick*> pads_;
};

}  // namespace app
