#include "app/app.h"

// Where a platform needs it (Android), SDL renames main() to its own entry point.
#include <SDL_main.h>

#include <iostream>

int main(int argc, char* argv[]) {
  return app::run(std::vector<std::string>(argv + 1, argv + argc), std::cout, std::cerr);
}
