#pragma once
// The phone's application bridge, as far as the game uses it: the package manager's list of
// installed packages, and the running app's own package identifier.
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

inline constexpr std::string_view kDefaultPackageIdentifier = "com.knotrumble.game";

// The running app's package identifier: a setting, kDefaultPackageIdentifier until set.
const std::string& packageIdentifier();
void setPackageIdentifier(std::string identifier);

// The installed packages in the package manager's order, read one at a time as the bridge does.
class PackageList {
 public:
  virtual ~PackageList() = default;
  virtual int size() const = 0;
  // Nothing when the bridge refuses the call.
  virtual std::optional<std::string> packageNameAt(int index) const = 0;
};

// Current activity, its package manager, the installed packages.
class AppBridge {
 public:
  virtual ~AppBridge() = default;
  // Null when the bridge cannot get that far (no activity, a refused call).
  virtual std::unique_ptr<PackageList> installedPackages() = 0;
};

// Off Android nothing is installed.
class DesktopAppBridge : public AppBridge {
 public:
  std::unique_ptr<PackageList> installedPackages() override;
};

// A fixed list of installed packages: tests, and trying the installed-app paths on the desktop.
class ListedAppBridge : public AppBridge {
 public:
  explicit ListedAppBridge(std::vector<std::string> packages) : packages_(std::move(packages)) {}
  std::unique_ptr<PackageList> installedPackages() override;

 private:
  std::vector<std::string> packages_;
};

// The bridge of this process: a DesktopAppBridge until one is set.
AppBridge& appBridge();
void setAppBridge(std::unique_ptr<AppBridge> bridge);

}  // namespace platform
