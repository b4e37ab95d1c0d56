#include "app/game_loop.h"

#include "app/state_dump.h"
#include "engine/audio.h"
#include "engine/data_folder.h"
#include "engine/display.h"
#include "engine/engine.h"
#include "engine/file_write.h"
#include "engine/input.h"
#include "engine/log.h"
#include "engine/render3d.h"
#include "engine/settings_store.h"
#include "platform/ad_network.h"
#include "platform/url_opener.h"

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <ostream>

namespace app {

namespace {

// Headless frames are exactly this long, so a script plays the same frame for frame.
constexpr double kHeadlessFrame = 1.0 / 60.0;
// A stalled window (dragged, debugged) must not make the game jump ahead.
constexpr double kLongestWindowFrame = 0.1;

std::uint64_t seedFor(const Options& options) {
  if (options.seed) return *options.seed;
  if (options.headless) return 1;
  return static_cast<std::uint64_t>(std::chrono::system_clock::now().time_since_epoch().count());
}

struct FrameLimit {
  std::optional<long> frames;  // none: the run goes on until something else ends it
  bool byDefault = false;
};

FrameLimit frameLimitFor(const Options& options, const std::optional<Script>& script) {
  if (options.frames) return {*options.frames == 0 ? std::nullopt : options.frames};
  if (options.headless && !(script && script->hasQuit())) return {kDefaultHeadlessFrames, true};
  return {};
}

// Real seconds per frame: fixed headless, measured in a window.
class FrameClock {
 public:
  explicit FrameClock(bool headless) : headless_(headless), last_(SDL_GetPerformanceCounter()) {}

  double nextDelta() {
    if (headless_) return kHeadlessFrame;
    const Uint64 now = SDL_GetPerformanceCounter();
    const double delta = static_cast<double>(now - last_) / static_cast<double>(SDL_GetPerformanceFrequency());
    last_ = now;
    return std::clamp(delta, 0.0, kLongestWindowFrame);
  }

 private:
  bool headless_;
  Uint64 last_;
};

// SIGINT and SIGTERM end the run at the next frame, as a quit would; the handler only notes which.
volatile std::sig_atomic_t stopSignal = 0;

extern "C" void noteStopSignal(int signal) { stopSignal = signal; }

class StopSignals {
 public:
  StopSignals() {
    stopSignal = 0;
    struct sigaction action {};
    action.sa_handler = noteStopSignal;
    sigemptyset(&action.sa_mask);
    for (int i = 0; i < 2; ++i) sigaction(kSignals[i], &action, &previous_[i]);
  }
  ~StopSignals() {
    for (int i = 0; i < 2; ++i) sigaction(kSignals[i], &previous_[i], nullptr);
  }
  StopSignals(const StopSignals&) = delete;
  StopSignals& operator=(const StopSignals&) = delete;

  static int caught() { return stopSignal; }

 private:
  static constexpr int kSignals[2] = {SIGINT, SIGTERM};
  struct sigaction previous_[2]{};
};

// Where presenting returns before the screen's next refresh, the window waits out the frame
// instead of spinning.
void waitOutFrame(const eng::Display& display, Uint64 frameStart) {
  const double elapsed = static_cast<double>(SDL_GetPerformanceCounter() - frameStart) /
                         static_cast<double>(SDL_GetPerformanceFrequency());
  const double left = display.framePeriod() - elapsed;
  if (left >= 0.001) SDL_Delay(static_cast<Uint32>(left * 1000.0));
}

// The display logs its own failures.
bool saveScreenshot(eng::Display& display, const std::string& file) {
  const bool saved = display.saveScreenshot(file);
  if (saved) eng::log::info("screenshot written to \"{}\"", file);
  return saved;
}

// Runs frames until the frame limit, a script quit, the game's own quit or a window close.
void runFrames(eng::Engine& engine, eng::Display& display, std::optional<ScriptPlayer>& script, FrameLimit limit) {
  FrameClock clock(display.headless());
  while (true) {
    if (const int signal = StopSignals::caught()) {
      eng::log::info("stopped by signal {}", signal);
      return;
    }
    if (limit.frames && engine.time().frame() >= *limit.frames) {
      if (limit.byDefault)
        eng::log::info("headless run ended after the default {} frames; use --frames or a script quit", *limit.frames);
      return;
    }
    // Headless too: a script's controllers arrive as SDL events.
    if (script && !script->applyDue(engine.time().realTime())) return;
    bool quitRequested = false;
    display.pollEvents(engine.input(), quitRequested);
    if (quitRequested) return;
    const Uint64 frameStart = SDL_GetPerformanceCounter();
    engine.frame(clock.nextDelta());
    if (!display.headless()) waitOutFrame(display, frameStart);
    if (engine.quitRequested()) {
      eng::log::info("the game ends");
      return;
    }
  }
}

}  // namespace

int runGame(const Options& options, std::optional<Script> script, std::ostream& err) {
  StopSignals stopSignals;
  // The game's own handlers: SDL's would turn the signal into a window close.
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  if (!options.dataDir.empty()) eng::setDataFolder(options.dataDir);
  const std::filesystem::path profile =
      options.profile.empty() ? eng::SettingsStore::defaultFile() : std::filesystem::path(options.profile);
  // Nothing at a path that is no profile file is opened, replaced or moved.
  if (const auto kind = eng::notARegularFile(profile)) {
    err << "knot-rumble: the profile \"" << profile.string() << "\" is " << *kind
        << ", not a profile file; give --profile a file path\n";
    return kExitUsage;
  }
  std::string error;
  std::unique_ptr<eng::Display> display = eng::Display::open({.headless = options.headless}, error);
  if (!display) {
    err << "knot-rumble: " << error << '\n';
    return kExitFailed;
  }
  eng::Audio::open(options.headless);
  platform::adNetworkSettings().mode = *platform::parseAdMode(options.ads);
  platform::adNetworkSettings().adLength = options.adLength;
  // Headless runs and tests log the addresses they would open.
  if (!options.headless) platform::setUrlOpener(std::make_unique<platform::SystemUrlOpener>());
  // Made after the display so that it ends first: the scene goes before the devices it used.
  const std::uint64_t seed = seedFor(options);
  eng::Engine engine(seed);
  eng::prepareDataFolder();
  engine.settings().open(profile);
  eng::log::info("scene \"{}\", seed {}{}", options.scene, seed, options.headless ? ", headless" : "");
  engine.loadSceneNow(options.scene);
  eng::View3D view3d;  // ends before the display, whose renderer holds its pictures
  display->setWorldPass([&](SDL_Renderer& renderer, eng::Assets& assets) { view3d.draw(engine, renderer, assets); });

  const FrameLimit limit = frameLimitFor(options, script);
  std::optional<ScriptPlayer> player;
  if (script)
    player.emplace(
        std::move(*script), engine, [&](const std::string& file) { return writeStateDump(engine, file); },
        [&](const std::string& file) { return saveScreenshot(*display, file); });

  // A window shows every frame; headless, a frame is drawn only when a picture of it is due.
  const bool lastFrameWanted = !options.screenshot.empty();
  const auto pictureDue = [&] {
    if (!display->headless() || engine.captureDue()) return true;
    if (player && player->pictureDue(engine.time().realTime(), lastFrameWanted)) return true;
    const bool lastFrame = engine.quitRequested() || (limit.frames && engine.time().frame() >= *limit.frames);
    return lastFrameWanted && lastFrame;
  };
  long drawnFrame = -1;
  engine.setDrawHook([&] {
    if (!pictureDue()) return;
    display->draw(engine);
    drawnFrame = engine.time().frame();
  });
  runFrames(engine, *display, player, limit);
  // A signal or an end-of-frame quit ends the run after a frame nobody drew.
  if (lastFrameWanted && drawnFrame != engine.time().frame()) display->draw(engine);

  int status = kExitOk;
  if (!options.dumpState.empty() && !writeStateDump(engine, options.dumpState)) status = kExitFailed;
  if (!options.screenshot.empty() && !saveScreenshot(*display, options.screenshot)) status = kExitFailed;
  if (const int signal = StopSignals::caught()) status = 128 + signal;
  return status;
}

}  // namespace app
