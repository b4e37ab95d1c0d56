#pragma once
// Showing and hiding what a field may leave unset: an object or a component's object that is not
// there is simply neither shown nor hidden.
#include "engine/object.h"

inline void setShown(eng::GameObject* object, bool shown) {
  if (object) object->setActive(shown);
}

inline void setShown(eng::Component* component, bool shown) {
  if (component) component->gameObject().setActive(shown);
}

// Shown with every parent, so on screen.
inline bool isShown(const eng::GameObject* object) { return object && object->activeInHierarchy(); }
