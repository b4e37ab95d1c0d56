#include "common/scene_build_order.h"
#include "engine/scene.h"
#include "scenes/match2d_scene.h"

namespace {
const eng::SceneRegistration kScene("TwoPlayer", scene_build_order::TwoPlayer,
                                    [](eng::Engine& e) { buildMatchScene(e, MatchMode::TwoPlayer); });
}
