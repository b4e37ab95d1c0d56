#pragma once
// One run of the game: engine, display, scene, then frames until something ends the run.
#include "app/command_line.h"
#include "app/script.h"

#include <iosfwd>
#include <optional>

namespace app {

// The exit status; problems that stop the run before it starts are written to `err`.
int runGame(const Options& options, std::optional<Script> script, std::ostream& err);

}  // namespace app
