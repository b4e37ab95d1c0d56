// Outside links: the store page link, rating, and the like operation choosing the social
// network's app or its web page from what the app bridge lists.
#include "services/outside_links.h"

#include "engine/audio.h"
#include "engine/engine.h"
#include "engine/settings_store.h"
#include "platform/app_bridge.h"
#include "platform/url_opener.h"
#include "services/sound_manager.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using Urls = std::vector<std::string>;

// Counts the names read, and can refuse a call as a real bridge may.
class CountingBridge : public platform::AppBridge {
 public:
  CountingBridge(std::vector<std::string> packages, int refuseAt = -1)
      : packages_(std::move(packages)), refuseAt_(refuseAt) {}
  std::unique_ptr<platform::PackageList> installedPackages() override { return std::make_unique<List>(*this); }
  int reads = 0;

 private:
  struct List : platform::PackageList {
    explicit List(CountingBridge& bridge) : bridge(bridge) {}
    int size() const override { return int(bridge.packages_.size()); }
    std::optional<std::string> packageNameAt(int index) const override {
      ++bridge.reads;
      if (index == bridge.refuseAt_) return std::nullopt;
      return bridge.packages_[std::size_t(index)];
    }
    CountingBridge& bridge;
  };
  std::vector<std::string> packages_;
  int refuseAt_;
};

class NoActivityBridge : public platform::AppBridge {
 public:
  std::unique_ptr<platform::PackageList> installedPackages() override { return nullptr; }
};

class OutsideLinksTest : public ::testing::Test {
 protected:
  OutsideLinksTest() {
    // The process-wide settings as a fresh run has them, even when tests share a process.
    outside_links::settings() = {};
    platform::setPackageIdentifier(std::string(platform::kDefaultPackageIdentifier));
    auto opener = std::make_unique<platform::LoggingUrlOpener>();
    urls = opener.get();
    platform::setUrlOpener(std::move(opener));
  }
  template <class Bridge, class... Args>
  Bridge& useBridge(Args&&... args) {
    auto bridge = std::make_unique<Bridge>(std::forward<Args>(args)...);
    Bridge& ref = *bridge;
    platform::setAppBridge(std::move(bridge));
    return ref;
  }

  eng::Engine engine;
  const platform::LoggingUrlOpener* urls = nullptr;
};

TEST_F(OutsideLinksTest, StorePageLinkCarriesThePackageInItsIdQuery) {
  EXPECT_EQ(outside_links::storePageLink("com.example.game"),
            "https://play.google.com/store/apps/details?id=com.example.game");
  EXPECT_EQ(outside_links::storePageLink("a b&c=d/é"),
            "https://play.google.com/store/apps/details?id=a%20b%26c%3Dd%2F%C3%A9");
  outside_links::settings().storePageAddress = "https://store.example.org/store/apps/details";
  EXPECT_EQ(outside_links::storePageLink("x_y-z.1~"), "https://store.example.org/store/apps/details?id=x_y-z.1~");
}

TEST_F(OutsideLinksTest, RateOpensTheRunningAppsPageAndRecordsRate) {
  platform::setPackageIdentifier("com.example.rated");
  outside_links::rateStorePage();
  EXPECT_EQ(urls->opened(), (Urls{"https://play.google.com/store/apps/details?id=com.example.rated"}));
  EXPECT_EQ(engine.settings().getInt("rate"), 1);
}

TEST_F(OutsideLinksTest, RateRecordsRateEvenWhenNothingOpens) {
  outside_links::settings().storePageAddress = "not an address";
  outside_links::rateStorePage();
  EXPECT_TRUE(urls->opened().empty());
  EXPECT_EQ(engine.settings().getInt("rate"), 1);
}

TEST_F(OutsideLinksTest, StorePageForAnotherAppWritesNoKey) {
  outside_links::openStorePageFor("com.example.other");
  EXPECT_EQ(urls->opened(), (Urls{"https://play.google.com/store/apps/details?id=com.example.other"}));
  EXPECT_FALSE(engine.settings().hasKey("rate"));
}

TEST_F(OutsideLinksTest, LikeOpensTheAppLinkOnlyWhenTheAppItselfIsInstalled) {
  const std::string app = outside_links::settings().socialAppLink;
  const std::string web = outside_links::settings().socialWebLink;
  struct Case {
    std::vector<std::string> installed;
    std::string opened;
  };
  const std::vector<Case> cases{
      {{"com.example.one", "com.facebook.katana", "com.example.two"}, app},
      {{"com.facebook.katana"}, app},
      {{}, web},
      {{"com.facebook.katana.lite"}, web},
      {{"com.facebook"}, web},
      {{"xcom.facebook.katana"}, web},
  };
  for (const Case& c : cases) {
    useBridge<platform::ListedAppBridge>(c.installed);
    outside_links::likeUs();
    ASSERT_FALSE(urls->opened().empty());
    EXPECT_EQ(urls->opened().back(), c.opened) << ::testing::PrintToString(c.installed);
  }
  EXPECT_EQ(urls->opened().size(), cases.size());
  EXPECT_FALSE(engine.settings().hasKey("rate"));
}

TEST_F(OutsideLinksTest, LikePlaysTheClickWhenThereIsASoundService) {
  outside_links::likeUs();  // no sound service: only the page
  eng::GameObject& object = engine.createObject("SoundManager");
  SoundManager& sound = object.add<SoundManager>();
  for (int i = 0; i <= SoundManager::kMusic; ++i)
    sound.AudioFiles.push_back(eng::AudioClip::load("missing/clip" + std::to_string(i) + ".wav"));
  engine.frame(1.0 / 60.0);
  outside_links::likeUs();
  ASSERT_NE(sound.audioSource, nullptr);
  EXPECT_EQ(sound.audioSource->clip, sound.AudioFiles[SoundManager::kClick]);
  EXPECT_FALSE(sound.audioSource->loop);
  EXPECT_EQ(urls->opened().size(), 2u);
}

TEST_F(OutsideLinksTest, DesktopBridgeSendsLikeToTheWeb) {
  useBridge<platform::DesktopAppBridge>();
  EXPECT_FALSE(outside_links::checkPackageAppIsPresent("com.facebook.katana"));
  outside_links::likeUs();
  EXPECT_EQ(urls->opened(), (Urls{outside_links::settings().socialWebLink}));
}

TEST_F(OutsideLinksTest, CheckStopsAtTheFirstMatch) {
  auto& bridge = useBridge<CountingBridge>(std::vector<std::string>{"a", "target", "target", "b"});
  EXPECT_TRUE(outside_links::checkPackageAppIsPresent("target"));
  EXPECT_EQ(bridge.reads, 2);
  bridge.reads = 0;
  EXPECT_FALSE(outside_links::checkPackageAppIsPresent("missing"));
  EXPECT_EQ(bridge.reads, 4);
}

TEST_F(OutsideLinksTest, BridgeFailureEndsLikeWithNothingOpened) {
  useBridge<NoActivityBridge>();
  EXPECT_FALSE(outside_links::checkPackageAppIsPresent("com.facebook.katana"));
  outside_links::likeUs();
  // Refused in the middle of the list, before the app's own entry.
  useBridge<CountingBridge>(std::vector<std::string>{"a", "b", "com.facebook.katana"}, 1);
  EXPECT_FALSE(outside_links::checkPackageAppIsPresent("com.facebook.katana"));
  outside_links::likeUs();
  EXPECT_TRUE(urls->opened().empty());
}

}  // namespace
