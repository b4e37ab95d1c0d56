#include "engine/input.h"

#include "engine/engine.h"
#include "engine/ui.h"

#include <algorithm>

namespace eng {

void Input::pointerDown(int id, Vec2 canvas) { queue_.push_back({EventKind::PointerDown, id, canvas}); }

void Input::pointerMove(int id, Vec2 canvas) { queue_.push_back({EventKind::PointerMove, id, canvas}); }

void Input::pointerUp(int id, Vec2 canvas) { queue_.push_back({EventKind::PointerUp, id, canvas}); }

void Input::keyDown(SDL_Keycode key) { queue_.push_back({EventKind::KeyDown, 0, {}, key}); }

void Input::keyUp(SDL_Keycode key) { queue_.push_back({EventKind::KeyUp, 0, {}, key}); }

void Input::dispatch() {
  pressed_.clear();
  released_.clear();
  deliverHiddenReleases();
  // Events raised by the listeners themselves wait for the next frame.
  std::vector<Event> events;
  events.swap(queue_);
  for (const Event& event : events) handle(event);
}

void Input::handle(const Event& event) {
  switch (event.kind) {
    case EventKind::PointerDown: press(event); break;
    case EventKind::PointerMove:
      if (auto it = pointers_.find(event.pointer); it != pointers_.end()) it->second = event.position;
      break;
    case EventKind::PointerUp: release(event); break;
    case EventKind::KeyDown:
      if (held_.insert(event.key).second) {
        pressed_.insert(event.key);
        pressBoundButtons(event.key);
      }
      break;
    case EventKind::KeyUp:
      if (held_.erase(event.key)) {
        released_.insert(event.key);
        releaseKeyHolds(event.key);
      }
      break;
  }
}

UiButton* Input::heldButton(int id) const {
  for (const Hold& h : holds_)
    if (!h.byKey && h.id == id) return h.button;
  return nullptr;
}

void Input::hold(bool byKey, std::int64_t id, UiButton& button) {
  // Recorded before the listeners run: one of them may hide the button at once.
  holds_.push_back({byKey, id, &button});
  ++button.holders_;
  UiButton::fire(button.onPress);
}

void Input::press(const Event& event) {
  if (!pointers_.emplace(event.pointer, event.position).second) return;  // already down
  if (UiButton* button = buttonAt(engine_, event.position)) hold(false, event.pointer, *button);
}

void Input::release(const Event& event) {
  if (!pointers_.erase(event.pointer)) return;
  auto it = std::find_if(holds_.begin(), holds_.end(), [&](const Hold& h) { return !h.byKey && h.id == event.pointer; });
  if (it == holds_.end()) return;
  UiButton& button = *it->button;
  holds_.erase(it);
  const bool click = button.acceptsPresses() && canvasRect(button.gameObject()).contains(event.position);
  --button.holders_;
  UiButton::fire(button.onRelease);
  if (click) UiButton::fire(button.onClick);
}

void Input::pressBoundButtons(SDL_Keycode key) {
  std::vector<UiButton*> targets;
  for (GameObject* root : engine_.roots())
    for (KeyBinding* binding : root->getInChildren<KeyBinding>())
      if (binding->isActiveAndEnabled() && binding->binds(key))
        if (UiButton* button = binding->gameObject().get<UiButton>()) targets.push_back(button);
  for (UiButton* button : targets) {
    // Checked now: an earlier button's listeners may have hidden this one.
    const bool alreadyHeld = std::any_of(holds_.begin(), holds_.end(),
                                         [&](const Hold& h) { return h.byKey && h.id == key && h.button == button; });
    if (!alreadyHeld && button->isActiveAndEnabled() && button->acceptsPresses()) hold(true, key, *button);
  }
}

void Input::releaseKeyHolds(SDL_Keycode key) {
  std::vector<UiButton*> released;
  std::erase_if(holds_, [&](const Hold& h) {
    if (!h.byKey || h.id != key) return false;
    released.push_back(h.button);
    return true;
  });
  for (UiButton* button : released) {
    const bool click = button->acceptsPresses();
    --button->holders_;
    UiButton::fire(button->onRelease);
    if (click) UiButton::fire(button->onClick);
  }
}

void Input::buttonHidden(UiButton& button) {
  std::erase_if(holds_, [&](const Hold& h) {
    if (h.button != &button) return false;
    hiddenReleases_.push_back(&button);
    return true;
  });
  button.holders_ = 0;
}

void Input::buttonDestroyed(UiButton& button) {
  std::erase_if(holds_, [&](const Hold& h) { return h.button == &button; });
  std::erase(hiddenReleases_, &button);
}

void Input::deliverHiddenReleases() {
  std::vector<UiButton*> buttons;
  buttons.swap(hiddenReleases_);
  for (UiButton* button : buttons) UiButton::fire(button->onRelease);
}

bool KeyBinding::binds(SDL_Keycode key) const { return std::find(keys_.begin(), keys_.end(), key) != keys_.end(); }

}  // namespace eng
