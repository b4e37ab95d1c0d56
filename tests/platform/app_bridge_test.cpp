// The app bridge stand-ins and the running app's package identifier.
#include "platform/app_bridge.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

std::vector<std::string> listed(platform::AppBridge& bridge) {
  std::vector<std::string> names;
  auto packages = bridge.installedPackages();
  for (int i = 0; i < packages->size(); ++i) names.push_back(packages->packageNameAt(i).value());
  return names;
}

TEST(AppBridgeTest, DesktopHasNothingInstalledUntilAnotherBridgeIsSet) {
  EXPECT_TRUE(listed(platform::appBridge()).empty());
  platform::setAppBridge(std::make_unique<platform::ListedAppBridge>(std::vector<std::string>{"a.b", "c.d"}));
  EXPECT_EQ(listed(platform::appBridge()), (std::vector<std::string>{"a.b", "c.d"}));
}

TEST(AppBridgeTest, ListRefusesIndicesOutsideIt) {
  platform::ListedAppBridge bridge({"only.one"});
  auto packages = bridge.installedPackages();
  EXPECT_EQ(packages->packageNameAt(0), "only.one");
  EXPECT_EQ(packages->packageNameAt(1), std::nullopt);
  EXPECT_EQ(packages->packageNameAt(-1), std::nullopt);
}

TEST(AppBridgeTest, PackageIdentifierIsASetting) {
  EXPECT_EQ(platform::packageIdentifier(), "com.knotrumble.game");
  platform::setPackageIdentifier("org.example.other");
  EXPECT_EQ(platform::packageIdentifier(), "org.example.other");
}

}  // namespace
