// Headless frames: sprites and UI land on the right canvas pixels, missing pictures show,
// screenshots are real PNG files, and window events reach the input as canvas positions.
#include "engine/assets.h"
#include "engine/display.h"
#include "engine/engine.h"
#include "engine/input.h"
#include "engine/render2d.h"
#include "engine/ui.h"
#include "tests/support/canvas_pixels.h"
#include "tests/support/log_capture.h"

#include <SDL_image.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

const eng::Color kRed{255, 0, 0, 255};
const eng::Color kGreen{0, 255, 0, 255};
const eng::Color kWhite{255, 255, 255, 255};
const eng::Color kSky{10, 20, 90, 255};
const eng::Color kBlack{0, 0, 0, 255};
const eng::Color kMagenta{255, 0, 255, 255};

void writePicture(const fs::path& file, int w, int h, eng::Color c) {
  fs::create_directories(file.parent_path());
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
  SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, c.r, c.g, c.b, c.a));
  ASSERT_EQ(IMG_SavePNG(s, file.c_str()), 0) << IMG_GetError();
  SDL_FreeSurface(s);
}

class HeadlessFrame : public ::testing::Test {
 protected:
  void SetUp() override {
    folder = fs::temp_directory_path() / ("knot_render_test_" + std::to_string(::getpid()));
    fs::create_directories(folder);
    eng::Assets::setRoot(folder);
    writePicture(folder / "red.png", 4, 4, kRed);
    writePicture(folder / "white.png", 4, 4, kWhite);
    writePicture(folder / "ui/green.png", 8, 2, kGreen);
    std::string error;
    display = eng::Display::open({.headless = true}, error);
    ASSERT_TRUE(display) << error;
    engine.setDrawHook([this] { display->draw(engine); });
  }
  void TearDown() override {
    display.reset();
    std::error_code ec;
    fs::remove_all(folder, ec);
  }

  eng::Camera2D& camera() {
    eng::GameObject& eye = engine.createObject("Main Camera");
    auto& camera = eye.add<eng::Camera2D>();
    camera.background = kSky;
    return camera;
  }
  eng::SpriteRenderer& sprite(const std::string& texture, eng::Vec2 at, eng::Vec2 size) {
    eng::GameObject& o = engine.createObject(texture);
    o.transform().localPosition = {at.x, at.y, 0.0f};
    return o.add<eng::SpriteRenderer>(texture, size);
  }
  eng::GameObject& canvas() {
    eng::GameObject& root = engine.createObject("Canvas");
    root.add<eng::UiCanvas>();
    return root;
  }
  eng::GameObject& uiImage(eng::GameObject& parent, const std::string& texture, eng::Vec2 centre, eng::Vec2 size) {
    eng::GameObject& o = engine.createObject(texture.empty() ? "plain" : texture, &parent);
    o.transform().localPosition = {centre.x, centre.y, 0.0f};
    o.add<eng::UiRect>(size);
    o.add<eng::UiImage>(texture);
    return o;
  }
  // Runs a frame and reads the drawn canvas back.
  void frame() {
    engine.frame(1.0 / 60);
    pixels.read(display->renderer());
  }
  eng::Color pixel(int x, int y) const { return pixels.at(x, y); }

  eng::Engine engine;
  fs::path folder;
  std::unique_ptr<eng::Display> display;
  test::CanvasPixels pixels;
};

TEST_F(HeadlessFrame, SpriteIsCentredOnItsWorldPositionWithYUp) {
  camera();
  sprite("red.png", {2.0f, 1.0f}, {1.0f, 0.5f});  // canvas centre (840, 260), 100 x 50 pixels
  frame();
  EXPECT_EQ(pixel(840, 260), kRed);
  EXPECT_EQ(pixel(791, 236), kRed);
  EXPECT_EQ(pixel(888, 284), kRed);
  EXPECT_EQ(pixel(840, 231), kSky);
  EXPECT_EQ(pixel(840, 289), kSky);
  EXPECT_EQ(pixel(786, 260), kSky);
  EXPECT_EQ(pixel(640, 360), kSky);
}

TEST_F(HeadlessFrame, SpriteTurnsScalesAndTintsWithItsObject) {
  camera();
  // A wide bar turned a quarter turn stands upright.
  eng::SpriteRenderer& bar = sprite("white.png", {0.0f, 0.0f}, {2.0f, 0.2f});
  bar.gameObject().transform().localRotation = 90.0f;
  bar.tint = kGreen;
  // Scaled by a parent: 0.5 x 0.5 world units at scale 2 -> 100 x 100 pixels.
  eng::GameObject& holder = engine.createObject("holder");
  holder.transform().localScale = {2.0f, 2.0f};
  holder.transform().localPosition = {-4.0f, 0.0f, 0.0f};
  engine.createObject("box", &holder).add<eng::SpriteRenderer>("red.png", eng::Vec2{0.5f, 0.5f});
  frame();
  EXPECT_EQ(pixel(640, 360 - 80), kGreen);
  EXPECT_EQ(pixel(640, 360 + 80), kGreen);
  EXPECT_EQ(pixel(640 + 40, 360), kSky);
  EXPECT_EQ(pixel(240 + 45, 360), kRed);
  EXPECT_EQ(pixel(240 - 45, 360 + 45), kRed);
  EXPECT_EQ(pixel(240 + 55, 360), kSky);
}

TEST_F(HeadlessFrame, HigherSortingOrderDrawsOnTopWhateverTheHierarchy) {
  camera();
  eng::SpriteRenderer& front = sprite("red.png", {0, 0}, {1, 1});
  front.sortingOrder = 5;
  sprite("white.png", {0, 0}, {1, 1});  // later in the hierarchy, lower order
  eng::SpriteRenderer& hidden = sprite("white.png", {0, 0}, {1, 1});
  hidden.sortingOrder = 9;
  hidden.gameObject().setActive(false);
  frame();
  EXPECT_EQ(pixel(640, 360), kRed);
}

TEST_F(HeadlessFrame, UiImageIsDrawnOverTheWorldAtItsCanvasRect) {
  camera();
  sprite("red.png", {0, 0}, {4, 4});  // 400 x 400 around the centre
  eng::GameObject& root = canvas();
  uiImage(root, "ui/green.png", {600, 340}, {40, 20});  // x 580..620, y 330..350
  uiImage(root, "ui/green.png", {700, 400}, {40, 20}).setActive(false);
  frame();
  EXPECT_EQ(pixel(600, 340), kGreen);
  EXPECT_EQ(pixel(581, 331), kGreen);
  EXPECT_EQ(pixel(619, 349), kGreen);
  EXPECT_EQ(pixel(577, 340), kRed);
  EXPECT_EQ(pixel(600, 353), kRed);
  EXPECT_EQ(pixel(700, 400), kRed);  // hidden: not drawn
}

TEST_F(HeadlessFrame, PlainImagesFadeAndPressedButtonsDarken) {
  eng::GameObject& root = canvas();
  eng::GameObject& panel = uiImage(root, "", {100, 100}, {50, 50});
  panel.get<eng::UiImage>()->tint = kWhite;
  panel.add<eng::UiGroup>().alpha = 0.5f;
  eng::GameObject& button = uiImage(root, "white.png", {300, 100}, {50, 50});
  button.add<eng::UiButton>();
  frame();
  const eng::Color faded = pixel(100, 100);  // half white over the black clear
  EXPECT_NEAR(faded.r, 128, 2);
  EXPECT_EQ(pixel(300, 100), kWhite);
  engine.input().pointerDown(1, {300, 100});
  frame();
  EXPECT_EQ(pixel(300, 100), (eng::Color{200, 200, 200, 255}));
}

TEST_F(HeadlessFrame, PreserveAspectFitsThePictureInsideItsRect) {
  eng::GameObject& root = canvas();
  eng::GameObject& star = uiImage(root, "ui/green.png", {400, 400}, {80, 80});  // an 8 x 2 picture
  star.get<eng::UiImage>()->preserveAspect = true;
  frame();
  EXPECT_EQ(pixel(400, 400), kGreen);
  EXPECT_EQ(pixel(361, 400), kGreen);
  EXPECT_EQ(pixel(400, 375), kBlack);  // 80 x 20 band across the middle
  EXPECT_EQ(pixel(400, 425), kBlack);
}

TEST_F(HeadlessFrame, MissingPictureLogsOnceAndDrawsTheChecker) {
  test::LogCapture log;
  camera();
  sprite("characters/none.png", {0, 0}, {0.8f, 0.8f});  // 80 x 80 pixels from (600, 320)
  frame();
  frame();
  int errors = 0;
  for (const std::string& line : log.lines())
    if (line.starts_with("error|") && line.find("characters/none.png") != std::string::npos) ++errors;
  EXPECT_EQ(errors, 1);
  // An 8 x 8 checker over 80 pixels: 10-pixel cells, magenta first.
  EXPECT_EQ(pixel(605, 325), kMagenta);
  EXPECT_EQ(pixel(615, 325), kBlack);
  EXPECT_EQ(pixel(615, 335), kMagenta);
}

std::string fileBytes(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// A picture too big to decode or not decodable at all is named in the log, shows the checker,
// and the frame goes on; its size is read from the header, before any decoding.
TEST_F(HeadlessFrame, OversizeOrBrokenPicturesAreNamedAndSkipped) {
  const std::string png = fileBytes(folder / "red.png");
  const auto withSize = [&](std::uint32_t w, std::uint32_t h) {
    std::string bytes = png;
    for (int i = 0; i < 4; ++i) {
      bytes[16 + i] = static_cast<char>(w >> (24 - 8 * i));
      bytes[20 + i] = static_cast<char>(h >> (24 - 8 * i));
    }
    return bytes;
  };
  const struct {
    const char* name;
    std::string bytes;
    const char* cause;
  } pictures[] = {
      {"huge.png", withSize(30000, 30000), "its size 30000 x 30000 is outside 1 to 8192 pixels a side"},
      {"tall.png", withSize(4, 8193), "its size 4 x 8193 is outside 1 to 8192 pixels a side"},
      {"empty.png", withSize(0, 4), "its size 0 x 4 is outside 1 to 8192 pixels a side"},
      {"text.png", "not a picture at all, only words", "not a PNG picture"},
      {"cut.png", png.substr(0, 40), nullptr},
  };
  for (const auto& p : pictures) {
    SCOPED_TRACE(p.name);
    std::ofstream(folder / p.name, std::ios::binary) << p.bytes;
    test::LogCapture log;
    camera();
    sprite(p.name, {0, 0}, {0.8f, 0.8f});
    frame();
    EXPECT_EQ(pixel(605, 325), kMagenta);
    const std::string prefix = "error|cannot load picture \"" + std::string(p.name) + "\": ";
    if (p.cause) EXPECT_EQ(log.count(prefix + p.cause), 1);
    const auto lines = log.lines();
    EXPECT_EQ(std::count_if(lines.begin(), lines.end(), [&](const std::string& l) { return l.starts_with(prefix); }),
              1);
  }
}

TEST_F(HeadlessFrame, AssetPathsStayInsideTheAssetFolder) {
  EXPECT_EQ(eng::Assets::resolve("red.png"), folder / "red.png");
  EXPECT_EQ(eng::Assets::resolve("red"), folder / "red.png");  // resources may leave out ".png"
  EXPECT_TRUE(eng::Assets::resolve("../red.png").empty());
  EXPECT_TRUE(eng::Assets::resolve((folder / "red.png").string()).empty());
  EXPECT_TRUE(eng::Assets::resolve("ui").empty());  // a folder is no picture
  EXPECT_TRUE(eng::Assets::resolve("").empty());
}

TEST_F(HeadlessFrame, TextIsDrawnInItsRectWithItsOutline) {
  eng::GameObject& root = canvas();
  eng::GameObject& label = engine.createObject("label", &root);
  label.transform().localPosition = {640, 360, 0};
  label.add<eng::UiRect>(eng::Vec2{600, 100});
  auto& text = label.add<eng::UiText>("SCORED!", 60);
  text.bold = true;
  text.outlineThickness = 3;
  text.outlineColor = kRed;
  frame();
  int white = 0, red = 0, outside = 0;
  for (int y = 250; y < 470; y += 2)
    for (int x = 300; x < 980; x += 2) {
      const eng::Color c = pixel(x, y);
      const bool inRect = x >= 340 && x < 940 && y >= 310 && y < 410;
      if (c == kBlack) continue;
      if (!inRect) ++outside;
      if (c == kWhite) ++white;
      if (c == kRed) ++red;
    }
  EXPECT_GT(white, 50);
  EXPECT_GT(red, 50);
  EXPECT_EQ(outside, 0);
}

TEST_F(HeadlessFrame, LeftAlignedTextStartsAtTheRectEdge) {
  eng::GameObject& root = canvas();
  eng::GameObject& label = engine.createObject("label", &root);
  label.transform().localPosition = {640, 360, 0};
  label.add<eng::UiRect>(eng::Vec2{600, 100});
  label.add<eng::UiText>("coins", 40).align = eng::TextAlign::Left;
  frame();
  int leftmost = 1280;
  for (int y = 310; y < 410; ++y)
    for (int x = 300; x < 980; ++x)
      if (pixel(x, y) != kBlack) leftmost = std::min(leftmost, x);
  EXPECT_GE(leftmost, 340);
  EXPECT_LT(leftmost, 350);
}

TEST_F(HeadlessFrame, ScreenshotIsAPngOfTheLastFrame) {
  const fs::path file = folder / "shot.png";
  EXPECT_FALSE(display->saveScreenshot(file.string()));  // nothing drawn yet
  camera();
  sprite("red.png", {0, 0}, {1, 1});
  frame();
  ASSERT_TRUE(display->saveScreenshot(file.string()));
  SDL_Surface* loaded = IMG_Load(file.c_str());
  ASSERT_NE(loaded, nullptr);
  SDL_Surface* shot = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(loaded);
  EXPECT_EQ(shot->w, 1280);
  EXPECT_EQ(shot->h, 720);
  auto at = [&](int x, int y) {
    const Uint8* p = static_cast<const Uint8*>(shot->pixels) + y * shot->pitch + x * 4;
    return eng::Color{p[0], p[1], p[2], p[3]};
  };
  EXPECT_EQ(at(640, 360), kRed);
  EXPECT_EQ(at(10, 10), kSky);
  SDL_FreeSurface(shot);
}

TEST_F(HeadlessFrame, ACaptureIsWrittenFromTheFrameItWasAskedInAndReportedBeforeTheFrameEnds) {
  camera();
  sprite("red.png", {0, 0}, {1, 1});
  const fs::path file = folder / "capture.png";
  std::vector<bool> reports;
  engine.requestCapture(file, [&](const std::optional<std::string>& failure) {
    reports.push_back(!failure);
    EXPECT_TRUE(fs::exists(file));
  });
  EXPECT_TRUE(engine.captureDue());
  frame();
  EXPECT_EQ(reports, std::vector<bool>{true});
  EXPECT_FALSE(engine.captureDue());
  frame();
  EXPECT_EQ(reports.size(), 1u);  // once
}

TEST(EngineCapture, WithNothingToDrawACaptureReportsItWasNotWritten) {
  eng::Engine engine;
  std::vector<bool> reports;
  engine.requestCapture("never.png", [&](const std::optional<std::string>& failure) { reports.push_back(!failure); });
  engine.frame(1.0 / 60.0);
  EXPECT_EQ(reports, std::vector<bool>{false});
}

TEST_F(HeadlessFrame, WindowEventsBecomeCanvasPointerAndKeyEvents) {
  eng::GameObject& root = canvas();
  eng::GameObject& b = uiImage(root, "white.png", {640, 180}, {100, 100});
  auto& button = b.add<eng::UiButton>();
  frame();

  SDL_Event finger{};
  finger.type = SDL_FINGERDOWN;
  finger.tfinger.fingerId = 7;
  finger.tfinger.x = 0.5f;
  finger.tfinger.y = 0.25f;
  SDL_PushEvent(&finger);
  SDL_Event fromTouch{};  // the mouse copy of a touch must not count twice
  fromTouch.type = SDL_MOUSEBUTTONDOWN;
  fromTouch.button.which = SDL_TOUCH_MOUSEID;
  fromTouch.button.button = SDL_BUTTON_LEFT;
  fromTouch.button.x = 640;
  fromTouch.button.y = 180;
  SDL_PushEvent(&fromTouch);
  SDL_Event repeat{};  // a held key's repeats are not new presses
  repeat.type = SDL_KEYDOWN;
  repeat.key.repeat = 1;
  repeat.key.keysym.sym = SDLK_a;
  SDL_PushEvent(&repeat);
  SDL_Event back{};
  back.type = SDL_KEYDOWN;
  back.key.keysym.sym = SDLK_AC_BACK;
  SDL_PushEvent(&back);

  bool quit = false;
  display->pollEvents(engine.input(), quit);
  frame();
  EXPECT_FALSE(quit);
  EXPECT_EQ(engine.input().heldButton(7), &button);
  EXPECT_FALSE(engine.input().pointerHeld(eng::kMousePointer));
  EXPECT_FALSE(engine.input().keyHeld(SDLK_a));
  EXPECT_TRUE(engine.input().backPressed());

  SDL_Event close{};
  close.type = SDL_QUIT;
  SDL_PushEvent(&close);
  display->pollEvents(engine.input(), quit);
  EXPECT_TRUE(quit);
}

TEST(WindowDisplay, WithNoDisplayTheErrorNamesHeadless) {
  ::setenv("SDL_VIDEODRIVER", "dummy", 1);
  std::string error;
  auto display = eng::Display::open({}, error);
  EXPECT_EQ(display, nullptr);
  EXPECT_NE(error.find("--headless"), std::string::npos) << error;
}

}  // namespace

// A screen whose backdrop covers the canvas is kept as one picture between frames: what it
// shows must still follow every change of its layers, the first frame and the later ones alike.
TEST_F(HeadlessFrame, AScreenKeptBetweenFramesFollowsEveryChangeOfItsLayers) {
  camera();
  sprite("white.png", {0.0f, 0.0f}, {2.0f, 2.0f});  // hidden by the backdrop
  eng::GameObject& ui = canvas();
  uiImage(ui, "red.png", {640.0f, 360.0f}, {1280.0f, 720.0f});
  eng::GameObject& shade = uiImage(ui, "", {640.0f, 360.0f}, {1280.0f, 720.0f});
  shade.get<eng::UiImage>()->tint = {0, 0, 0, 255};
  eng::GameObject& button = uiImage(ui, "white.png", {200.0f, 200.0f}, {100.0f, 100.0f});
  for (int i = 0; i < 3; ++i) {
    frame();
    EXPECT_EQ(pixel(640, 360), kBlack) << "frame " << i;
    EXPECT_EQ(pixel(200, 200), kWhite) << "frame " << i;
  }
  button.transform().localPosition = {400.0f, 200.0f, 0.0f};
  for (int i = 0; i < 2; ++i) {
    frame();
    EXPECT_EQ(pixel(200, 200), kBlack) << "moved, frame " << i;
    EXPECT_EQ(pixel(400, 200), kWhite) << "moved, frame " << i;
  }
  shade.setActive(false);
  for (int i = 0; i < 2; ++i) {
    frame();
    EXPECT_EQ(pixel(640, 360), kRed) << "shade hidden, frame " << i;
    EXPECT_EQ(pixel(400, 200), kWhite) << "shade hidden, frame " << i;
  }
  shade.setActive(true);
  shade.get<eng::UiImage>()->tint = kGreen;
  frame();
  EXPECT_EQ(pixel(640, 360), kGreen);
  EXPECT_EQ(pixel(400, 200), kWhite);
}
