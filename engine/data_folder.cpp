#include "engine/data_folder.h"

#include "engine/log.h"

#include <cstdlib>

namespace eng {

namespace fs = std::filesystem;

namespace {

fs::path& chosenFolder() {
  static fs::path folder;
  return folder;
}

}  // namespace

fs::path defaultDataFolder() {
  if (const char* data = std::getenv("XDG_DATA_HOME"); data && fs::path(data).is_absolute())
    return fs::path(data) / "knot-rumble";
  if (const char* home = std::getenv("HOME"); home && *home) return fs::path(home) / ".local" / "share" / "knot-rumble";
  return {};
}

fs::path dataFolder() { return chosenFolder().empty() ? defaultDataFolder() : chosenFolder(); }

void setDataFolder(const fs::path& folder) {
  std::error_code error;
  const fs::path absolute = folder.empty() ? folder : fs::absolute(folder, error);
  chosenFolder() = error ? folder : absolute;
}

bool prepareDataFolder() {
  const fs::path folder = dataFolder();
  if (folder.empty()) {
    log::error(
        "no data folder: neither XDG_DATA_HOME nor HOME is set, so the profile and shared pictures "
        "cannot be kept; give one with --data-dir DIR");
    return false;
  }
  std::error_code error;
  fs::create_directories(folder, error);
  if (error) {
    log::error("cannot create the data folder \"{}\": {}", folder.string(), error.message());
    return false;
  }
  return true;
}

}  // namespace eng
