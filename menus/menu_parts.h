#pragma once
// Small steps every menu screen takes: showing what a field may leave unset, telling the user
// through a toast, charging an unlock.
#include "common/shown.h"
#include "engine/object.h"

#include <string>
#include <vector>

namespace eng {
class UiImage;
}

namespace menus {

// The timed show on the registered toast; without one, only a log line.
void toastCurrent(const std::string& text, int seconds);
// The timed show on the toast found in the scene; without one, only a log line.
void toastInScene(const std::string& text, int seconds);
// Browsing a selection screen: 0 to last, round and round.
int nextWrapped(int number, int last);
int previousWrapped(int number, int last);
// A remembered pick as a screen may show it: 0 when out of its range.
inline int withinRange(int number, int last) { return number >= 0 && number <= last ? number : 0; }
// The picture of that number on the image, when there is one.
void showPicture(eng::UiImage* image, const std::vector<std::string>& pictures, int number);
// Takes the price of a granted unlock off the balance and logs the new balance.
void charge(int paid);

// What a refused buy tells the player, as the shop opens where there is one.
inline constexpr const char* kShortOfCoins = "Not enough coins";

// Whether a selection screen's lock overlay shows. It stays up a moment after the item shown
// is bought: the second tap of a double tap on UNLOCK must land on UNLOCK again (which sells
// nothing twice), not on the confirm button that the overlay uncovers.
class LockOverlay {
 public:
  static constexpr double kHoldAfterBuy = 0.5;  // real seconds, longer than a double tap

  // The buy button was pressed for this item.
  void buyAsked(int item, double realTime) {
    askedItem_ = item;
    askedAt_ = realTime;
  }
  bool shows(int item, bool owned, double realTime) const {
    return !owned || (item == askedItem_ && realTime < askedAt_ + kHoldAfterBuy);
  }

 private:
  int askedItem_ = -1;
  double askedAt_ = 0.0;
};

}  // namespace menus
