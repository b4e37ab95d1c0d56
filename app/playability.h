#pragma once
// Plays seeded one-player rounds headless, the real computer on blue against a scripted orange,
// and reports how the match plays: a readable table, then one line of JSON.
#include <ostream>

namespace app {

int runPlayability(int rounds, std::ostream& out);

}  // namespace app
