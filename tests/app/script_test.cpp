#include "app/script.h"

#include <SDL_gamecontroller.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

namespace {

using app::ScriptAction;

app::ScriptLine onlyLine(const std::string& text) {
  app::ParsedScript parsed = app::parseScript(text, "run.txt");
  EXPECT_TRUE(parsed.script) << parsed.error;
  if (!parsed.script || parsed.script->lines.size() != 1) {
    ADD_FAILURE() << "expected one line from: " << text;
    return {};
  }
  return parsed.script->lines.front();
}

struct GoodCase {
  std::string text;
  double at;
  ScriptAction action;
  std::string argument;
};

TEST(ScriptParse, GoodLines) {
  const std::vector<GoodCase> cases{
      {"0 click pauseGame", 0.0, ScriptAction::Click, "pauseGame"},
      {"1.5 press OrangeButton", 1.5, ScriptAction::Press, "OrangeButton"},
      {"  2   click   goToHome.final  ", 2.0, ScriptAction::Click, "goToHome.final"},
      {"3 click Name With Spaces # and a comment", 3.0, ScriptAction::Click, "Name With Spaces"},
      {"4 dump out/state.json", 4.0, ScriptAction::Dump, "out/state.json"},
      {"4.25 screenshot shot.png\r", 4.25, ScriptAction::Screenshot, "shot.png"},
      {"5 quit", 5.0, ScriptAction::Quit, ""},
      {"\t6\tquit\t#bye", 6.0, ScriptAction::Quit, ""},
  };
  for (const GoodCase& c : cases) {
    app::ScriptLine line = onlyLine(c.text);
    EXPECT_DOUBLE_EQ(line.at, c.at) << c.text;
    EXPECT_EQ(line.action, c.action) << c.text;
    EXPECT_EQ(line.argument, c.argument) << c.text;
    EXPECT_EQ(line.lineNumber, 1) << c.text;
  }
}

TEST(ScriptParse, KeysByTheirSdlNames) {
  struct KeyCase {
    std::string text;
    ScriptAction action;
    SDL_Keycode key;
  };
  const std::vector<KeyCase> cases{
      {"0 key down A", ScriptAction::KeyDown, SDLK_a},
      {"0 key up l", ScriptAction::KeyUp, SDLK_l},
      {"0 key down Space", ScriptAction::KeyDown, SDLK_SPACE},
      {"0 key down escape", ScriptAction::KeyDown, SDLK_ESCAPE},
      {"0 key up Left Shift", ScriptAction::KeyUp, SDLK_LSHIFT},
  };
  for (const KeyCase& c : cases) {
    app::ScriptLine line = onlyLine(c.text);
    EXPECT_EQ(line.action, c.action) << c.text;
    EXPECT_EQ(line.key, c.key) << c.text;
  }
}

TEST(ScriptParse, PadLinesBySdlControllerNames) {
  struct PadCase {
    std::string line;
    ScriptAction action;
    int input;
    int value;
  };
  const std::vector<PadCase> cases{
      {"0 pad 2 attach", ScriptAction::PadAttach, 0, 0},
      {"1 pad 2 down a", ScriptAction::PadDown, SDL_CONTROLLER_BUTTON_A, 0},
      {"1 pad 2 up leftshoulder", ScriptAction::PadUp, SDL_CONTROLLER_BUTTON_LEFTSHOULDER, 0},
      {"1 pad 2 down dpup", ScriptAction::PadDown, SDL_CONTROLLER_BUTTON_DPAD_UP, 0},
      {"1 pad 2 axis lefty -32768", ScriptAction::PadAxis, SDL_CONTROLLER_AXIS_LEFTY, -32768},
      {"1 pad 2 axis triggerleft 32767", ScriptAction::PadAxis, SDL_CONTROLLER_AXIS_TRIGGERLEFT, 32767},
      {"1 pad 2 axis righttrigger 0", ScriptAction::PadAxis, SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 0},
      {"2 pad 2 detach", ScriptAction::PadDetach, 0, 0},
  };
  std::string text;
  for (const PadCase& c : cases) text += c.line + "\n";
  app::ParsedScript parsed = app::parseScript(text, "run.txt");
  ASSERT_TRUE(parsed.script) << parsed.error;
  ASSERT_EQ(parsed.script->lines.size(), cases.size());
  for (std::size_t i = 0; i < cases.size(); ++i) {
    const app::ScriptLine& line = parsed.script->lines[i];
    EXPECT_EQ(line.pad, 2) << cases[i].line;
    EXPECT_EQ(line.action, cases[i].action) << cases[i].line;
    if (line.action != ScriptAction::PadAttach && line.action != ScriptAction::PadDetach) {
      EXPECT_EQ(line.padInput, cases[i].input) << cases[i].line;
      EXPECT_EQ(line.padValue, cases[i].value) << cases[i].line;
    }
  }
}

TEST(ScriptParse, TapTakesCanvasCoordinates) {
  app::ScriptLine line = onlyLine("0.5 tap 640 360.5");
  EXPECT_EQ(line.action, ScriptAction::Tap);
  EXPECT_FLOAT_EQ(line.point.x, 640.0f);
  EXPECT_FLOAT_EQ(line.point.y, 360.5f);
}

TEST(ScriptParse, CommentsAndBlankLinesKeepLineNumbers) {
  app::ParsedScript parsed = app::parseScript(
      "# a whole-line comment\n"
      "\n"
      "   \n"
      "0 press A\n"
      "0 press B   # same time is fine\n"
      "1 release A\n"
      "1 release B\n"
      "2 quit",
      "run.txt");
  ASSERT_TRUE(parsed.script) << parsed.error;
  const auto& lines = parsed.script->lines;
  ASSERT_EQ(lines.size(), 5u);
  EXPECT_EQ(lines[0].lineNumber, 4);
  EXPECT_EQ(lines[1].argument, "B");
  EXPECT_EQ(lines[4].lineNumber, 8);
  EXPECT_TRUE(parsed.script->hasQuit());
  EXPECT_FALSE(app::parseScript("0 click A\n", "run.txt").script->hasQuit());
}

struct BadCase {
  std::string text;
  std::string error;
};

TEST(ScriptParse, BadLinesNameTheFileAndLine) {
  const std::vector<BadCase> cases{
      {"0 pres A", "run.txt:1: unknown action \"pres\" (press, release, click, tap, key, pad, dump, screenshot, quit)"},
      {"# ok\nsoon click A", "run.txt:2: bad time \"soon\": seconds of 0 or more"},
      {"-1 click A", "run.txt:1: bad time \"-1\": seconds of 0 or more"},
      {"1s click A", "run.txt:1: bad time \"1s\": seconds of 0 or more"},
      {"nan click A", "run.txt:1: bad time \"nan\": seconds of 0 or more"},
      {"inf quit", "run.txt:1: bad time \"inf\": seconds of 0 or more"},
      {"2 click A\n\n1 click B", "run.txt:3: time 1 is before the time of the line above"},
      {"3", "run.txt:1: missing action after the time"},
      {"0 click", "run.txt:1: click needs an object name"},
      {"0 press  # nothing", "run.txt:1: press needs an object name"},
      {"0 release A", "run.txt:1: release \"A\" with no press of it before"},
      {"0 press A\n1 press A", "run.txt:2: \"A\" is already pressed; release it first"},
      {"0 dump", "run.txt:1: dump needs a file name"},
      {"0 screenshot", "run.txt:1: screenshot needs a file name"},
      {"0 key A", "run.txt:1: key needs down or up, then a key name"},
      {"0 key down", "run.txt:1: key down needs a key name"},
      {"0 key down NoSuchKey", "run.txt:1: unknown key \"NoSuchKey\""},
      {"0 tap 10", "run.txt:1: tap needs two numbers, X and Y in canvas pixels"},
      {"0 tap 10 y", "run.txt:1: tap needs two numbers, X and Y in canvas pixels"},
      {"0 tap 10 20 30", "run.txt:1: tap needs two numbers, X and Y in canvas pixels"},
      {"0 quit now", "run.txt:1: quit takes nothing after it"},
      {"0 pad 0 attach", "run.txt:1: pad needs a pad number from 1 to 8, then attach, detach, down, up or axis"},
      {"0 pad 1.5 attach", "run.txt:1: pad needs a pad number from 1 to 8, then attach, detach, down, up or axis"},
      {"0 pad 1 plug", "run.txt:1: pad needs attach, detach, down, up or axis after the number"},
      {"0 pad 1 down a", "run.txt:1: pad 1 is not attached; attach it first"},
      {"0 pad 1 attach\n1 pad 1 attach", "run.txt:2: pad 1 is already attached"},
      {"0 pad 1 detach", "run.txt:1: pad 1 is not attached"},
      {"0 pad 1 attach\n1 pad 1 down jump", "run.txt:2: unknown controller button \"jump\""},
      {"0 pad 1 attach\n1 pad 1 axis sideways 5", "run.txt:2: unknown controller axis \"sideways\""},
      {"0 pad 1 attach\n1 pad 1 axis triggerleft -5",
       "run.txt:2: axis triggerleft needs a whole number from 0 to 32767"},
      {"0 pad 1 attach\n1 pad 1 axis leftx 40000", "run.txt:2: axis leftx needs a whole number from -32768 to 32767"},
      {"0 pad 1 attach\n1 pad 1 attach now", "run.txt:2: attach takes nothing after it"},
  };
  for (const BadCase& c : cases) {
    app::ParsedScript parsed = app::parseScript(c.text, "run.txt");
    EXPECT_FALSE(parsed.script) << c.text;
    EXPECT_EQ(parsed.error, c.error) << c.text;
  }
}

TEST(ScriptLoad, ReadsTheFileAndRefusesWhatCannotBeAScript) {
  namespace fs = std::filesystem;
  const fs::path dir = fs::path(testing::TempDir()) / ("knot_script_load_" + std::to_string(::getpid()));
  fs::create_directories(dir);
  const std::string file = (dir / "run.txt").string();
  std::ofstream(file) << "0 click A\n1 bogus\n";
  EXPECT_EQ(app::loadScript(file).error,
            file + ":2: unknown action \"bogus\" (press, release, click, tap, key, pad, dump, screenshot, quit)");

  // A FIFO nobody writes to would block a plain open for ever; a sparse file is large at no cost.
  const std::string fifo = (dir / "fifo").string();
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  const std::string huge = (dir / "huge.txt").string();
  std::ofstream(huge) << "0 quit\n";
  fs::resize_file(huge, (std::uintmax_t(64) << 20) + 1);
  const struct {
    std::string file;
    std::string error;
  } refused[] = {
      {(dir / "missing.txt").string(), "cannot read the script file"},
      {dir.string(), "not a regular file, so it cannot be a script"},
      {fifo, "not a regular file, so it cannot be a script"},
      {huge, "the script file is larger than 64 MB"},
      // A regular file whose first read fails: offset 0 of the process's memory is not mapped.
      {"/proc/self/mem", "cannot read the script file: Input/output error"},
  };
  for (const auto& c : refused) {
    app::ParsedScript parsed = app::loadScript(c.file);
    EXPECT_FALSE(parsed.script) << c.file;
    EXPECT_EQ(parsed.error, c.file + ": " + c.error);
  }
  fs::remove_all(dir);
}

TEST(ScriptParse, EchoedValuesAreCutAndMadePrintable) {
  const std::string longName(200, 'x');
  const struct {
    std::string text;
    std::string error;
  } cases[] = {
      {"0 press " + longName + "\n0 press " + longName + "\n",
       "run.txt:2: \"" + std::string(60, 'x') + "...\" is already pressed; release it first"},
      {"0 key down \x1b[31mRed\n", "run.txt:1: unknown key \"\\x1B[31mRed\""},
      {"0 dance\xff\n",
       "run.txt:1: unknown action \"dance\\xFF\" (press, release, click, tap, key, pad, dump, screenshot, quit)"},
      {"0 key down \xc3\xa9t\xc3\xa9\n", "run.txt:1: unknown key \"\xc3\xa9t\xc3\xa9\""},
  };
  for (const auto& c : cases) EXPECT_EQ(app::parseScript(c.text, "run.txt").error, c.error) << c.text;
}

}  // namespace
