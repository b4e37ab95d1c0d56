#pragma once
// A stand-in for the 3D match's look, for the drawing benchmark: a tiled floor, walls, a table,
// two box characters with blob shadows, and the match camera beside the play, raised 30 degrees.
#include "engine/engine.h"

namespace bench3d {

void buildArena(eng::Engine& engine);

}  // namespace bench3d
