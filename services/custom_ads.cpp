#include "services/custom_ads.h"

#include "engine/assets.h"
#include "engine/engine.h"
#include "engine/log.h"
#include "engine/settings_store.h"
#include "engine/state_registry.h"
#include "engine/ui.h"
#include "platform/url_opener.h"
#include "services/outside_links.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <charconv>
#include <fstream>
#include <variant>

namespace {

const eng::StateFields kState{{"CustomAds.currentAdIndex", &CustomAds::currentAdIndex},
                              {"CustomAds.ads_intialised", &CustomAds::ads_intialised}};

// Shown where a tile has no picture.
const eng::Color kNoPicture = eng::Color::rgb(0x3a4560);

std::string positionKey(std::size_t position) { return "AdsIndex" + std::to_string(position); }

bool isPermutation(std::vector<int> order) {
  std::sort(order.begin(), order.end());
  for (std::size_t i = 0; i < order.size(); ++i)
    if (order[i] != static_cast<int>(i)) return false;
  return true;
}

}  // namespace

void CustomAds::awake() {
  // The panel is not kept across scene loads: it would carry Home's whole canvas along, and
  // the next Home builds its own.
  ads_intialised = true;
  loadAppList();
  // A trace line, word for word at debug level (see eng::log::debug).
  eng::log::debug("{} Apps", appUrls.size());
}

namespace {

// The list is two levels deep; anything much deeper is no app list, and is dropped while it is
// read instead of being built (a deep value would be copied and freed recursively).
constexpr int kMaxListDepth = 4;
constexpr std::size_t kMaxApps = 1000;
constexpr std::uintmax_t kMaxListBytes = 1 << 20;

// The list's apps, or why it is none.
std::variant<nlohmann::json, std::string> readAppList(const std::filesystem::path& file) {
  std::error_code error;
  const std::uintmax_t bytes = std::filesystem::file_size(file, error);
  if (error) return "it cannot be read: " + error.message();
  if (bytes > kMaxListBytes) return "it is larger than " + std::to_string(kMaxListBytes) + " bytes";
  std::ifstream in(file, std::ios::binary);
  bool tooDeep = false;
  const auto limitDepth = [&](int depth, nlohmann::json::parse_event_t, nlohmann::json&) {
    if (depth > kMaxListDepth) tooDeep = true;
    return !tooDeep;
  };
  nlohmann::json list = nlohmann::json::parse(in, limitDepth, false);
  if (tooDeep) return "it is nested deeper than " + std::to_string(kMaxListDepth) + " levels";
  if (list.is_discarded()) return std::string("it is not JSON");
  const auto page = list.find("storePage");
  const auto apps = list.find("apps");
  if (!list.is_object() || page == list.end() || !page->is_string() || apps == list.end() || !apps->is_array())
    return std::string("it is not {\"storePage\": address, \"apps\": [...]}");
  if (apps->size() > kMaxApps) return "it lists more than " + std::to_string(kMaxApps) + " apps";
  for (const nlohmann::json& app : *apps)
    if (!app.is_string()) return std::string("an app in it is not a package identifier");
  return list;
}

}  // namespace

void CustomAds::loadAppList() {
  const std::filesystem::path file = eng::Assets::resolve(kAppList);
  if (file.empty()) {
    eng::log::error("no promoted apps: \"{}\" is missing", kAppList);
    return;
  }
  const auto read = readAppList(file);
  if (const std::string* why = std::get_if<std::string>(&read)) {
    eng::log::error("no promoted apps: \"{}\" is not an app list: {}", kAppList, *why);
    return;
  }
  const nlohmann::json& list = std::get<nlohmann::json>(read);
  storePage = list["storePage"].get<std::string>();
  for (const nlohmann::json& app : list["apps"]) appUrls.push_back(app.get<std::string>());
}

void CustomAds::start() {
  eng::SettingsStore& store = engine().settings();
  // "LatestAds1" marks a profile whose tile order was set up; stored profiles rely on the name.
  if (store.getInt("LatestAds1") == 0) {
    store.setInt("LatestAds1", 1);
    ResetSequenceOfAds();
  }
  currentAdIndex = 0;
  updateAdsSequence();
  AssignListnersToHolders();
  for (eng::GameObject* tile : Ad_Holder)
    if (tile) switchAds(*tile);
}

void CustomAds::ResetSequenceOfAds() {
  for (std::size_t i = 0; i < appUrls.size(); ++i) engine().settings().setInt(positionKey(i), static_cast<int>(i));
}

void CustomAds::updateAdsSequence() {
  const eng::SettingsStore& store = engine().settings();
  AdsSequence.clear();
  for (std::size_t i = 0; i < appUrls.size(); ++i)
    AdsSequence.push_back(store.getInt(positionKey(i), static_cast<int>(i)));
  if (isPermutation(AdsSequence)) return;
  eng::log::error("the stored order of the promoted apps is broken; it starts afresh");
  ResetSequenceOfAds();
  for (std::size_t i = 0; i < AdsSequence.size(); ++i) AdsSequence[i] = static_cast<int>(i);
}

void CustomAds::setSequenceOfAds() {
  for (std::size_t i = 0; i < AdsSequence.size(); ++i) engine().settings().setInt(positionKey(i), AdsSequence[i]);
}

void CustomAds::AssignListnersToHolders() {
  for (eng::GameObject* tile : Ad_Holder) {
    eng::UiButton* button = tile ? tile->get<eng::UiButton>() : nullptr;
    if (button) button->onClick.push_back([this, tile] { switchAds(*tile); });
  }
}

std::optional<int> CustomAds::shownApp(const eng::GameObject& tile) const {
  const std::string& name = tile.name();
  int app = 0;
  const auto [end, error] = std::from_chars(name.data(), name.data() + name.size(), app);
  if (error != std::errc{} || end != name.data() + name.size() || !DisplayAdsIndex.contains(app)) return std::nullopt;
  return app;
}

void CustomAds::switchAds(eng::GameObject& Holder) {
  if (AdsSequence.empty()) {
    showPicture(Holder, -1);
    return;
  }
  if (const std::optional<int> tapped = shownApp(Holder)) {
    openAppUrl(*tapped);
    // The apps after the tapped one move one place forward.
    const auto position = std::find(AdsSequence.begin(), AdsSequence.end(), *tapped) - AdsSequence.begin();
    if (position < currentAdIndex) --currentAdIndex;
    swapAdsValues(*tapped);
  }
  const int app = RandomAdsIndex();
  Holder.setName(std::to_string(app));
  DisplayAdsIndex[app] = app;
  showPicture(Holder, app);
}

void CustomAds::openAppUrl(int id) {
  if (id < 0 || id >= static_cast<int>(appUrls.size())) return;
  const std::string& package = appUrls[static_cast<std::size_t>(id)];
  outside_links::openPromotedApp(package, outside_links::promotedAppName(package), storePage);
}

int CustomAds::RandomAdsIndex() {
  const int app = AdsSequence[static_cast<std::size_t>(currentAdIndex)];
  if (++currentAdIndex >= static_cast<int>(AdsSequence.size())) currentAdIndex = 0;
  return app;
}

void CustomAds::swapAdsValues(int old_Ad_Id) {
  const auto found = std::find(AdsSequence.begin(), AdsSequence.end(), old_Ad_Id);
  if (found == AdsSequence.end()) return;
  std::rotate(found, found + 1, AdsSequence.end());
  setSequenceOfAds();
}

void CustomAds::showPicture(eng::GameObject& tile, int app) {
  eng::UiImage* image = tile.get<eng::UiImage>();
  if (!image) return;
  const std::string picture = "Ads/" + std::to_string(app) + "Ad";
  const bool found = app >= 0 && eng::Assets::exists(picture);
  image->setTexture(found ? picture : "");
  image->tint = found ? eng::Color{} : kNoPicture;
  if (eng::GameObject* caption = tile.findChild(kTileName))
    if (auto* text = caption->get<eng::UiText>())
      text->setText(app >= 0 && app < static_cast<int>(appUrls.size())
                        ? outside_links::promotedAppName(appUrls[static_cast<std::size_t>(app)])
                        : "");
}
