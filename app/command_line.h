#pragma once
// The game's command line: parsed into options, or into the message to print and the exit status.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace app {

struct Options {
  std::string scene = "Home";
  std::optional<std::uint64_t> seed;  // none: from the clock in a window, 1 headless
  bool headless = false;
  bool verbose = false;        // debug lines on standard error too
  std::optional<long> frames;  // 0: no frame limit
  std::string screenshot;
  std::string script;
  std::string dumpState;
  std::string profile;
  std::string dataDir;
  std::string ads = "ready";       // the test ad network's mode: ready, none, fail, interstitial
  float adLength = 5.0f;           // seconds a test ad runs
  std::optional<int> playability;  // set: report on this many rounds per policy instead of playing
  int players = 1;                 // --playability with --scene GameScene: 2 plays policies against each other
};

// Headless runs without --frames and without a script quit end here, so CI never hangs.
constexpr long kDefaultHeadlessFrames = 600;

constexpr int kExitOk = 0;
constexpr int kExitFailed = 1;
constexpr int kExitUsage = 2;

struct ParsedCommandLine {
  std::optional<Options> options;  // set: run the game
  std::string message;             // otherwise: the usage (exit 0) or what is wrong (exit 2)
  int exitStatus = kExitOk;
};

// args excludes the program name; knownScenes are the scene names --scene accepts.
ParsedCommandLine parseCommandLine(const std::vector<std::string>& args, const std::vector<std::string>& knownScenes);

std::string usage();

}  // namespace app
