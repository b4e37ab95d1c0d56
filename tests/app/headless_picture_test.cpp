// Headless runs draw only the frames a picture is taken of; those pictures must be the very
// ones a run drawing every frame gets.
#include "app/app.h"
#include "app/script.h"
#include "app/workers.h"
#include "engine/display.h"
#include "engine/engine.h"
#include "engine/settings_store.h"
#include "tests/support/test_folder.h"

#include <SDL_image.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// The banner tapped away, a push, a picture mid-round, and the last frame at the quit.
constexpr const char* kScript =
    "1.2 click startPanel\n"
    "2.0 press OrangeButton\n"
    "2.6 release OrangeButton\n"
    "3.0 screenshot {mid}\n"
    "3.5 quit\n";

std::string scriptFor(const fs::path& mid) {
  std::string text = kScript;
  text.replace(text.find("{mid}"), 5, mid.string());
  return text;
}

// Pixels in RGBA order, or empty when the file cannot be read.
std::string pixelsOf(const fs::path& file) {
  SDL_Surface* loaded = IMG_Load(file.c_str());
  if (!loaded) return {};
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(loaded);
  std::string bytes;
  for (int y = 0; y < rgba->h; ++y)
    bytes.append(static_cast<const char*>(rgba->pixels) + y * rgba->pitch, std::size_t(rgba->w) * 4);
  SDL_FreeSurface(rgba);
  return bytes;
}

class HeadlessPicture : public ::testing::Test {
 protected:
  void SetUp() override { dir_ = test::freshTestFolder("knot_headless_picture"); }
  void TearDown() override { fs::remove_all(dir_); }

  // The same run on an engine of the test's own, with every frame drawn, as a window draws them;
  // what went wrong, or nothing.
  std::string runDrawingEveryFrame(const fs::path& mid, const fs::path& last) {
    std::string error;
    auto display = eng::Display::open({.headless = true}, error);
    if (!display) return "no headless display: " + error;
    eng::Engine engine(1);
    if (!engine.settings().open(dir_ / "every.sqlite3")) return "no profile";
    engine.loadSceneNow("OnePlayer");
    engine.setDrawHook([&] { display->draw(engine); });
    app::ParsedScript parsed = app::parseScript(scriptFor(mid), "every.txt");
    if (!parsed.script) return parsed.error;
    std::string unwritten;
    app::ScriptPlayer player(
        std::move(*parsed.script), engine, [](const std::string&) { return true; },
        [&](const std::string& file) {
          const bool written = display->saveScreenshot(file);
          if (!written) unwritten += file + " not written; ";
          return written;
        });
    while (player.applyDue(engine.time().realTime())) engine.frame(1.0 / 60.0);
    if (!display->saveScreenshot(last.string())) unwritten += last.string() + " not written";
    return unwritten;
  }

  // The game's own headless run of the same script, drawing only the frames it takes.
  std::string runLazily() {
    std::ofstream(dir_ / "lazy.txt") << scriptFor(dir_ / "lazy_mid.png");
    std::ostringstream out, err;
    const int status =
        app::run({"--headless", "--scene", "OnePlayer", "--script", (dir_ / "lazy.txt").string(), "--profile",
                  (dir_ / "lazy.sqlite3").string(), "--screenshot", (dir_ / "lazy_last.png").string()},
                 out, err);
    return status == 0 ? "" : "exit " + std::to_string(status) + ": " + err.str();
  }

  fs::path dir_;
};

TEST_F(HeadlessPicture, ScriptAndLastFramePicturesMatchARunThatDrawsEveryFrame) {
  // Both at once, each in a process of its own that starts from this one's fresh state.
  const std::vector<std::string> errors = app::runInWorkers(2, [&](int run) {
    return run == 0 ? runDrawingEveryFrame(dir_ / "every_mid.png", dir_ / "every_last.png") : runLazily();
  });
  ASSERT_EQ(errors[0], "") << "every frame drawn";
  ASSERT_EQ(errors[1], "") << "lazy";

  std::map<std::string, std::string> pixels;
  for (const char* file : {"every_mid.png", "every_last.png", "lazy_mid.png", "lazy_last.png"})
    pixels[file] = pixelsOf(dir_ / file);
  for (const auto& [every, lazy] : {std::pair{"every_mid.png", "lazy_mid.png"}, {"every_last.png", "lazy_last.png"}}) {
    ASSERT_EQ(pixels[every].size(), 1280u * 720u * 4u) << every;
    EXPECT_TRUE(pixels[lazy] == pixels[every]) << lazy << " differs from " << every;
  }
  EXPECT_FALSE(pixels["lazy_mid.png"] == pixels["lazy_last.png"]) << "the round moves on";
}

}  // namespace
