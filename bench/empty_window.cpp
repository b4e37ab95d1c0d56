// The cheapest window there is, for scripts/window-cpu.sh to measure beside the game: the same
// display (renderer, hints, vsync, frame wait) with nothing in it, until closed or signalled.
#include "engine/display.h"
#include "engine/engine.h"
#include "engine/input.h"

#include <SDL.h>

#include <csignal>
#include <iostream>
#include <string>

namespace {
volatile std::sig_atomic_t stop = 0;
extern "C" void noteStop(int) { stop = 1; }
}  // namespace

int main() {
  std::signal(SIGTERM, noteStop);
  std::signal(SIGINT, noteStop);
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  std::string error;
  auto display = eng::Display::open({}, error);
  if (!display) {
    std::cerr << "knot_empty_window: " << error << '\n';
    return 1;
  }
  eng::Engine engine;
  bool quit = false;
  while (!quit && !stop) {
    const Uint64 start = SDL_GetPerformanceCounter();
    display->pollEvents(engine.input(), quit);
    display->draw(engine);
    const double spent = double(SDL_GetPerformanceCounter() - start) / double(SDL_GetPerformanceFrequency());
    if (const double left = display->framePeriod() - spent; left >= 0.001) SDL_Delay(Uint32(left * 1000.0));
  }
  return 0;
}
