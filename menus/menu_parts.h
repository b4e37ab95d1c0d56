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

using ::setShown;  // common/shown.h; the menus call it menus::setShown
// The timed show on the registered toast; without one, only a log line.
void toastCurrent(const std::string& text, int seconds);
// The timed show on the toast found in the scene; without one, only a log line.
void toastInScene(const std::string& text, int seconds);
// Browsing a selection screen: 0 to last, round and round.
int nextWrapped(int number, int last);
int previousWrapped(int number, int last);
// The picture of that number on the image, when there is one.
void showPicture(eng::UiImage* image, const std::vector<std::string>& pictures, int number);
// Takes the price of a granted unlock off the balance and logs the new balance.
void charge(int paid);

}  // namespace menus
