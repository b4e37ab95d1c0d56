// Sharing pictures in a tiny headless scene with a real display: what is written into the data
// folder, when the sheet opens, and what is never shared.
#include "services/screenshot_share.h"

#include "common/toast.h"
#include "engine/assets.h"
#include "engine/data_folder.h"
#include "engine/display.h"
#include "engine/engine.h"
#include "engine/ui.h"
#include "platform/share_sheet.h"
#include "services/outside_links.h"
#include "support/full_disk.h"
#include "support/log_capture.h"
#include "support/test_folder.h"

#include <SDL_image.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <functional>
#include <set>
#include <string>

namespace {

namespace fs = std::filesystem;

const std::string kPromotion =
    "Get ready to meet with an exciteful game which is like Tug Of War. This Game is Awesome Play it and Make "
    "Your Score Best.\n";
const std::string kOwnStoreLink = "https://play.google.com/store/apps/details?id=com.knotrumble.game";

void writePicture(const fs::path& file, int w, int h, Uint32 rgba) {
  fs::create_directories(file.parent_path());
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
  SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, rgba >> 24, (rgba >> 16) & 0xff, (rgba >> 8) & 0xff, rgba & 0xff));
  ASSERT_EQ(IMG_SavePNG(s, file.c_str()), 0) << IMG_GetError();
  SDL_FreeSurface(s);
}

struct Picture {
  int w = 0;
  int h = 0;
  Uint32 topLeft = 0;  // RGBA
};

Picture readPicture(const fs::path& file) {
  SDL_Surface* loaded = IMG_Load(file.c_str());
  if (!loaded) return {};
  SDL_Surface* s = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(loaded);
  const auto* p = static_cast<const Uint8*>(s->pixels);
  Picture out{s->w, s->h, Uint32(p[0]) << 24 | Uint32(p[1]) << 16 | Uint32(p[2]) << 8 | p[3]};
  SDL_FreeSurface(s);
  return out;
}

std::set<std::string> filesIn(const fs::path& folder) {
  std::set<std::string> names;
  for (const auto& entry : fs::recursive_directory_iterator(folder))
    names.insert(fs::relative(entry.path(), folder).string());
  return names;
}

class ScreenshotShareTest : public ::testing::Test {
 protected:
  void SetUp() override {
    root = test::freshTestFolder("knot_share");
    data = root / "data";
    eng::setDataFolder(data);
    eng::Assets::setRoot(root / "assets");
    writePicture(root / "assets" / "icon.png", 8, 6, 0x2f7de1ff);
    auto desktop = std::make_unique<platform::DesktopShareSheet>();
    sheet = desktop.get();
    platform::setShareSheet(std::move(desktop));

    eng::GameObject& canvas = engine.createObject("Canvas");
    canvas.add<eng::UiCanvas>();
    buildToast(canvas);
    share = &engine.createObject("Share").add<ShareUpdated>();
    step();
  }
  void TearDown() override {
    display.reset();
    eng::setDataFolder({});
    fs::remove_all(root);
  }

  void openDisplay() {
    std::string error;
    display = eng::Display::open({.headless = true}, error);
    ASSERT_TRUE(display) << error;
    engine.setDrawHook([this] { display->draw(engine); });
  }
  void step(double seconds = 1.0 / 60.0) {
    for (long frames = std::lround(seconds * 60.0); frames > 0; --frames) engine.frame(1.0 / 60.0);
  }
  // Frames until the sheet has a request, at most `seconds`.
  bool stepUntilShared(double seconds) {
    for (long frames = std::lround(seconds * 60.0); frames > 0 && !sheet->lastRequest(); --frames) step();
    return sheet->lastRequest().has_value();
  }

  fs::path root;
  fs::path data;
  eng::Engine engine;
  std::unique_ptr<eng::Display> display;
  platform::DesktopShareSheet* sheet = nullptr;
  ShareUpdated* share = nullptr;
};

TEST_F(ScreenshotShareTest, APictureIsWrittenFromItsOwnPixelsOverTheOldOneAndSharedAtOnce) {
  const char* home = std::getenv("HOME");
  const std::string savedHome = home ? home : "";
  setenv("HOME", "/elsewhere", 1);
  writePicture(data / "screenshot.png", 4, 4, 0xff0000ff);
  share->ShareScreenshotWithText("icon.png");

  ASSERT_TRUE(sheet->lastRequest()) << "shared within the call";
  EXPECT_TRUE(sheet->lastShared());
  EXPECT_EQ(sheet->lastRequest()->file, data / "screenshot.png");
  EXPECT_EQ(sheet->lastRequest()->subject, "KNOT RUMBLE");
  EXPECT_EQ(sheet->lastRequest()->text, kPromotion + kOwnStoreLink + "\n");
  EXPECT_EQ(sheet->clipboard(), sheet->lastRequest()->text);
  EXPECT_EQ(share->url, kOwnStoreLink);
  const Picture shared = readPicture(data / "screenshot.png");
  EXPECT_EQ(shared.w, 8);
  EXPECT_EQ(shared.h, 6);
  EXPECT_EQ(shared.topLeft, 0x2f7de1ffu);
  EXPECT_EQ(filesIn(data), std::set<std::string>{"screenshot.png"}) << "nothing written aside is left";
  ASSERT_TRUE(Toast::current);
  EXPECT_EQ(Toast::current->toast_Text->text(), "Picture saved to\n" + (data / "screenshot.png").string());

  // Said short, below the home folder.
  setenv("HOME", (root.string() + "/").c_str(), 1);
  share->ShareScreenshotWithText("icon.png");
  EXPECT_EQ(Toast::current->toast_Text->text(), "Picture saved to\n~/data/screenshot.png");
  setenv("HOME", savedHome.c_str(), 1);
}

TEST_F(ScreenshotShareTest, AScreenShareNeverSharesTheOlderPictureOfThatName) {
  openDisplay();
  writePicture(data / "screenshot.png", 4, 4, 0xff0000ff);
  share->ShareScreenshotWithText("");
  EXPECT_FALSE(fs::exists(data / "screenshot.png")) << "the old picture goes before anything else";
  EXPECT_FALSE(sheet->lastRequest());

  ASSERT_TRUE(stepUntilShared(0.5));
  EXPECT_TRUE(sheet->lastShared());
  EXPECT_EQ(sheet->lastRequest()->file, data / "screenshot.png");
  EXPECT_EQ(sheet->lastRequest()->text, kPromotion + kOwnStoreLink + "\n");
  const Picture shared = readPicture(data / "screenshot.png");
  EXPECT_EQ(shared.w, 1280);
  EXPECT_EQ(shared.h, 720);
  EXPECT_EQ(filesIn(data), std::set<std::string>{"screenshot.png"});
}

TEST_F(ScreenshotShareTest, AnOldPictureThatCannotBeDeletedStopsTheShare) {
  openDisplay();
  fs::create_directories(data / "screenshot.png" / "keeps it from going");
  test::LogCapture log;
  for (const std::string picture : {"", "icon.png"}) {
    share->ShareScreenshotWithText(picture);
    EXPECT_FALSE(engine.captureDue());
  }
  step(1.0);
  EXPECT_FALSE(sheet->lastRequest());
  const auto lines = log.lines();
  const auto refused = [](const std::string& l) { return l.starts_with("error|share: cannot delete the old picture"); };
  EXPECT_EQ(std::count_if(lines.begin(), lines.end(), refused), 2);
}

// On a full disk nothing half-written is shared or left behind, and the player hears why.
TEST_F(ScreenshotShareTest, APictureThatCannotBeSavedSharesNothingLeavesNoFileAndSaysWhy) {
  openDisplay();
  const test::FullDisk disk(root / "full", {"data"});
  const fs::path full = disk.folder() / "data";
  eng::setDataFolder(full);
  const struct {
    const char* name;
    std::function<void()> share;
  } shares[] = {
      {"promotion of a picture", [&] { share->ShareScreenshotWithText("icon.png"); }},
      {"promotion of the screen", [&] { share->ShareScreenshotWithText(""); }},
      {"screenshot", [&] { share->Screenshot(); }},
  };
  for (const auto& c : shares) {
    SCOPED_TRACE(c.name);
    test::LogCapture log;
    c.share();
    step(0.2);
    EXPECT_FALSE(sheet->lastRequest());
    EXPECT_EQ(filesIn(full), std::set<std::string>{}) << "no empty or half picture is left";
    ASSERT_TRUE(Toast::current);
    EXPECT_EQ(Toast::current->toast_Text->text(), "The picture could not be saved:\n" + disk.cause());
    const auto lines = log.lines();
    EXPECT_EQ(std::count_if(lines.begin(), lines.end(),
                            [&](const std::string& l) {
                              return l.starts_with("error|share: the picture \"" + full.string()) &&
                                     l.ends_with("could not be saved: " + disk.cause());
                            }),
              1);
  }
  eng::setDataFolder(data);
}

TEST_F(ScreenshotShareTest, AWaitForAPictureThatNeverComesEndsAfterItsLimit) {
  // No display: the capture is never written.
  test::LogCapture log;
  share->ShareScreenshotWithText("");
  const std::string givenUp = "error|share: the picture \"" + (data / "screenshot.png").string() +
                              "\" did not appear within 3 s; nothing shared";
  step(ScreenshotShare::kShareWaitLimit - 0.1);
  EXPECT_EQ(log.count(givenUp), 0);
  EXPECT_EQ(engine.scheduler().runningRoutines(), 1u);
  step(0.2);
  EXPECT_EQ(log.count(givenUp), 1);
  EXPECT_EQ(engine.scheduler().runningRoutines(), 0u);
  EXPECT_FALSE(sheet->lastRequest());
  EXPECT_EQ(filesIn(data), std::set<std::string>{}) << "no half picture is left behind";
}

TEST_F(ScreenshotShareTest, ANameThatIsNotAPlainFileNameIsRefused) {
  openDisplay();
  writePicture(root / "screenshot.png", 4, 4, 0xff0000ff);
  for (const char* name : {"../screenshot.png", "sub/screenshot.png", "..", ".", "", "a..png"}) {
    SCOPED_TRACE(name);
    test::LogCapture log;
    share->ScreenshotName = name;
    share->ShareScreenshotWithText("icon.png");
    share->ShareScreenshotWithText("");
    share->Screenshot();
    EXPECT_FALSE(engine.captureDue());
    EXPECT_EQ(log.count("error|share: refused the picture name \"" + std::string(name) + "\""), 3);
  }
  step(0.5);
  EXPECT_FALSE(sheet->lastRequest());
  EXPECT_EQ(readPicture(root / "screenshot.png").w, 4) << "the picture beside the data folder is untouched";
  EXPECT_FALSE(fs::exists(data / "sub"));
}

TEST_F(ScreenshotShareTest, TwoScreenshotsInOneSecondShareOneTimeStampedFile) {
  openDisplay();
  setenv("TZ", "UTC", 1);
  tzset();
  // 5 March 2026, 09:04:02 UTC.
  const auto moment = std::chrono::system_clock::from_time_t(1772701442);
  ScreenshotShare::clock = [moment] { return moment; };
  const std::string name = "05-03-2026_09:04:02_screenshot.png";
  EXPECT_EQ(screenshotTimeStamp(moment) + "screenshot.png", name);

  test::LogCapture log;
  share->Screenshot();
  step();
  share->Screenshot();
  step(0.5);
  EXPECT_EQ(filesIn(data), std::set<std::string>{name});
  EXPECT_EQ(log.count("info|share file: " + (data / name).string()), 2);
  EXPECT_EQ(log.count("info|share subject: Subject goes here"), 2);
  EXPECT_EQ(log.count("info|share text: Hello world!"), 2);
  EXPECT_EQ(readPicture(data / name).w, 1280);
}

TEST_F(ScreenshotShareTest, ClearingDeletesOnlyThePicturesDirectlyInTheDataFolder) {
  for (const char* picture : {"screenshot.png", "05-03-2026_09:04:02_screenshot.png", "other.png", "sub/inner.png"})
    writePicture(data / picture, 2, 2, 0xffffffff);
  std::ofstream(data / "notes.txt") << "kept";
  fs::create_directories(data / "folder.png");
  share->Clear_SavedScreenShots();
  EXPECT_EQ(filesIn(data), (std::set<std::string>{"notes.txt", "sub", "sub/inner.png", "folder.png"}));
}

TEST_F(ScreenshotShareTest, TheSecondShareLinksAnotherAppAndCanShareAPictureThatIsThere) {
  ShareApp& other = engine.createObject("ShareApp").add<ShareApp>();
  step();
  writePicture(data / "screenshot.png", 4, 4, 0xff0000ff);
  other.ShareScreenshotOnly(data / "screenshot.png");
  ASSERT_TRUE(sheet->lastRequest());
  EXPECT_EQ(sheet->lastRequest()->text, kPromotion + "\n") << "no link before a promotional share sets it";

  other.ShareScreenshotWithText("icon.png");
  EXPECT_EQ(other.url, "https://play.google.com/store/apps/details?id=" + outside_links::settings().shareAppPackageId);
  EXPECT_EQ(sheet->lastRequest()->text, kPromotion + other.url + "\n");
  EXPECT_NE(other.url, kOwnStoreLink);
}

}  // namespace
