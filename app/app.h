#pragma once
// The whole program behind main(): command line, script, run. Usage goes to `out`, errors to `err`.
#include <iosfwd>
#include <string>
#include <vector>

namespace app {

// args excludes the program name; returns the exit status.
int run(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

}  // namespace app
