#include "services/outside_links.h"

#include "common/toast.h"
#include "engine/engine.h"
#include "engine/log.h"
#include "engine/settings_store.h"
#include "platform/app_bridge.h"
#include "platform/url_opener.h"
#include "services/sound_manager.h"

#include <cctype>
#include <optional>

namespace outside_links {

namespace {

constexpr int kConfirmSeconds = 2;

// Everything but the unreserved characters of an address, so an identifier stays one value.
std::string percentEncoded(std::string_view text) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string out;
  for (const char c : text) {
    const auto u = static_cast<unsigned char>(c);
    if (std::isalnum(u) || c == '-' || c == '.' || c == '_' || c == '~') {
      out += c;
    } else {
      out += '%';
      out += kHex[u >> 4];
      out += kHex[u & 0xF];
    }
  }
  return out;
}

// Walks the bridge's list up to the first exact match; nothing when the bridge fails on the way.
std::optional<bool> findInstalledPackage(std::string_view package) {
  const std::unique_ptr<platform::PackageList> installed = platform::appBridge().installedPackages();
  if (!installed) return std::nullopt;
  const int count = installed->size();
  for (int i = 0; i < count; ++i) {
    const std::optional<std::string> name = installed->packageNameAt(i);
    if (!name) return std::nullopt;
    if (*name == package) return true;
  }
  return false;
}

}  // namespace

Settings& settings() {
  static Settings values;
  return values;
}

std::string storePageLink(std::string_view packageId) { return storePageLink(packageId, settings().storePageAddress); }

std::string storePageLink(std::string_view packageId, std::string_view storePageAddress) {
  return std::string(storePageAddress) + "?id=" + percentEncoded(packageId);
}

void openStorePageFor(const std::string& packageId) { platform::urlOpener().open(storePageLink(packageId)); }

void confirmOnScreen(const std::string& text) {
  Toast* toast = Toast::findInScene(eng::Engine::current());
  if (!toast) toast = Toast::current;
  if (toast)
    toast->Show(text, kConfirmSeconds);
  else
    eng::log::error("no toast to show \"{}\"", text);
}

std::string promotedAppName(std::string_view packageId) {
  const std::size_t dot = packageId.rfind('.');
  std::string name(dot == std::string_view::npos ? packageId : packageId.substr(dot + 1));
  for (char& c : name) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return name;
}

void openPromotedApp(const std::string& packageId, const std::string& name, std::string_view storePageAddress) {
  platform::urlOpener().open(storePageLink(packageId, storePageAddress));
  confirmOnScreen("Opening " + name + " in the store");
}

void rateStorePage() {
  openStorePageFor(platform::packageIdentifier());
  confirmOnScreen(kOpeningStorePage);
  eng::SettingsStore& store = eng::Engine::current().settings();
  store.setInt("rate", 1);
  store.flush();
}

void likeUs() {
  if (SoundManager::current) SoundManager::current->Play(SoundManager::kClick, false);
  const std::optional<bool> appInstalled = findInstalledPackage(kSocialAppPackage);
  if (!appInstalled) return;
  platform::urlOpener().open(*appInstalled ? settings().socialAppLink : settings().socialWebLink);
  confirmOnScreen("Opening our page");
}

bool checkPackageAppIsPresent(const std::string& package) { return findInstalledPackage(package).value_or(false); }

}  // namespace outside_links
