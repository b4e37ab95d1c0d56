// The program run in-process, headless, on a tiny scene of its own.
#include "app/app.h"
#include "engine/engine.h"
#include "engine/scene.h"
#include "engine/state_registry.h"
#include "engine/ui.h"
#include "support/full_disk.h"
#include "support/log_capture.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <sys/stat.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace {

// The game's screens decide what the back key does; here it ends the game.
class QuitOnBack : public eng::Behaviour {
 public:
  ENG_BEHAVIOUR(QuitOnBack)
  void update() override {
    if (engine().input().backPressed()) engine().quit();
  }
};

class ClickCounter : public eng::Behaviour {
 public:
  ENG_BEHAVIOUR(ClickCounter)
  static inline int clicks = 0;
  static inline int hiddenClicks = 0;
  static inline bool held = false;

  ClickCounter() {
    expose("countClick", [] { ++clicks; });
    expose("hiddenClick", [] { ++hiddenClicks; });
    expose("hold", [] { held = true; });
    expose("letGo", [] { held = false; });
  }
  void update() override {
    if (label) label->setText("Clicks: " + std::to_string(clicks));
  }
  eng::UiText* label = nullptr;
};

const eng::StateFields kState{{"ClickCounter.clicks", &ClickCounter::clicks},
                              {"ClickCounter.hiddenClicks", &ClickCounter::hiddenClicks},
                              {"ClickCounter.held", &ClickCounter::held}};

eng::UiButton& addButton(eng::Engine& e, eng::GameObject& canvas, const std::string& name, eng::Vec2 centre) {
  eng::GameObject& object = e.createObject(name, &canvas);
  object.transform().localPosition = {centre.x, centre.y, 0.0f};
  object.add<eng::UiRect>(eng::Vec2{200.0f, 100.0f});
  object.add<eng::UiImage>();
  return object.add<eng::UiButton>();
}

void buildButtons(eng::Engine& e) {
  eng::GameObject& canvas = e.createObject("Canvas");
  canvas.add<eng::UiCanvas>();
  ClickCounter& counter = e.createObject("Counter").add<ClickCounter>();
  e.createObject("Back").add<QuitOnBack>();

  eng::UiButton& shown = addButton(e, canvas, "countClick", {300.0f, 360.0f});
  shown.bind(counter, "countClick", eng::ButtonEvent::Click);
  shown.bind(counter, "hold", eng::ButtonEvent::Press);
  shown.bind(counter, "letGo", eng::ButtonEvent::Release);

  eng::UiButton& hidden = addButton(e, canvas, "hiddenClick", {900.0f, 360.0f});
  hidden.bind(counter, "hiddenClick", eng::ButtonEvent::Click);
  e.createObject("hiddenLabel", &hidden.gameObject()).add<eng::UiText>("hidden");
  hidden.gameObject().setActive(false);

  eng::GameObject& label = e.createObject("clickLabel", &canvas);
  label.add<eng::UiRect>(eng::Vec2{400.0f, 60.0f});
  counter.label = &label.add<eng::UiText>("Clicks: 0");

  // Named like a button but with no rect: not on screen, so a script cannot press it.
  e.createObject("noRect", &canvas);
}

const eng::SceneRegistration kButtons{"AppTestButtons", 9001, buildButtons};

class HeadlessRun : public testing::Test {
 protected:
  void SetUp() override {
    dir_ = std::filesystem::path(testing::TempDir()) /
           ("knot_app_" + std::string(testing::UnitTest::GetInstance()->current_test_info()->name()));
    std::filesystem::remove_all(dir_);
    std::filesystem::create_directories(dir_);
  }
  void TearDown() override { std::filesystem::remove_all(dir_); }

  std::string file(const std::string& name) const { return (dir_ / name).string(); }

  std::string writeScript(const std::string& text) const {
    std::ofstream(file("run.txt")) << text;
    return file("run.txt");
  }

  int run(std::vector<std::string> args) {
    std::ostringstream out, err;
    args.insert(args.begin(), {"--headless", "--scene", "AppTestButtons"});
    const int status = app::run(args, out, err);
    errors_ = err.str();
    return status;
  }

  nlohmann::json readJson(const std::string& name) const {
    std::ifstream in(file(name));
    EXPECT_TRUE(in) << name;
    return in ? nlohmann::json::parse(in) : nlohmann::json{};
  }

  static const nlohmann::json* entryNamed(const nlohmann::json& list, const std::string& name) {
    for (const auto& entry : list)
      if (entry["name"] == name) return &entry;
    return nullptr;
  }

  std::filesystem::path dir_;
  std::string errors_;
};

TEST_F(HeadlessRun, ScriptClicksByNameAndDumpsTheState) {
  const std::string script = writeScript(
      "0.1 click countClick\n"
      "0.2 click hiddenClick   # hidden: takes no press\n"
      "0.3 press countClick\n"
      "0.4 dump " +
      file("held.json") +
      "\n"
      "0.5 release countClick\n"
      "0.7 quit\n");
  ASSERT_EQ(run({"--script", script, "--dump-state", file("final.json")}), 0) << errors_;

  const nlohmann::json held = readJson("held.json");
  EXPECT_EQ(held["state"]["ClickCounter.held"], true);
  EXPECT_EQ(held["state"]["ClickCounter.clicks"], 1);
  // Due before frame 25 runs: after 24 frames of exactly 1/60 s.
  EXPECT_EQ(held["frame"], 24);

  const nlohmann::json state = readJson("final.json");
  EXPECT_EQ(state["scene"], "AppTestButtons");
  EXPECT_EQ(state["frame"], 42);
  EXPECT_NEAR(state["realTime"].get<double>(), 0.7, 1e-9);
  EXPECT_NEAR(state["gameTime"].get<double>(), 0.7, 1e-6);
  EXPECT_EQ(state["timeScale"], 1.0);
  EXPECT_EQ(state["state"]["ClickCounter.clicks"], 2);
  EXPECT_EQ(state["state"]["ClickCounter.hiddenClicks"], 0);
  EXPECT_EQ(state["state"]["ClickCounter.held"], false);

  const nlohmann::json* shown = entryNamed(state["objects"], "countClick");
  ASSERT_TRUE(shown);
  EXPECT_EQ((*shown)["path"], "Canvas/countClick");
  EXPECT_EQ((*shown)["active"], true);
  EXPECT_EQ((*shown)["x"], 300.0);
  EXPECT_EQ((*shown)["y"], 360.0);
  EXPECT_EQ((*shown)["angle"], 0.0);
  const nlohmann::json* hiddenLabel = entryNamed(state["objects"], "hiddenLabel");
  ASSERT_TRUE(hiddenLabel);
  EXPECT_EQ((*hiddenLabel)["path"], "Canvas/hiddenClick/hiddenLabel");
  EXPECT_EQ((*hiddenLabel)["active"], false);

  const nlohmann::json* label = entryNamed(state["texts"], "clickLabel");
  ASSERT_TRUE(label);
  EXPECT_EQ((*label)["text"], "Clicks: 2");
  EXPECT_EQ((*label)["visible"], true);
  EXPECT_EQ((*entryNamed(state["texts"], "hiddenLabel"))["visible"], false);
}

TEST_F(HeadlessRun, EachPressIsItsOwnFinger) {
  // The label takes no presses: its finger lands on nothing, and lifting it must not lift
  // the finger that holds the button.
  const std::string script = writeScript(
      "0 tap 300 360\n"
      "0.1 press countClick\n"
      "0.1 press clickLabel\n"
      "0.2 release clickLabel\n"
      "0.3 dump " +
      file("held.json") +
      "\n"
      "0.4 release countClick\n"
      "0.5 quit\n");
  ASSERT_EQ(run({"--script", script, "--dump-state", file("final.json")}), 0) << errors_;
  const nlohmann::json held = readJson("held.json");
  EXPECT_EQ(held["state"]["ClickCounter.held"], true);
  EXPECT_EQ(held["state"]["ClickCounter.clicks"], 1);
  const nlohmann::json state = readJson("final.json");
  EXPECT_EQ(state["state"]["ClickCounter.held"], false);
  EXPECT_EQ(state["state"]["ClickCounter.clicks"], 2);
}

TEST_F(HeadlessRun, UnknownOrOffscreenNamesAreLoggedAndTheRunGoesOn) {
  test::LogCapture log;
  const std::string script = writeScript(
      "0 click nobody\n"
      "0 press noRect\n"
      "0.1 release noRect\n"
      "0.1 click countClick\n"
      "0.2 quit\n");
  ASSERT_EQ(run({"--script", script, "--dump-state", file("final.json")}), 0) << errors_;
  EXPECT_EQ(log.count("error|script " + script + ":1: no on-screen object named \"nobody\""), 1);
  EXPECT_EQ(log.count("error|script " + script + ":2: no on-screen object named \"noRect\""), 1);
  EXPECT_EQ(readJson("final.json")["state"]["ClickCounter.clicks"], 1);
}

TEST_F(HeadlessRun, FramesEndTheRunExactly) {
  ASSERT_EQ(run({"--frames", "5", "--dump-state", file("final.json")}), 0) << errors_;
  const nlohmann::json state = readJson("final.json");
  EXPECT_EQ(state["frame"], 5);
  EXPECT_NEAR(state["realTime"].get<double>(), 5.0 / 60.0, 1e-12);
}

TEST_F(HeadlessRun, WithoutFramesOrQuitItEndsAtTheDefaultLimit) {
  test::LogCapture log;
  ASSERT_EQ(run({"--dump-state", file("final.json")}), 0) << errors_;
  EXPECT_EQ(readJson("final.json")["frame"], 600);
  EXPECT_EQ(log.count("info|headless run ended after the default 600 frames; use --frames or a script quit"), 1);
}

TEST_F(HeadlessRun, AQuitAskedForByTheGameEndsItAfterItsFrame) {
  const std::string script = writeScript("0.1 key down Escape\n5 quit\n");
  ASSERT_EQ(run({"--script", script, "--dump-state", file("final.json")}), 0) << errors_;
  // Applied before frame 7 (real time 6/60 = 0.1), which sees the key.
  EXPECT_EQ(readJson("final.json")["frame"], 7);
}

TEST_F(HeadlessRun, ScreenshotsArePngFiles) {
  const std::string script = writeScript("0.05 screenshot " + file("mid.png") + "\n0.1 quit\n");
  ASSERT_EQ(run({"--script", script, "--screenshot", file("last.png")}), 0) << errors_;
  for (const char* name : {"mid.png", "last.png"}) {
    std::ifstream in(file(name), std::ios::binary);
    std::string signature(8, '\0');
    in.read(signature.data(), 8);
    EXPECT_EQ(signature, "\x89PNG\r\n\x1a\n") << name;
  }
}

TEST_F(HeadlessRun, AFinalFileThatCannotBeWrittenFailsTheRun) {
  test::LogCapture log;
  const std::string unwritable = file("no such folder/final.json");
  EXPECT_EQ(run({"--frames", "1", "--dump-state", unwritable}), 1);
  EXPECT_FALSE(std::filesystem::exists(dir_ / "no such folder"));
  EXPECT_EQ(log.count("error|cannot write the state dump to \"" + unwritable + "\": No such file or directory"), 1);

  // A dump from the script that fails is only logged.
  const std::string script = writeScript("0 dump " + unwritable + "\n0.1 quit\n");
  EXPECT_EQ(run({"--script", script}), 0);
}

// A full disk: the run says so and fails, a script's picture is only logged, and no empty or
// half-written file is left.
TEST_F(HeadlessRun, AScreenshotOnAFullDiskFailsAndLeavesNoFile) {
  const test::FullDisk disk(dir_ / "full");
  const std::string last = (disk.folder() / "last.png").string();
  const std::string mid = (disk.folder() / "mid.png").string();
  test::LogCapture log;
  EXPECT_EQ(run({"--frames", "2", "--screenshot", last}), 1);
  EXPECT_EQ(log.count("error|cannot write the screenshot \"" + last + "\": " + disk.cause()), 1);
  EXPECT_EQ(log.count("info|screenshot written to \"" + last + "\""), 0);

  const std::string script = writeScript("0.05 screenshot " + mid + "\n0.1 quit\n");
  EXPECT_EQ(run({"--script", script}), 0);
  EXPECT_EQ(log.count("error|cannot write the screenshot \"" + mid + "\": " + disk.cause()), 1);

  std::vector<std::string> left;
  for (const auto& entry : std::filesystem::directory_iterator(disk.folder()))
    if (entry.path().filename() != ".filler") left.push_back(entry.path().filename().string());
  EXPECT_EQ(left, std::vector<std::string>{});
}

// Exit files go only where a regular file or nothing stands: a pipe would block the exit.
TEST_F(HeadlessRun, ExitFilesRefuseWhatIsNoRegularFile) {
  const std::filesystem::path fifo = dir_ / "pipe";
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  test::LogCapture log;
  EXPECT_EQ(run({"--frames", "1", "--dump-state", fifo.string()}), 1);
  EXPECT_EQ(log.count("error|cannot write the state dump to \"" + fifo.string() + "\": it is a FIFO, not a file"), 1);
  EXPECT_EQ(run({"--frames", "1", "--screenshot", dir_.string()}), 1);
  EXPECT_EQ(log.count("error|cannot write the screenshot \"" + dir_.string() + "\": it is a folder, not a file"), 1);
  EXPECT_TRUE(std::filesystem::is_fifo(fifo));
}

TEST_F(HeadlessRun, BadInputStopsBeforeTheGameStarts) {
  const std::string script = writeScript("0 click countClick\n0.5 jump\n");
  EXPECT_EQ(run({"--script", script, "--dump-state", file("final.json")}), 2);
  EXPECT_EQ(errors_,
            "knot-rumble: " + script +
                ":2: unknown action \"jump\" (press, release, click, tap, key, pad, dump, screenshot, quit)\n");
  EXPECT_FALSE(std::filesystem::exists(file("final.json")));

  EXPECT_EQ(run({"--frames", "many"}), 2);
  EXPECT_EQ(errors_,
            "knot-rumble: --frames needs a whole number of 0 or more, not \"many\"\nTry 'knot-rumble --help'.\n");
}

// The player's folder, a pipe or a broken link given as the profile: refused before anything
// is opened, and left exactly where and as it was.
TEST_F(HeadlessRun, AProfilePathThatIsNoFileIsRefusedAndLeftAlone) {
  namespace fs = std::filesystem;
  const fs::path folder = dir_ / "my saves";
  fs::create_directory(folder);
  std::ofstream(folder / "notes.txt") << "mine";
  const fs::path fifo = dir_ / "pipe";
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  const fs::path link = dir_ / "link";
  fs::create_symlink(dir_ / "nowhere", link);
  const struct {
    fs::path path;
    const char* kind;
  } cases[] = {{folder, "a folder"}, {fifo, "a FIFO"}, {link, "a link that leads nowhere"}};
  for (const auto& c : cases) {
    EXPECT_EQ(run({"--frames", "1", "--profile", c.path.string()}), 2) << c.kind;
    EXPECT_EQ(errors_, "knot-rumble: the profile \"" + c.path.string() + "\" is " + c.kind +
                           ", not a profile file; give --profile a file path\n");
  }
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(dir_)) names.push_back(entry.path().filename().string());
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names, (std::vector<std::string>{"link", "my saves", "pipe"})) << "nothing renamed or made";
  EXPECT_TRUE(fs::is_directory(folder));
  EXPECT_TRUE(fs::is_fifo(fifo));
  EXPECT_TRUE(fs::is_symlink(link));
  EXPECT_TRUE(fs::exists(folder / "notes.txt"));
}

TEST(WindowRun, WithNoDisplayItNamesHeadlessAndFails) {
  // This process only: no window may open here, even on a desktop.
  setenv("SDL_VIDEODRIVER", "dummy", 1);
  std::ostringstream out, err;
  EXPECT_EQ(app::run({"--scene", "AppTestButtons", "--frames", "1"}, out, err), 1);
  EXPECT_TRUE(err.str().starts_with("knot-rumble: ")) << err.str();
  EXPECT_NE(err.str().find("--headless"), std::string::npos) << err.str();
}

TEST(HelpRun, PrintsUsageToStandardOutput) {
  std::ostringstream out, err;
  EXPECT_EQ(app::run({"--help"}, out, err), 0);
  EXPECT_NE(out.str().find("Usage: knot-rumble"), std::string::npos);
  EXPECT_EQ(err.str(), "");
}

}  // namespace
