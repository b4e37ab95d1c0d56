#include "platform/share_sheet.h"

#include "engine/assets.h"
#include "engine/log.h"

#include <SDL.h>
#include <SDL_image.h>

namespace platform {

namespace {

std::unique_ptr<ShareSheet>& currentSheet() {
  static std::unique_ptr<ShareSheet> sheet = std::make_unique<DesktopShareSheet>();
  return sheet;
}

// Decoding it all is the only sure test that the receiving app gets a picture.
bool isPngPicture(const std::filesystem::path& file) {
  SDL_Surface* picture = eng::Assets::loadSurface(file);
  if (!picture) return false;
  SDL_FreeSurface(picture);
  return true;
}

// The log keeps one line per entry.
std::string oneLine(std::string text) {
  for (std::size_t at = text.find('\n'); at != std::string::npos; at = text.find('\n', at + 2))
    text.replace(at, 1, "\\n");
  return text;
}

}  // namespace

bool ShareSheet::share(ShareRequest request) {
  lastRequest_ = std::move(request);
  lastShared_ = present(*lastRequest_);
  return lastShared_;
}

bool DesktopShareSheet::present(const ShareRequest& request) {
  std::error_code error;
  if (!std::filesystem::is_regular_file(request.file, error)) {
    eng::log::error("share: no picture at \"{}\"", request.file.string());
    return false;
  }
  if (!isPngPicture(request.file)) {
    eng::log::error("share: \"{}\" is not a PNG picture", request.file.string());
    return false;
  }
  clipboard_ = request.text;
  if (SDL_WasInit(SDL_INIT_VIDEO) && SDL_SetClipboardText(request.text.c_str()) != 0)
    eng::log::error("share: the text could not go to the clipboard: {}", SDL_GetError());
  eng::log::info("share file: {}", request.file.string());
  eng::log::info("share subject: {}", request.subject);
  eng::log::info("share text: {}", oneLine(request.text));
  return true;
}

ShareSheet& shareSheet() { return *currentSheet(); }

void setShareSheet(std::unique_ptr<ShareSheet> sheet) {
  if (sheet) currentSheet() = std::move(sheet);
}

}  // namespace platform
