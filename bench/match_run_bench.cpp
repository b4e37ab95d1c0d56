// A whole scripted one-player match run headless through the program, 2D and 3D, as tests and
// bug reports run it: how many times faster than real time it plays.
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

// Seconds of play per second of running the script headless through the program.
void runHeadless(benchmark::State& state, const std::string& scene, const std::string& script, double playSeconds) {
  const fs::path dir = fs::temp_directory_path() / ("knot_match_run_bench_" + scene);
  fs::create_directories(dir);
  std::ofstream(dir / "match.txt") << script;
  eng::log::logger().set_level(spdlog::level::warn);
  double wallSeconds = 0.0;
  for (auto _ : state) {
    state.PauseTiming();
    eng::StateRegistry::instance().resetAll();
    fs::remove(dir / "profile.sqlite3");
    state.ResumeTiming();
    const auto start = std::chrono::steady_clock::now();
    std::ostringstream out, err;
    const int status = app::run({"--headless", "--scene", scene, "--script", (dir / "match.txt").string(), "--profile",
                                 (dir / "profile.sqlite3").string()},
                                out, err);
    wallSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    if (status != 0) state.SkipWithError(err.str().c_str());
  }
  if (wallSeconds > 0.0) state.counters["x_real_time"] = playSeconds * double(state.iterations()) / wallSeconds;
  fs::remove_all(dir);
}

void BM_ScriptedMatchHeadless(benchmark::State& state) { runHeadless(state, "OnePlayer", matchScript(), kPlaySeconds); }
BENCHMARK(BM_ScriptedMatchHeadless)->Unit(benchmark::kMillisecond);

// The 3D match from Home: its way in, then the person's rhythm on L and every round panel's
// continue, for as long as the 2D one.
std::string match3DScript() {
  std::ostringstream script;
  script << "2.5 click threeDemensionalplatform\n4.0 click openArenaPlayerOne\n4.5 click selectArena.character\n";
  bool held = false;
  double nextContinue = 8.0;
  for (double t = 6.0; t < kPlaySeconds; t += kRhythmHalf) {
    for (; nextContinue <= t; nextContinue += kBannerTaps) script << nextContinue << " click continueGame\n";
    script << t << (held ? " key up L\n" : " key down L\n");
    held = !held;
  }
  script << kPlaySeconds << " quit\n";
  return script.str();
}

void BM_ScriptedMatch3DHeadless(benchmark::State& state) { runHeadless(state, "Home", match3DScript(), kPlaySeconds); }
BENCHMARK(BM_ScriptedMatch3DHeadless)->Unit(benchmark::kMillisecond);

}  // namespace
