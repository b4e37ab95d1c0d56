#include "menus/menu_parts.h"

#include "common/toast.h"
#include "engine/engine.h"
#include "engine/log.h"
#include "profile/achievements.h"

namespace menus {

void setShown(eng::GameObject* object, bool shown) {
  if (object) object->setActive(shown);
}

void setShown(eng::Component* component, bool shown) {
  if (component) component->gameObject().setActive(shown);
}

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

void charge(int paid) {
  Achievements::setCoins(Achievements::coins() - paid);
  eng::log::info("{}", Achievements::coins());
}

}  // namespace menus
