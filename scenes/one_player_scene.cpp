#include "engine/scene.h"
#include "scenes/match_scene.h"

namespace {
const eng::SceneRegistration kScene("OnePlayer", 1, [](eng::Engine& e) { buildMatchScene(e, MatchMode::OnePlayer); });
}
