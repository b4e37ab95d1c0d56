#pragma once
// Plays seeded one-player rounds of the 3D match headless, the real computer on orange against
// a person-like policy on blue, and reports how the match plays: a table, then a JSON line.
#include <cstdint>
#include <ostream>

namespace app {

int runPlayability3D(int rounds, std::uint64_t firstSeed, std::ostream& out);

}  // namespace app
