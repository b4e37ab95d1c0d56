#include "platform/url_opener.h"

#include "engine/log.h"

#include <SDL_error.h>
#include <SDL_misc.h>

#include <algorithm>
#include <cctype>

namespace platform {

namespace {

std::unique_ptr<UrlOpener>& currentOpener() {
  static std::unique_ptr<UrlOpener> opener = std::make_unique<LoggingUrlOpener>();
  return opener;
}

bool isSchemeCharacter(unsigned char c) { return std::isalnum(c) || c == '+' || c == '-' || c == '.'; }

// Both openers log the same line, so a headless run reads like a window run.
bool announce(const std::string& url) {
  if (!isOpenableAddress(url)) {
    eng::log::error("not an address to open: \"{}\"", url);
    return false;
  }
  eng::log::info("open url: {}", url);
  return true;
}

}  // namespace

bool isOpenableAddress(std::string_view url) {
  const std::size_t colon = url.find(':');
  if (colon == std::string_view::npos || colon == 0 || !std::isalpha(static_cast<unsigned char>(url[0]))) return false;
  const std::string_view scheme = url.substr(0, colon);
  const auto schemeCharacter = [](char c) { return isSchemeCharacter(static_cast<unsigned char>(c)); };
  if (!std::all_of(scheme.begin(), scheme.end(), schemeCharacter)) return false;
  return std::none_of(url.begin(), url.end(), [](char c) {
    const auto u = static_cast<unsigned char>(c);
    return u <= 0x20 || u == 0x7f;
  });
}

void SystemUrlOpener::open(const std::string& url) {
  if (announce(url) && SDL_OpenURL(url.c_str()) != 0) eng::log::error("could not open url {}: {}", url, SDL_GetError());
}

void LoggingUrlOpener::open(const std::string& url) {
  if (announce(url)) opened_.push_back(url);
}

UrlOpener& urlOpener() { return *currentOpener(); }

void setUrlOpener(std::unique_ptr<UrlOpener> opener) {
  if (opener) currentOpener() = std::move(opener);
}

}  // namespace platform
