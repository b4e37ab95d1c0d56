#include "app/command_line.h"

#include "app/printable.h"
#include "platform/ad_network.h"

#include <algorithm>
#include <charconv>
#include <cstdlib>
#include <functional>
#include <map>
#include <set>

namespace app {

namespace {

template <class Number>
std::optional<Number> parseWhole(const std::string& text) {
  // "-0" reads as 0 but is no number of 0 or more.
  if (text.starts_with('-')) return std::nullopt;
  Number value{};
  const char* end = text.data() + text.size();
  auto [stop, error] = std::from_chars(text.data(), end, value);
  if (error != std::errc{} || stop != end || text.empty()) return std::nullopt;
  return value;
}

std::string joined(const std::vector<std::string>& names) {
  std::string out;
  for (const std::string& name : names) out += (out.empty() ? "" : ", ") + name;
  return out.empty() ? "(none)" : out;
}

struct Failure {
  std::string message;
};

// Each flag that takes a value stores it, or explains why it cannot.
using ValueSetter = std::function<std::optional<Failure>(Options&, const std::string&)>;

ValueSetter text(std::string Options::*field) {
  return [field](Options& o, const std::string& value) -> std::optional<Failure> {
    o.*field = value;
    return std::nullopt;
  };
}

const std::map<std::string, ValueSetter>& valueFlags() {
  static const std::map<std::string, ValueSetter> flags{
      {"--scene", text(&Options::scene)},
      {"--seed",
       [](Options& o, const std::string& value) -> std::optional<Failure> {
         o.seed = parseWhole<std::uint64_t>(value);
         if (!o.seed) return Failure{"--seed needs a whole number of 0 or more, not " + echoed(value)};
         return std::nullopt;
       }},
      {"--frames",
       [](Options& o, const std::string& value) -> std::optional<Failure> {
         o.frames = parseWhole<long>(value);
         if (!o.frames || *o.frames < 0)
           return Failure{"--frames needs a whole number of 0 or more, not " + echoed(value)};
         return std::nullopt;
       }},
      {"--screenshot", text(&Options::screenshot)},
      {"--script", text(&Options::script)},
      {"--dump-state", text(&Options::dumpState)},
      {"--profile", text(&Options::profile)},
      {"--data-dir", text(&Options::dataDir)},
      {"--playability",
       [](Options& o, const std::string& value) -> std::optional<Failure> {
         o.playability = parseWhole<int>(value);
         if (!o.playability || *o.playability < 1)
           return Failure{"--playability needs a number of rounds of 1 or more, not " + echoed(value)};
         return std::nullopt;
       }},
      {"--players",
       [](Options& o, const std::string& value) -> std::optional<Failure> {
         const std::optional<int> players = parseWhole<int>(value);
         if (!players || (*players != 1 && *players != 2))
           return Failure{"--players needs 1 or 2, not " + echoed(value)};
         o.players = *players;
         return std::nullopt;
       }},
      {"--ads",
       [](Options& o, const std::string& value) -> std::optional<Failure> {
         if (!platform::parseAdMode(value))
           return Failure{"--ads needs one of ready, none, fail, interstitial, not " + echoed(value)};
         o.ads = value;
         return std::nullopt;
       }},
      {"--ad-length",
       [](Options& o, const std::string& value) -> std::optional<Failure> {
         char* end = nullptr;
         const float seconds = std::strtof(value.c_str(), &end);
         if (end == value.c_str() || *end != '\0' || !(seconds > 0.0f) || seconds > 3600.0f)
           return Failure{"--ad-length needs a number of seconds above 0 and at most 3600, not " + echoed(value)};
         o.adLength = seconds;
         return std::nullopt;
       }},
  };
  return flags;
}

ParsedCommandLine failed(const std::string& message) { return {std::nullopt, message, kExitUsage}; }

}  // namespace

ParsedCommandLine parseCommandLine(const std::vector<std::string>& args, const std::vector<std::string>& knownScenes) {
  Options options;
  std::set<std::string> seen;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string flag = args[i] == "-v" ? "--verbose" : args[i];
    if (flag == "--help") return {std::nullopt, usage(), kExitOk};
    if (flag == "--version") return {std::nullopt, "knot-rumble " KNOT_VERSION "\n", kExitOk};
    auto setter = valueFlags().find(flag);
    const bool isSwitch = flag == "--headless" || flag == "--verbose";
    if (!isSwitch && setter == valueFlags().end()) {
      if (flag.starts_with("-")) return failed("unknown option " + printable(flag));
      return failed("unexpected argument " + echoed(flag));
    }
    if (!seen.insert(flag).second) return failed(flag + " is given twice");
    if (isSwitch) {
      (flag == "--headless" ? options.headless : options.verbose) = true;
      continue;
    }
    // A following flag is a forgotten value, not a value that looks like a flag.
    if (i + 1 == args.size() || args[i + 1].starts_with("--") || args[i + 1].empty())
      return failed(flag + " needs a value");
    if (auto failure = setter->second(options, args[++i])) return failed(failure->message);
  }
  if (std::find(knownScenes.begin(), knownScenes.end(), options.scene) == knownScenes.end())
    return failed("no scene named " + echoed(options.scene) + "; known scenes: " + joined(knownScenes));
  return {options, "", kExitOk};
}

std::string usage() {
  return R"(Usage: knot-rumble [options]

Runs Knot Rumble in a window, or headless (no window, no audio) for tests and bug reports.

Options:
  --scene NAME        scene to start in (default: Home)
  --seed N            seed of the game's random source (default: from the clock in a window,
                      1 headless); the same seed and the same input give the same run
  --headless          no window and no audio device; every frame advances exactly 1/60 s
  --frames N          end after N frames; 0 means no limit. A headless run without --frames
                      ends after 600 frames (10 s) unless its script has a quit line
  --screenshot FILE   write the last frame as PNG to FILE at exit (a regular file or a new one)
  --script FILE       play timed input from FILE (format below)
  --dump-state FILE   write the final state as JSON to FILE at exit (a regular file or a new one)
  --profile FILE      settings store file, a regular file or a new one (default:
                      profile.sqlite3 in the data folder)
  --data-dir DIR      the data folder, for the profile and shared pictures, created when
                      missing (default: $XDG_DATA_HOME/knot-rumble, else
                      ~/.local/share/knot-rumble)
  --ads MODE          the test ad network: ready (default; ads load after a moment), none
                      (nothing ever loads), fail (every load fails), interstitial (only
                      full-screen ads load, no videos)
  --ad-length S       seconds a test ad runs before it can be closed with its reward, above 0
                      and at most 3600 (default 5)
  --playability N     play N seeded rounds headless with scripted people (idle, hold, rhythm
                      at several periods, a masher; each with its own timing jitter), print a
                      table and a last line of JSON, and exit. By default (or with --scene
                      OnePlayer) every policy plays orange against the computer; with --scene
                      TwoPlayer every policy plays each side against every other; with
                      --scene GameScene the 3D match: idle and rhythms at 0.5, 0.7 and 0.9 s
                      on the right against the computer, with balance, toppling and joint
                      figures, and with --players 2 each of them on each side against every
                      other; --seed N
                      sets the first seed (default 1000)
  --players N         1 (default) or 2: the players of a --playability run of GameScene
  -v, --verbose       also show the game's debug lines in the log
  --version           print the version and exit
  --help              print this text and exit

Script lines:   <seconds> <action>
  <seconds> press NAME        put a finger on the centre of the on-screen object NAME
  <seconds> release NAME      lift the finger that pressed NAME
  <seconds> click NAME        press and release NAME in the same frame
  <seconds> tap X Y           press and release at canvas point X Y (1280 x 720, top left 0 0)
  <seconds> key down KEY      KEY by its SDL key name: A, L, Space, Escape, ...
  <seconds> key up KEY
  <seconds> dump FILE         write the state as JSON to FILE
  <seconds> screenshot FILE   write the last frame as PNG to FILE
  <seconds> quit              end the run
Seconds are real time since the start and never decrease; a line is applied on the first
frame that starts at or after its time, before that frame runs. '#' starts a comment.
Every press and click is its own finger, so two presses hold two buttons at once.

Keys: orange = L (and Space in a one-player match), blue = A. Escape is the phone's back key:
in a match in play it pauses and resumes, on Home it quits. Game controllers: the first is
orange, the second blue; every face button, shoulder and trigger is the player's button.

Exit status: 0 after a normal end, 1 when the game could not run or an exit file could not
be written, 2 for a bad command line or script, or a profile path that is no file.
)";
}

}  // namespace app
