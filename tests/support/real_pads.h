#pragma once
// Real SDL game controllers for a test's own engine: virtual joysticks made by SDL, opened as
// game controllers, their events pumped from SDL's queue into the engine's input, as the game
// loop does.
#include "app/virtual_pads.h"
#include "engine/engine.h"
#include "engine/gamepads.h"

#include <SDL.h>

namespace test {

class RealPads {
 public:
  explicit RealPads(eng::Engine& engine) : engine_(engine) {}

  // Each change is pumped at once, so the engine's next frame sees it.
  void attach(int pad) { virtual_.attach(pad), pump(); }
  void detach(int pad) { virtual_.detach(pad), pump(); }
  void down(int pad, SDL_GameControllerButton button) { virtual_.setButton(pad, button, true), pump(); }
  void up(int pad, SDL_GameControllerButton button) { virtual_.setButton(pad, button, false), pump(); }
  void axis(int pad, SDL_GameControllerAxis axis, int value) { virtual_.setAxis(pad, axis, value), pump(); }

  void pump() {
    SDL_Event event;
    while (SDL_PollEvent(&event)) gamepads_.translate(event, engine_.input());
  }

 private:
  eng::Engine& engine_;
  eng::Gamepads gamepads_;  // first: it starts SDL's controller support the pads need
  app::VirtualPads virtual_;
};

}  // namespace test
