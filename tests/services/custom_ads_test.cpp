// The cross-promotion panel in a tiny headless scene: which apps the tiles show, what a tap
// opens, and the rotating order kept in the profile across launches.
#include "services/custom_ads.h"

#include "engine/assets.h"
#include "engine/engine.h"
#include "engine/input.h"
#include "engine/scene.h"
#include "engine/settings_store.h"
#include "engine/ui.h"
#include "platform/url_opener.h"
#include "scenes/cross_promotion_panel.h"
#include "support/log_capture.h"
#include "support/test_folder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

const std::string kStorePage = "https://play.google.com/store/apps/details?id=";

void buildPanelScene(eng::Engine& engine) {
  eng::GameObject& canvas = engine.createObject("Canvas");
  canvas.add<eng::UiCanvas>();
  buildCrossPromotionPanel(canvas);
}

const eng::SceneRegistration kPanelScene{"PromotionPanelTest", 9201, buildPanelScene};

class CustomAdsTest : public ::testing::Test {
 protected:
  CustomAdsTest() {
    auto opener = std::make_unique<platform::LoggingUrlOpener>();
    urls = opener.get();
    platform::setUrlOpener(std::move(opener));
  }

  // A launch of the game on the profile file (in memory when empty), up to the panel's start.
  void launch(const fs::path& profile = {}) {
    engine.reset();
    engine = std::make_unique<eng::Engine>();
    if (!profile.empty()) engine->settings().open(profile);
    for (const auto& [key, value] : stored) engine->settings().setInt(key, value);
    engine->loadSceneNow("PromotionPanelTest");
    engine->frame(1.0 / 60.0);
  }

  CustomAds& ads() const { return *engine->findComponent<CustomAds>(); }
  eng::GameObject& tile(std::size_t k) const { return *ads().Ad_Holder[k]; }
  std::vector<std::string> tileNames() const {
    std::vector<std::string> names;
    for (eng::GameObject* t : ads().Ad_Holder) names.push_back(t->name());
    return names;
  }
  std::vector<int> storedOrder() const {
    std::vector<int> order;
    for (int i = 0; i < 36; ++i) order.push_back(engine->settings().getInt("AdsIndex" + std::to_string(i), -100));
    return order;
  }
  void tap(eng::GameObject& object) {
    const eng::Vec2 at = eng::canvasRect(object).centre();
    engine->input().pointerDown(0, at);
    engine->input().pointerUp(0, at);
    engine->frame(1.0 / 60.0);
  }

  static std::vector<int> upTo(int n) {
    std::vector<int> out;
    for (int i = 0; i < n; ++i) out.push_back(i);
    return out;
  }

  std::vector<std::pair<std::string, int>> stored;
  std::unique_ptr<eng::Engine> engine;
  const platform::LoggingUrlOpener* urls = nullptr;
};

TEST_F(CustomAdsTest, TheFirstStartShowsTheFirstSixAppsAndATapSendsTheAppToTheBack) {
  test::LogCapture log;
  launch();
  EXPECT_EQ(log.count("debug|36 Apps"), 1);
  EXPECT_EQ(tileNames(), (std::vector<std::string>{"0", "1", "2", "3", "4", "5"}));
  EXPECT_EQ(tile(2).get<eng::UiImage>()->texture(), "Ads/2Ad");
  EXPECT_EQ(engine->settings().getInt("LatestAds1"), 1);
  EXPECT_EQ(storedOrder(), upTo(36));
  EXPECT_EQ(CustomAds::currentAdIndex, 6);
  EXPECT_TRUE(urls->opened().empty()) << "filling the tiles opens nothing";

  // The tile of app 1: its page opens, it goes last, and the tile shows app 6.
  tap(tile(1));
  EXPECT_EQ(urls->opened(), std::vector<std::string>{kStorePage + "com.knotrumble.starcatcher"});
  std::vector<int> order = upTo(36);
  order.erase(order.begin() + 1);
  order.push_back(1);
  EXPECT_EQ(storedOrder(), order);
  EXPECT_EQ(tileNames(), (std::vector<std::string>{"0", "6", "2", "3", "4", "5"}));
  EXPECT_EQ(tile(1).get<eng::UiImage>()->texture(), "Ads/6Ad");
  EXPECT_EQ(CustomAds::currentAdIndex, 6);

  // Hidden and shown again, the panel goes on where it was.
  ads().gameObject().setActive(false);
  engine->frame(1.0 / 60.0);
  ads().gameObject().setActive(true);
  engine->frame(1.0 / 60.0);
  EXPECT_EQ(tileNames(), (std::vector<std::string>{"0", "6", "2", "3", "4", "5"}));
  EXPECT_EQ(CustomAds::currentAdIndex, 6);
}

TEST_F(CustomAdsTest, TheTilesAnswerToTheKeyboard) {
  launch();
  const auto press = [this](SDL_Keycode key) {
    engine->input().keyDown(key);
    engine->input().keyUp(key);
    engine->frame(1.0 / 60.0);
  };
  ASSERT_TRUE(engine->input().focusedButton());
  EXPECT_EQ(&engine->input().focusedButton()->gameObject(), &tile(0));
  press(SDLK_DOWN);
  press(SDLK_RETURN);
  EXPECT_EQ(urls->opened(), std::vector<std::string>{kStorePage + "com.knotrumble.starcatcher"});
  EXPECT_EQ(tile(1).name(), "6");
  EXPECT_EQ(&engine->input().focusedButton()->gameObject(), &tile(1)) << "the focus stays on the tile";
}

TEST_F(CustomAdsTest, TheNextLaunchShowsTheAppsNeverTappedFirstAndTheTappedOnesLast) {
  const fs::path folder = test::freshTestFolder("knot_custom_ads");
  const fs::path profile = folder / "profile.sqlite3";
  launch(profile);
  tap(tile(3));  // app 3
  tap(tile(1));  // app 1
  EXPECT_EQ(tileNames(), (std::vector<std::string>{"0", "7", "2", "6", "4", "5"}));

  launch(profile);
  EXPECT_EQ(tileNames(), (std::vector<std::string>{"0", "2", "4", "5", "6", "7"}));
  const std::vector<int> order = storedOrder();
  EXPECT_EQ(std::vector<int>(order.end() - 2, order.end()), (std::vector<int>{3, 1}));
  engine.reset();
  fs::remove_all(folder);
}

TEST_F(CustomAdsTest, ABrokenStoredOrderStartsAfreshAndAGoodOneIsKept) {
  struct Case {
    const char* what;
    std::vector<std::pair<std::string, int>> keys;
    std::vector<std::string> tiles;
  };
  const std::vector<Case> cases{
      {"an app twice", {{"AdsIndex0", 1}}, {"0", "1", "2", "3", "4", "5"}},
      {"an app out of range", {{"AdsIndex4", 36}}, {"0", "1", "2", "3", "4", "5"}},
      {"a negative app", {{"AdsIndex2", -1}}, {"0", "1", "2", "3", "4", "5"}},
      {"a good order", {{"AdsIndex0", 5}, {"AdsIndex5", 0}}, {"5", "1", "2", "3", "4", "0"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    test::LogCapture log;
    stored = c.keys;
    stored.emplace_back("LatestAds1", 1);
    launch();
    EXPECT_EQ(tileNames(), c.tiles);
    const bool broken = c.tiles.front() == "0";
    EXPECT_EQ(log.count("error|the stored order of the promoted apps is broken; it starts afresh"), broken ? 1 : 0);
    if (broken) {
      EXPECT_EQ(storedOrder(), upTo(36));
    }
  }
}

TEST_F(CustomAdsTest, ATileNameThatIsNoAppShownHereOpensNothing) {
  launch();
  for (const char* name : {"Ad_Holder3", "", "3x", "99999999999", "35", "-1"}) {
    SCOPED_TRACE(name);
    tile(0).setName(name);
    const int next = ads().AdsSequence[static_cast<std::size_t>(CustomAds::currentAdIndex)];
    tap(tile(0));
    EXPECT_TRUE(urls->opened().empty());
    EXPECT_EQ(tile(0).name(), std::to_string(next)) << "the tile is filled all the same";
  }
}

// A small list in an asset folder of its own, without pictures.
class SmallAppList : public CustomAdsTest {
 protected:
  void SetUp() override {
    root = test::freshTestFolder("knot_app_list");
    fs::create_directories(root / "Ads");
    eng::Assets::setRoot(root);
  }
  void TearDown() override {
    engine.reset();
    fs::remove_all(root);
  }
  void writeList(const std::string& text) { std::ofstream(root / CustomAds::kAppList) << text; }

  fs::path root;
};

TEST_F(SmallAppList, AShortOrderWrapsSoTilesRepeatAndMissingPicturesLeaveTilesBlank) {
  writeList(R"({"storePage": "https://store.example.org/details", "apps": ["a.one", "a.two", "a.three", "a.four"]})");
  launch();
  EXPECT_EQ(tileNames(), (std::vector<std::string>{"0", "1", "2", "3", "0", "1"}));
  EXPECT_EQ(tile(0).get<eng::UiImage>()->texture(), "");
  EXPECT_EQ(CustomAds::currentAdIndex, 2);
  // App 3 lies at or after the next position: the index stays before the next app is taken.
  tap(tile(3));
  EXPECT_EQ(urls->opened(), std::vector<std::string>{"https://store.example.org/details?id=a.four"});
  EXPECT_EQ(ads().AdsSequence, (std::vector<int>{0, 1, 2, 3}));
  EXPECT_EQ(tile(3).name(), "2");
}

// Nested far past any list, in the apps or beside them.
std::string deepList(std::size_t depth, bool inApps) {
  const std::string nested = std::string(depth, '[') + std::string(depth, ']');
  return inApps ? R"({"storePage": "https://store.example.org/details", "apps": )" + nested + "}"
                : R"({"storePage": "https://store.example.org/details", "apps": ["a.one"], "more": )" + nested + "}";
}

std::string longList(std::size_t apps) {
  std::string list = R"({"storePage": "https://store.example.org/details", "apps": [)";
  for (std::size_t i = 0; i < apps; ++i) list += (i ? ",\"a." : "\"a.") + std::to_string(i) + "\"";
  return list + "]}";
}

TEST_F(SmallAppList, WithoutAnAppListTheTilesStayBlank) {
  const struct {
    std::string text;
    const char* why;
  } lists[] = {
      {"", "it is not JSON"},
      {"not json", "it is not JSON"},
      {R"({"apps": "a.one"})", "it is not {\"storePage\": address, \"apps\": [...]}"},
      {R"(["a.one"])", "it is not {\"storePage\": address, \"apps\": [...]}"},
      {R"({"storePage": "https://store.example.org/details", "apps": ["a.one", 2]})",
       "an app in it is not a package identifier"},
      {deepList(100'000, true), "it is nested deeper than 4 levels"},
      {deepList(100'000, false), "it is nested deeper than 4 levels"},
      {longList(1001), "it lists more than 1000 apps"},
  };
  for (const auto& list : lists) {
    SCOPED_TRACE(list.text.substr(0, 80));
    test::LogCapture log;
    writeList(list.text);
    launch();
    EXPECT_EQ(
        log.count("error|no promoted apps: \"Ads/promoted_apps.json\" is not an app list: " + std::string(list.why)),
        1);
    EXPECT_EQ(log.count("debug|0 Apps"), 1);
    EXPECT_EQ(tileNames(), (std::vector<std::string>{"-1", "-2", "-3", "-4", "-5", "-6"}));
    tap(tile(0));
    EXPECT_TRUE(urls->opened().empty());
    EXPECT_EQ(tile(0).get<eng::UiImage>()->texture(), "");
  }
}

TEST_F(CustomAdsTest, EveryLoadBuildsOneFreshPanel) {
  launch();
  tap(tile(0));
  engine->loadScene("PromotionPanelTest");
  engine->frame(1.0 / 60.0);
  engine->frame(1.0 / 60.0);
  std::size_t panels = 0;
  for (eng::GameObject* root : engine->roots()) panels += root->getInChildren<CustomAds>().size();
  EXPECT_EQ(panels, 1u);
  EXPECT_TRUE(CustomAds::ads_intialised);
  EXPECT_EQ(tileNames(), (std::vector<std::string>{"1", "2", "3", "4", "5", "6"}));
}

}  // namespace
