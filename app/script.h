#pragma once
// Timed input for automated runs: parsed and checked whole before the game starts,
// then played line by line as real time passes.
#include "app/virtual_pads.h"
#include "engine/math.h"

#include <SDL_keycode.h>

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace eng {
class Engine;
}

namespace app {

enum class ScriptAction {
  Press,
  Release,
  Click,
  Tap,
  KeyDown,
  KeyUp,
  PadAttach,
  PadDetach,
  PadDown,
  PadUp,
  PadAxis,
  Dump,
  Screenshot,
  Quit
};

struct ScriptLine {
  double at = 0.0;  // real seconds since the start
  ScriptAction action = ScriptAction::Quit;
  std::string argument;  // object name, or file name for dump and screenshot
  SDL_Keycode key = SDLK_UNKNOWN;
  eng::Vec2 point;  // tap, canvas pixels
  int pad = 0;      // pad lines: the pad's number (from 1), its button or axis, the axis value
  int padInput = 0;
  int padValue = 0;
  int lineNumber = 0;
};

struct Script {
  std::string fileName;
  std::vector<ScriptLine> lines;
  bool hasQuit() const;
};

struct ParsedScript {
  std::optional<Script> script;
  std::string error;  // "FILE:LINE: what is wrong"
};

ParsedScript parseScript(std::string_view text, const std::string& fileName);
ParsedScript loadScript(const std::string& fileName);

// Feeds due lines to the engine's input the way fingers and keys would arrive.
class ScriptPlayer {
 public:
  using FileWriter = std::function<bool(const std::string& file)>;
  ScriptPlayer(Script script, eng::Engine& engine, FileWriter dump, FileWriter screenshot);

  // Applies every line due at this real time; false once a quit line has been applied.
  bool applyDue(double realTime);
  // Whether the lines that fall due at this real time want a picture of the frame before them:
  // a screenshot line, or a quit line when the run's last frame is wanted.
  bool pictureDue(double realTime, bool quitTakesPicture) const;

 private:
  void apply(const ScriptLine& line);
  std::optional<eng::Vec2> centreOf(const ScriptLine& line) const;
  void press(const ScriptLine& line);
  void release(const ScriptLine& line);
  void click(const ScriptLine& line);
  void tap(const ScriptLine& line);
  void padLine(const ScriptLine& line);

  Script script_;
  eng::Engine& engine_;
  FileWriter dump_;
  FileWriter screenshot_;
  std::size_t next_ = 0;
  int nextPointerId_;
  struct Finger {
    int id;
    eng::Vec2 point;
  };
  std::map<std::string, Finger> pressed_;  // object name -> the finger holding it
  VirtualPads pads_;
};

}  // namespace app
