#pragma once
// The panel of six tiles that promotes the publisher's other apps. A tap opens the tapped app's
// store page, sends that app to the back of a rotating order and fills the tile with the next app
// of the order. The order is kept in the profile ("LatestAds1", "AdsIndex<i>"), so apps already
// tapped come last on later launches.
//
// A tile's object name is the app it shows, in decimal digits. Hiding and showing the panel does
// not restart it.
#include "engine/object.h"

#include <array>
#include <map>
#include <optional>
#include <string>
#include <vector>

class CustomAds : public eng::Behaviour {
 public:
  ENG_BEHAVIOUR(CustomAds)

  // The app list in the assets: {"storePage": address, "apps": [package identifier, ...]}.
  static constexpr const char* kAppList = "Ads/promoted_apps.json";
  static constexpr std::size_t kTiles = 6;
  // A tile's child that carries the shown app's name.
  static constexpr const char* kTileName = "TileName";

  // Position in AdsSequence of the next app to show.
  static inline int currentAdIndex = 0;
  // Set by the first panel of the process.
  static inline bool ads_intialised = false;

  // The promoted apps' package identifiers: app i is entry i.
  std::vector<std::string> appUrls;
  // Their store pages' address; the identifier goes in the query key "id".
  std::string storePage;
  // The rotating order, a permutation of the app indices.
  std::vector<int> AdsSequence;
  // Every app a tile has shown, to itself.
  std::map<int, int> DisplayAdsIndex;
  // The six tiles, each with a button and a picture.
  std::array<eng::GameObject*, kTiles> Ad_Holder{};

  void awake() override;
  void start() override;

  // A tap on a tile that shows an app opens its page and moves it to the back; every call then
  // fills the tile with the next app of the order.
  void switchAds(eng::GameObject& Holder);
  void openAppUrl(int id);
  // The next app of the order (in turn, despite the name).
  int RandomAdsIndex();
  void swapAdsValues(int old_Ad_Id);
  void ResetSequenceOfAds();
  // Reads the stored order; one that is not a permutation of 0..N-1 starts afresh.
  void updateAdsSequence();
  void setSequenceOfAds();
  void AssignListnersToHolders();

 private:
  // The app a tile shows, read from its name; nothing for a name that is no app shown here.
  std::optional<int> shownApp(const eng::GameObject& tile) const;
  void showPicture(eng::GameObject& tile, int app);
  void loadAppList();
};
