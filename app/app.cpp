#include "app/app.h"

#include "app/command_line.h"
#include "app/game_loop.h"
#include "app/playability.h"
#include "app/playability3d.h"
#include "app/script.h"
#include "engine/scene.h"

#include <ostream>

namespace app {

namespace {

std::vector<std::string> knownScenes() {
  std::vector<std::string> names;
  for (const auto& [name, entry] : eng::SceneRegistry::instance().all()) names.push_back(name);
  return names;
}

}  // namespace

int run(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  ParsedCommandLine parsed = parseCommandLine(args, knownScenes());
  if (!parsed.options) {
    if (parsed.exitStatus == kExitOk) {
      out << parsed.message;
    } else {
      err << "knot-rumble: " << parsed.message << "\nTry 'knot-rumble --help'.\n";
    }
    return parsed.exitStatus;
  }
  if (parsed.options->playability && parsed.options->scene == "GameScene")
    return runPlayability3D(*parsed.options->playability, parsed.options->seed.value_or(1), out);
  if (parsed.options->playability) return runPlayability(*parsed.options->playability, out);
  std::optional<Script> script;
  if (!parsed.options->script.empty()) {
    ParsedScript loaded = loadScript(parsed.options->script);
    if (!loaded.script) {
      err << "knot-rumble: " << loaded.error << '\n';
      return kExitUsage;
    }
    script = std::move(loaded.script);
  }
  return runGame(*parsed.options, std::move(script), err);
}

}  // namespace app
