#include "app/script.h"

#include "app/printable.h"

#include "engine/engine.h"
#include "engine/input.h"
#include "engine/log.h"
#include "engine/ui.h"

#include <SDL_gamecontroller.h>
#include <SDL_keyboard.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstring>
#include <memory>
#include <set>

namespace app {

namespace {

// Script fingers get ids far above the mouse and touch ids, so they never share one.
constexpr int kFirstScriptPointer = 1000;
// A script is a few lines per second of play; anything this large is not one.
constexpr off_t kMaxScriptBytes = off_t(64) << 20;
// Sums of 1/60 drift by a few ulps; a line at 1 s must still fall due on frame 61.
constexpr double kDueSlack = 1e-6;

std::string_view trimmed(std::string_view s) {
  const auto first = s.find_first_not_of(" \t\r");
  if (first == std::string_view::npos) return {};
  const auto last = s.find_last_not_of(" \t\r");
  return s.substr(first, last - first + 1);
}

// The first word, and the rest of the line after it.
std::pair<std::string_view, std::string_view> splitWord(std::string_view s) {
  s = trimmed(s);
  const auto space = s.find_first_of(" \t");
  if (space == std::string_view::npos) return {s, {}};
  return {s.substr(0, space), trimmed(s.substr(space))};
}

std::optional<double> parseNumber(std::string_view text) {
  double value = 0.0;
  auto [stop, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (text.empty() || error != std::errc{} || stop != text.data() + text.size() || !std::isfinite(value))
    return std::nullopt;
  return value;
}

struct LineError {
  std::string message;
};

class Parser {
 public:
  explicit Parser(std::string fileName) { script_.fileName = std::move(fileName); }

  // Empty when the line is good (or blank).
  std::optional<LineError> parse(std::string_view raw, int lineNumber) {
    std::string_view text = trimmed(raw.substr(0, raw.find('#')));
    if (text.empty()) return std::nullopt;
    auto [timeText, rest] = splitWord(text);
    auto [verb, argument] = splitWord(rest);
    ScriptLine line;
    line.lineNumber = lineNumber;
    auto at = parseNumber(timeText);
    if (!at || *at < 0.0) return LineError{"bad time " + echoed(timeText) + ": seconds of 0 or more"};
    if (!script_.lines.empty() && *at < script_.lines.back().at)
      return LineError{"time " + printable(timeText) + " is before the time of the line above"};
    line.at = *at;
    if (verb.empty()) return LineError{"missing action after the time"};
    if (auto error = parseAction(verb, argument, line)) return error;
    script_.lines.push_back(std::move(line));
    return std::nullopt;
  }

  Script take() { return std::move(script_); }

 private:
  std::optional<LineError> parseAction(std::string_view verb, std::string_view argument, ScriptLine& line) {
    if (verb == "press" || verb == "release" || verb == "click") return parseObjectAction(verb, argument, line);
    if (verb == "dump" || verb == "screenshot") {
      if (argument.empty()) return LineError{std::string(verb) + " needs a file name"};
      line.action = verb == "dump" ? ScriptAction::Dump : ScriptAction::Screenshot;
      line.argument = argument;
      return std::nullopt;
    }
    if (verb == "key") return parseKey(argument, line);
    if (verb == "tap") return parseTap(argument, line);
    if (verb == "pad") return parsePad(argument, line);
    if (verb == "quit") {
      if (!argument.empty()) return LineError{"quit takes nothing after it"};
      line.action = ScriptAction::Quit;
      return std::nullopt;
    }
    return LineError{"unknown action " + echoed(verb) +
                     " (press, release, click, tap, key, pad, dump, screenshot, quit)"};
  }

  std::optional<LineError> parseObjectAction(std::string_view verb, std::string_view name, ScriptLine& line) {
    if (name.empty()) return LineError{std::string(verb) + " needs an object name"};
    line.argument = name;
    if (verb == "click") {
      line.action = ScriptAction::Click;
    } else if (verb == "press") {
      // One finger per name: a second press would leave the first one with no release.
      if (!held_.insert(line.argument).second)
        return LineError{echoed(line.argument) + " is already pressed; release it first"};
      line.action = ScriptAction::Press;
    } else {
      if (held_.erase(line.argument) == 0)
        return LineError{"release " + echoed(line.argument) + " with no press of it before"};
      line.action = ScriptAction::Release;
    }
    return std::nullopt;
  }

  std::optional<LineError> parseKey(std::string_view argument, ScriptLine& line) {
    auto [direction, keyName] = splitWord(argument);
    if (direction != "down" && direction != "up") return LineError{"key needs down or up, then a key name"};
    if (keyName.empty()) return LineError{"key " + std::string(direction) + " needs a key name"};
    line.key = SDL_GetKeyFromName(std::string(keyName).c_str());
    if (line.key == SDLK_UNKNOWN) return LineError{"unknown key " + echoed(keyName)};
    line.action = direction == "down" ? ScriptAction::KeyDown : ScriptAction::KeyUp;
    line.argument = keyName;
    return std::nullopt;
  }

  std::optional<LineError> parseTap(std::string_view argument, ScriptLine& line) {
    auto [xText, rest] = splitWord(argument);
    auto [yText, extra] = splitWord(rest);
    auto x = parseNumber(xText);
    auto y = parseNumber(yText);
    if (!x || !y || !extra.empty()) return LineError{"tap needs two numbers, X and Y in canvas pixels"};
    line.action = ScriptAction::Tap;
    line.point = {static_cast<float>(*x), static_cast<float>(*y)};
    return std::nullopt;
  }

  // pad N attach | detach | down BUTTON | up BUTTON | axis AXIS VALUE, by SDL's controller names.
  std::optional<LineError> parsePad(std::string_view argument, ScriptLine& line) {
    auto [numberText, rest] = splitWord(argument);
    auto [verb, what] = splitWord(rest);
    const auto number = parseNumber(numberText);
    if (!number || *number < 1 || *number > kMaxPads || *number != std::floor(*number))
      return LineError{"pad needs a pad number from 1 to " + std::to_string(kMaxPads) +
                       ", then attach, detach, down, up or axis"};
    line.pad = static_cast<int>(*number);
    const std::string which = "pad " + std::to_string(line.pad);
    if (verb == "attach" || verb == "detach") {
      if (!what.empty()) return LineError{std::string(verb) + " takes nothing after it"};
      const bool attach = verb == "attach";
      if (attach != !attached_.contains(line.pad))
        return LineError{which + (attach ? " is already attached" : " is not attached")};
      if (attach)
        attached_.insert(line.pad);
      else
        attached_.erase(line.pad);
      line.action = attach ? ScriptAction::PadAttach : ScriptAction::PadDetach;
      return std::nullopt;
    }
    if (verb != "down" && verb != "up" && verb != "axis")
      return LineError{"pad needs attach, detach, down, up or axis after the number"};
    if (!attached_.contains(line.pad)) return LineError{which + " is not attached; attach it first"};
    if (verb == "axis") return parsePadAxis(what, line);
    const auto button = SDL_GameControllerGetButtonFromString(std::string(what).c_str());
    if (button == SDL_CONTROLLER_BUTTON_INVALID) return LineError{"unknown controller button " + echoed(what)};
    line.action = verb == "down" ? ScriptAction::PadDown : ScriptAction::PadUp;
    line.padInput = button;
    line.argument = what;
    return std::nullopt;
  }

  std::optional<LineError> parsePadAxis(std::string_view argument, ScriptLine& line) {
    auto [name, valueText] = splitWord(argument);
    // SDL calls them lefttrigger and righttrigger; the other order reads as naturally.
    const std::string sdlName = name == "triggerleft"    ? "lefttrigger"
                                : name == "triggerright" ? "righttrigger"
                                                         : std::string(name);
    const auto axis = SDL_GameControllerGetAxisFromString(sdlName.c_str());
    if (axis == SDL_CONTROLLER_AXIS_INVALID) return LineError{"unknown controller axis " + echoed(name)};
    const bool trigger = axis == SDL_CONTROLLER_AXIS_TRIGGERLEFT || axis == SDL_CONTROLLER_AXIS_TRIGGERRIGHT;
    const int low = trigger ? 0 : -32768;
    const auto value = parseNumber(valueText);
    if (!value || *value < low || *value > 32767 || *value != std::floor(*value))
      return LineError{"axis " + std::string(name) + " needs a whole number from " + std::to_string(low) + " to 32767"};
    line.action = ScriptAction::PadAxis;
    line.padInput = axis;
    line.padValue = static_cast<int>(*value);
    line.argument = name;
    return std::nullopt;
  }

  static constexpr int kMaxPads = 8;
  Script script_;
  std::set<std::string> held_;
  std::set<int> attached_;
};

}  // namespace

bool Script::hasQuit() const {
  for (const ScriptLine& line : lines)
    if (line.action == ScriptAction::Quit) return true;
  return false;
}

ParsedScript parseScript(std::string_view text, const std::string& fileName) {
  Parser parser(fileName);
  int lineNumber = 0;
  while (!text.empty()) {
    ++lineNumber;
    const auto newline = text.find('\n');
    std::string_view line = text.substr(0, newline);
    text = newline == std::string_view::npos ? std::string_view{} : text.substr(newline + 1);
    if (auto error = parser.parse(line, lineNumber))
      return {std::nullopt, fileName + ":" + std::to_string(lineNumber) + ": " + error->message};
  }
  return {parser.take(), ""};
}

ParsedScript loadScript(const std::string& fileName) {
  const auto refused = [&](const std::string& why) { return ParsedScript{std::nullopt, fileName + ": " + why}; };
  // Opened without blocking and checked on the open file: a FIFO or a device must be refused,
  // not waited on, even if one takes the file's place after a look at its name.
  const int fd = ::open(fileName.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0)
    return refused(errno == ENOENT ? "cannot read the script file"
                                   : "cannot read the script file: " + std::string(std::strerror(errno)));
  const std::unique_ptr<int, void (*)(int*)> closer(new int(fd), [](int* f) {
    ::close(*f);
    delete f;
  });
  struct stat info {};
  if (::fstat(fd, &info) != 0) return refused("cannot read the script file: " + std::string(std::strerror(errno)));
  if (!S_ISREG(info.st_mode)) return refused("not a regular file, so it cannot be a script");
  const auto tooLarge = [&] {
    return refused("the script file is larger than " + std::to_string(kMaxScriptBytes >> 20) + " MB");
  };
  if (info.st_size > kMaxScriptBytes) return tooLarge();
  std::string text;
  char buffer[64 * 1024];
  while (true) {
    const ssize_t got = ::read(fd, buffer, sizeof buffer);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) return refused("cannot read the script file: " + std::string(std::strerror(errno)));
    if (got == 0) break;
    text.append(buffer, std::size_t(got));
    // It may have grown since it was looked at.
    if (text.size() > std::size_t(kMaxScriptBytes)) return tooLarge();
  }
  return parseScript(text, fileName);
}

ScriptPlayer::ScriptPlayer(Script script, eng::Engine& engine, FileWriter dump, FileWriter screenshot)
    : script_(std::move(script)),
      engine_(engine),
      dump_(std::move(dump)),
      screenshot_(std::move(screenshot)),
      nextPointerId_(kFirstScriptPointer) {}

bool ScriptPlayer::applyDue(double realTime) {
  while (next_ < script_.lines.size() && script_.lines[next_].at <= realTime + kDueSlack) {
    const ScriptLine& line = script_.lines[next_++];
    if (line.action == ScriptAction::Quit) {
      eng::log::info("script {}:{}: quit", script_.fileName, line.lineNumber);
      return false;
    }
    apply(line);
  }
  return true;
}

bool ScriptPlayer::pictureDue(double realTime, bool quitTakesPicture) const {
  for (std::size_t i = next_; i < script_.lines.size() && script_.lines[i].at <= realTime + kDueSlack; ++i) {
    const ScriptAction action = script_.lines[i].action;
    if (action == ScriptAction::Screenshot || (action == ScriptAction::Quit && quitTakesPicture)) return true;
    if (action == ScriptAction::Quit) return false;
  }
  return false;
}

void ScriptPlayer::apply(const ScriptLine& line) {
  switch (line.action) {
    case ScriptAction::Press: return press(line);
    case ScriptAction::Release: return release(line);
    case ScriptAction::Click: return click(line);
    case ScriptAction::Tap: return tap(line);
    case ScriptAction::KeyDown: return engine_.input().keyDown(line.key);
    case ScriptAction::KeyUp: return engine_.input().keyUp(line.key);
    case ScriptAction::PadAttach:
    case ScriptAction::PadDetach:
    case ScriptAction::PadDown:
    case ScriptAction::PadUp:
    case ScriptAction::PadAxis: return padLine(line);
    case ScriptAction::Dump: dump_(line.argument); return;
    case ScriptAction::Screenshot: screenshot_(line.argument); return;
    case ScriptAction::Quit: return;
  }
}

std::optional<eng::Vec2> ScriptPlayer::centreOf(const ScriptLine& line) const {
  const eng::GameObject* object = engine_.find(line.argument);
  if (!object || !object->get<eng::UiRect>()) {
    eng::log::error("script {}:{}: no on-screen object named \"{}\"", script_.fileName, line.lineNumber, line.argument);
    return std::nullopt;
  }
  return eng::canvasRect(*object).centre();
}

void ScriptPlayer::press(const ScriptLine& line) {
  auto centre = centreOf(line);
  if (!centre) return;
  const int id = nextPointerId_++;
  pressed_[line.argument] = {id, *centre};
  engine_.input().pointerDown(id, *centre);
}

void ScriptPlayer::release(const ScriptLine& line) {
  auto finger = pressed_.find(line.argument);
  // The press found no object, and has already been reported.
  if (finger == pressed_.end()) return;
  engine_.input().pointerUp(finger->second.id, finger->second.point);
  pressed_.erase(finger);
}

void ScriptPlayer::click(const ScriptLine& line) {
  auto centre = centreOf(line);
  if (!centre) return;
  const int id = nextPointerId_++;
  engine_.input().pointerDown(id, *centre);
  engine_.input().pointerUp(id, *centre);
}

void ScriptPlayer::padLine(const ScriptLine& line) {
  switch (line.action) {
    case ScriptAction::PadAttach: pads_.attach(line.pad); return;
    case ScriptAction::PadDetach: pads_.detach(line.pad); return;
    case ScriptAction::PadDown:
    case ScriptAction::PadUp:
      pads_.setButton(line.pad, static_cast<SDL_GameControllerButton>(line.padInput),
                      line.action == ScriptAction::PadDown);
      return;
    case ScriptAction::PadAxis:
      pads_.setAxis(line.pad, static_cast<SDL_GameControllerAxis>(line.padInput), line.padValue);
      return;
    default: return;
  }
}

void ScriptPlayer::tap(const ScriptLine& line) {
  const int id = nextPointerId_++;
  engine_.input().pointerDown(id, line.point);
  engine_.input().pointerUp(id, line.point);
}

}  // namespace app
