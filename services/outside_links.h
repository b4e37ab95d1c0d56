#pragma once
// Sending the player out of the game: the store page (to rate this game, or another app's page)
// and the game's social page, in the social network's own app when it is installed, else on the web.
#include <string>
#include <string_view>

namespace outside_links {

// Addresses that belong to the publisher.
struct Settings {
  // The store's app details page; the package identifier goes in the query key "id".
  std::string storePageAddress = "https://play.google.com/store/apps/details";
  // The social network app's own link to the game's page: its page scheme, then the page's number.
  std::string socialAppLink = "fb://page/100000000000001";
  std::string socialWebLink = "https://www.facebook.com/knotrumble";
  // The package the Home screen's rate panel sends the player to.
  std::string ratePanelPackageId = "com.knotrumble.game";
  // The app whose store link the second share button sends along.
  std::string shareAppPackageId = "com.knotrumble.party";
};

// The settings of this process.
Settings& settings();

// The social network app whose presence picks the app link.
inline constexpr std::string_view kSocialAppPackage = "com.facebook.katana";

// The store page of a package; the identifier is percent-encoded.
std::string storePageLink(std::string_view packageId);
// The same on another store page address.
std::string storePageLink(std::string_view packageId, std::string_view storePageAddress);
void openStorePageFor(const std::string& packageId);
// The store page of the running app, confirmed on screen; records "rate" = 1 in the settings
// store whether or not the page opens.
void rateStorePage();
// The click sound, then the social page (confirmed on screen): in its app when installed, else
// on the web. Opens nothing when the app bridge fails.
void likeUs();
inline constexpr const char* kOpeningStorePage = "Opening the store page";

// Tells the player on the screen's toast what is being opened: the page opens outside the game,
// which the player may not see at once.
void confirmOnScreen(const std::string& text);
// The store page of one promoted app, confirmed on screen with the app's name.
void openPromotedApp(const std::string& packageId, const std::string& name, std::string_view storePageAddress);
// A promoted app's name for people: the last part of its package identifier, in capitals.
std::string promotedAppName(std::string_view packageId);
// True when an installed package is named exactly so; false off Android and when the bridge fails.
bool checkPackageAppIsPresent(const std::string& package);

}  // namespace outside_links
