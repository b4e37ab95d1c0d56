#include "engine/scene.h"
#include "scenes/match_scene.h"

namespace {
const eng::SceneRegistration kScene("TwoPlayer", 2, [](eng::Engine& e) { buildMatchScene(e, MatchMode::TwoPlayer); });
}
