#include "menus/menu_parts.h"

#include "common/toast.h"
#include "engine/engine.h"
#include "engine/log.h"
#include "engine/ui.h"
#include "profile/achievements.h"

namespace menus {

void toastCurrent(const std::string& text, int seconds) {
  if (Toast::current)
    Toast::current->Show(text, seconds);
  else
    eng::log::error("no toast to show \"{}\"", text);
}

void toastInScene(const std::string& text, int seconds) {
  if (Toast* toast = Toast::findInScene(eng::Engine::current()))
    toast->Show(text, seconds);
  else
    eng::log::error("no toast to show \"{}\"", text);
}

int nextWrapped(int number, int last) { return number == last ? 0 : number + 1; }

int previousWrapped(int number, int last) { return number == 0 ? last : number - 1; }

void showPicture(eng::UiImage* image, const std::vector<std::string>& pictures, int number) {
  if (image && number >= 0 && static_cast<std::size_t>(number) < pictures.size())
    image->setTexture(pictures[static_cast<std::size_t>(number)]);
}

void charge(int paid) {
  Achievements::setCoins(Achievements::coins() - paid);
  // A trace line, word for word at debug level (see eng::log::debug).
  eng::log::debug("{}", Achievements::coins());
}

}  // namespace menus
