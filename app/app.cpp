#include "app/app.h"

#include "app/command_line.h"
#include "app/game_loop.h"
#include "app/playability.h"
#include "app/playability3d.h"
#include "app/script.h"
#include "engine/log.h"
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
  eng::log::setVerbose(parsed.options->verbose);
  if (const Options& o = *parsed.options; o.playability) {
    if (o.scene == "GameScene") {
      const std::uint64_t seed = o.seed.value_or(kPlayabilitySeed);
      return o.players == 2 ? runPlayability3DTwoPlayers(*o.playability, seed, out)
                            : runPlayability3D(*o.playability, seed, out);
    }
    return runPlayability(o.scene, *o.playability, o.seed.value_or(kPlayabilitySeed), out);
  }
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
