// A whole scripted one-player match run headless through the program, as tests and bug reports
// run it: how many times faster than real time it plays.
#include "app/app.h"
#include "engine/log.h"
#include "engine/state_registry.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace {

namespace fs = std::filesystem;

// Long enough for five rounds and the result: rounds are decided within 40 s.
constexpr double kPlaySeconds = 240.0;
constexpr double kRhythmHalf = 0.35;
constexpr double kBannerTaps = 1.5;

// The person's rhythm on L; the start banner tapped whenever it may be up.
std::string matchScript() {
  std::ostringstream script;
  double nextTap = 1.2;
  bool held = false;
  for (double t = 1.5; t < kPlaySeconds; t += kRhythmHalf) {
    for (; nextTap <= t; nextTap += kBannerTaps) script << nextTap << " click startPanel\n";
    script << t << (held ? " key up L\n" : " key down L\n");
    held = !held;
  }
  script << kPlaySeconds << " quit\n";
  return script.str();
}

void BM_ScriptedMatchHeadless(benchmark::State& state) {
  const fs::path dir = fs::temp_directory_path() / "knot_match_run_bench";
  fs::create_directories(dir);
  std::ofstream(dir / "match.txt") << matchScript();
  eng::log::logger().set_level(spdlog::level::warn);
  double wallSeconds = 0.0;
  for (auto _ : state) {
    state.PauseTiming();
    eng::StateRegistry::instance().resetAll();
    fs::remove(dir / "profile.sqlite3");
    state.ResumeTiming();
    const auto start = std::chrono::steady_clock::now();
    std::ostringstream out, err;
    const int status = app::run({"--headless", "--scene", "OnePlayer", "--script", (dir / "match.txt").string(),
                                 "--profile", (dir / "profile.sqlite3").string()},
                                out, err);
    wallSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    if (status != 0) state.SkipWithError(err.str().c_str());
  }
  // Seconds of play per second of the run.
  if (wallSeconds > 0.0) state.counters["x_real_time"] = kPlaySeconds * double(state.iterations()) / wallSeconds;
  fs::remove_all(dir);
}
BENCHMARK(BM_ScriptedMatchHeadless)->Unit(benchmark::kMillisecond);

}  // namespace
