#pragma once
// The game's state as JSON, for scripts, tests and bug reports.
#include <nlohmann/json.hpp>

#include <string>

namespace eng {
class Engine;
}

namespace app {

// scene, frame, realTime, gameTime, timeScale, state (every class-wide field), settings, share
// (the last share request: file, subject, text, shared; or null), objects (name, path, active,
// x, y, angle) and texts (name, text, visible), in that order.
nlohmann::ordered_json stateDump(eng::Engine& engine);

// Pretty-printed; a failure is logged as an error and returns false.
bool writeStateDump(eng::Engine& engine, const std::string& file);

}  // namespace app
