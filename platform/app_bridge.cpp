#include "platform/app_bridge.h"

namespace platform {

namespace {

class VectorPackageList : public PackageList {
 public:
  explicit VectorPackageList(std::vector<std::string> names) : names_(std::move(names)) {}
  int size() const override { return static_cast<int>(names_.size()); }
  std::optional<std::string> packageNameAt(int index) const override {
    if (index < 0 || index >= size()) return std::nullopt;
    return names_[static_cast<std::size_t>(index)];
  }

 private:
  std::vector<std::string> names_;
};

std::string& currentPackageIdentifier() {
  static std::string identifier(kDefaultPackageIdentifier);
  return identifier;
}

std::unique_ptr<AppBridge>& currentBridge() {
  static std::unique_ptr<AppBridge> bridge = std::make_unique<DesktopAppBridge>();
  return bridge;
}

}  // namespace

const std::string& packageIdentifier() { return currentPackageIdentifier(); }

void setPackageIdentifier(std::string identifier) { currentPackageIdentifier() = std::move(identifier); }

std::unique_ptr<PackageList> DesktopAppBridge::installedPackages() {
  return std::make_unique<VectorPackageList>(std::vector<std::string>{});
}

std::unique_ptr<PackageList> ListedAppBridge::installedPackages() {
  return std::make_unique<VectorPackageList>(packages_);
}

AppBridge& appBridge() { return *currentBridge(); }

void setAppBridge(std::unique_ptr<AppBridge> bridge) {
  if (bridge) currentBridge() = std::move(bridge);
}

}  // namespace platform
