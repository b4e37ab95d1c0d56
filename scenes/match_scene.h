#pragma once
// The two-dimensional match scene, shared by "OnePlayer" and "TwoPlayer".
namespace eng {
class Engine;
}

enum class MatchMode { OnePlayer, TwoPlayer };

void buildMatchScene(eng::Engine& engine, MatchMode mode);
