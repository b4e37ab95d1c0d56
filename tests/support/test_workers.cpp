// Under ctest a test that plays rounds on workers holds as many of its job slots as it has
// workers (tests/test_properties.cmake.in says how many), so it plays on that many, not on every core.
#include "app/workers.h"

#include <cstdlib>

namespace {

const bool kWorkersSet = [] {
  if (const char* workers = std::getenv("KNOT_TEST_WORKERS")) app::setWorkerCount(std::atoi(workers));
  return true;
}();

}  // namespace
