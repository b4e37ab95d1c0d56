#include "services/screenshot_share.h"

#include "common/toast.h"
#include "engine/assets.h"
#include "engine/data_folder.h"
#include "engine/engine.h"
#include "engine/file_write.h"
#include "engine/log.h"
#include "platform/app_bridge.h"
#include "platform/share_sheet.h"
#include "services/outside_links.h"

#include <SDL_image.h>

#include <cstdlib>
#include <ctime>
#include <optional>
#include <vector>

namespace fs = std::filesystem;

namespace {

constexpr const char* kPromotionSubject = "KNOT RUMBLE";
constexpr const char* kPromotionText =
    "Get ready to meet with an exciteful game which is like Tug Of War. This Game is Awesome Play it and Make "
    "Your Score Best.\n";
constexpr const char* kScreenshotSubject = "Subject goes here";
constexpr const char* kScreenshotText = "Hello world!";
constexpr float kSavedToastSeconds = 2.5f;

// Only a name, never a way out of the data folder.
bool isPlainFileName(const std::string& name) {
  return !name.empty() && name.find('/') == std::string::npos && name.find("..") == std::string::npos && name != "." &&
         name.find('\0') == std::string::npos;
}

// The picture's file in the data folder, or nothing (logged) when the name is refused or there
// is no folder.
std::optional<fs::path> pictureFile(const std::string& screenshotName, const std::string& prefix = "") {
  if (!isPlainFileName(screenshotName)) {
    eng::log::error("share: refused the picture name \"{}\"", screenshotName);
    return std::nullopt;
  }
  if (!eng::prepareDataFolder()) return std::nullopt;
  return eng::dataFolder() / (prefix + screenshotName);
}

// The player hears why: a share that cannot save its picture shares nothing.
void tellNotSaved(const fs::path& target, const std::string& cause) {
  eng::log::error("share: the picture \"{}\" could not be saved: {}", target.string(), cause);
  if (Toast::current) Toast::current->Show("The picture could not be saved:\n" + cause, kSavedToastSeconds);
}

// The capture comes after this frame is drawn; the file appears only if it was written whole.
void captureScreenInto(eng::Engine& engine, const fs::path& target) {
  engine.requestCapture(target, [target](const std::optional<std::string>& failure) {
    if (failure) tellNotSaved(target, *failure);
  });
}

// The picture's own pixels, decoded and encoded again as PNG.
bool writeAssetPicture(const std::string& picture, const fs::path& target) {
  const fs::path source = eng::Assets::resolve(picture);
  SDL_Surface* pixels = source.empty() ? nullptr : eng::Assets::loadSurface(source);
  if (!pixels) {
    eng::log::error("share: cannot read the picture \"{}\": {}", picture,
                    source.empty() ? "no such asset" : IMG_GetError());
    return false;
  }
  const std::optional<std::string> failure = eng::writePng(*pixels, target);
  SDL_FreeSurface(pixels);
  if (failure) tellNotSaved(target, *failure);
  return !failure;
}

// The home folder written as "~", so the message stays short enough to read.
std::string shownPath(const fs::path& file) {
  const char* home = std::getenv("HOME");
  const std::string path = file.string();
  if (!home || !*home) return path;
  std::string prefix = home;
  while (prefix.size() > 1 && prefix.back() == '/') prefix.pop_back();
  if (path.size() > prefix.size() && path.starts_with(prefix) && path[prefix.size()] == '/')
    return "~" + path.substr(prefix.size());
  return path;
}

}  // namespace

std::string screenshotTimeStamp(std::chrono::system_clock::time_point when) {
  const std::time_t seconds = std::chrono::system_clock::to_time_t(when);
  std::tm local{};
  localtime_r(&seconds, &local);
  char stamp[32];
  std::strftime(stamp, sizeof stamp, "%d-%m-%Y_%H:%M:%S_", &local);
  return stamp;
}

ScreenshotShare::ScreenshotShare() {
  expose("ShareScreenshotWithText", [this] { ShareScreenshotWithText(""); });
  expose("Screenshot", [this] { Screenshot(); });
  expose("Clear_SavedScreenShots", [this] { Clear_SavedScreenShots(); });
}

void ScreenshotShare::ShareScreenshotWithText(const std::string& picture) {
  url = outside_links::storePageLink(storePackage());
  const std::optional<fs::path> file = pictureFile(ScreenshotName);
  if (!file) return;
  // Sharing the older picture under this name would send the wrong one.
  std::error_code error;
  fs::remove(*file, error);
  if (error) {
    eng::log::error("share: cannot delete the old picture \"{}\": {}", file->string(), error.message());
    return;
  }
  if (picture.empty())
    captureScreenInto(engine(), *file);
  else if (!writeAssetPicture(picture, *file))
    return;
  sharePromotion(*file);
}

void ScreenshotShare::Screenshot() {
  const std::optional<fs::path> file = pictureFile(ScreenshotName, screenshotTimeStamp(clock()));
  if (!file) return;
  captureScreenInto(engine(), *file);
  startRoutine(delayedShare(*file, kScreenshotSubject, kScreenshotText));
}

void ScreenshotShare::Clear_SavedScreenShots() {
  const fs::path folder = eng::dataFolder();
  if (folder.empty()) return;
  std::vector<fs::path> pictures;
  std::error_code error;
  for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
    std::error_code typeError;
    if (it->path().extension() == ".png" && !it->is_directory(typeError)) pictures.push_back(it->path());
  }
  if (error && error != std::errc::no_such_file_or_directory)
    eng::log::error("share: cannot list the data folder \"{}\": {}", folder.string(), error.message());
  for (const fs::path& picture : pictures)
    if (fs::remove(picture, error); error)
      eng::log::error("share: cannot delete \"{}\": {}", picture.string(), error.message());
}

void ScreenshotShare::sharePromotion(const fs::path& file) {
  startRoutine(delayedShare(file, kPromotionSubject, kPromotionText + url + "\n"));
}

eng::Routine ScreenshotShare::delayedShare(fs::path file, std::string subject, std::string text) {
  const eng::Time& time = engine().time();
  const double giveUpAt = time.realTime() + kShareWaitLimit;
  std::error_code error;
  while (!fs::exists(file, error)) {
    if (time.realTime() >= giveUpAt) {
      eng::log::error("share: the picture \"{}\" did not appear within {} s; nothing shared", file.string(),
                      kShareWaitLimit);
      co_return;
    }
    co_await eng::waitRealtime(kCheckInterval);
  }
  openSheet(file, subject, text);
}

void ScreenshotShare::openSheet(const fs::path& file, const std::string& subject, const std::string& text) {
  if (!platform::shareSheet().share({file, subject, text})) return;
  if (Toast::current)
    Toast::current->Show("Picture saved to\n" + shownPath(file), kSavedToastSeconds);
  else
    eng::log::error("share: no toast to tell where the picture was saved");
}

std::string ShareUpdated::storePackage() const { return platform::packageIdentifier(); }

ShareApp::ShareApp() {
  expose("ShareScreenshotOnly", [this] { ShareScreenshotOnly(eng::dataFolder() / ScreenshotName); });
}

void ShareApp::ShareScreenshotOnly(const fs::path& screenShotPath) { sharePromotion(screenShotPath); }

std::string ShareApp::storePackage() const { return outside_links::settings().shareAppPackageId; }
