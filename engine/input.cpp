#include "engine/input.h"

#include "engine/engine.h"
#include "engine/ui.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace eng {

void Input::pointerDown(int id, Vec2 canvas) { queue_.push_back({EventKind::PointerDown, id, canvas}); }

void Input::pointerMove(int id, Vec2 canvas) { queue_.push_back({EventKind::PointerMove, id, canvas}); }

void Input::pointerUp(int id, Vec2 canvas) { queue_.push_back({EventKind::PointerUp, id, canvas}); }

void Input::keyDown(SDL_Keycode key) { queue_.push_back({EventKind::KeyDown, 0, {}, key}); }

void Input::keyUp(SDL_Keycode key) { queue_.push_back({EventKind::KeyUp, 0, {}, key}); }

void Input::windowFocusLost() { queue_.push_back({EventKind::FocusLost, 0, {}, SDLK_UNKNOWN}); }

void Input::dispatch() {
  pressed_.clear();
  released_.clear();
  focusLost_ = false;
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
      if (event.pointer == kMousePointer) hover(event.position);
      break;
    case EventKind::PointerUp: release(event); break;
    case EventKind::KeyDown: keyPressedDown(event.key); break;
    case EventKind::KeyUp:
      if (!down_.erase(event.key)) break;
      if (held_.erase(event.key)) released_.insert(event.key);
      releaseKeyHolds(event.key);
      break;
    case EventKind::FocusLost: focusLost_ = true; break;
  }
}

void Input::keyPressedDown(SDL_Keycode key) {
  if (!down_.insert(key).second) return;  // already down
  if (keyGrab_) {
    if (!useFocusKey(key)) {
      const auto grab = keyGrab_;  // the handler may end the grab
      grab(key);
    }
    return;
  }
  held_.insert(key);
  pressed_.insert(key);
  if (!pressBoundButtons(key)) useFocusKey(key);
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

bool Input::pressBoundButtons(SDL_Keycode key) {
  std::vector<UiButton*> targets;
  for (KeyBinding* binding : engine_.all<KeyBinding>())
    if (binding->isActiveAndEnabled() && binding->binds(key))
      if (UiButton* button = binding->gameObject().get<UiButton>(); button && isInFront(engine_, *button))
        targets.push_back(button);
  for (UiButton* button : targets) {
    // Checked now: an earlier button's listeners may have hidden this one.
    const bool alreadyHeld = std::any_of(holds_.begin(), holds_.end(),
                                         [&](const Hold& h) { return h.byKey && h.id == key && h.button == button; });
    if (!alreadyHeld && isInFront(engine_, *button)) hold(true, key, *button);
  }
  return !targets.empty();
}

void Input::releaseKeyHolds(SDL_Keycode key) {
  std::vector<UiButton*> released;
  std::erase_if(holds_, [&](const Hold& h) {
    if (!h.byKey || h.id != key) return false;
    released.push_back(h.button);
    return true;
  });
  for (UiButton* button : released) {
    // No click for a button a panel or an overlay has covered meanwhile.
    const bool click = isInFront(engine_, *button);
    --button->holders_;
    UiButton::fire(button->onRelease);
    if (click) UiButton::fire(button->onClick);
  }
}

bool Input::useFocusKey(SDL_Keycode key) {
  switch (key) {
    case SDLK_LEFT: moveFocus({-1.0f, 0.0f}); return true;
    case SDLK_RIGHT: moveFocus({1.0f, 0.0f}); return true;
    case SDLK_UP: moveFocus({0.0f, -1.0f}); return true;
    case SDLK_DOWN: moveFocus({0.0f, 1.0f}); return true;
    case SDLK_TAB: stepFocus(down_.contains(SDLK_LSHIFT) || down_.contains(SDLK_RSHIFT) ? -1 : 1); return true;
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
    case SDLK_SPACE:
      if (UiButton* button = focusedButton()) {
        hold(true, key, *button);
        return true;
      }
      return false;
    default: return false;
  }
}

UiButton* Input::focusedButton() {
  const std::vector<UiButton*> buttons = focusableButtons(engine_);
  auto canHold = [&](const UiButton* b) { return b && std::find(buttons.begin(), buttons.end(), b) != buttons.end(); };
  // Covered by a panel, not gone: the focus comes back to it when the panel goes.
  if (focused_ && !canHold(focused_) && focused_->isActiveAndEnabled() &&
      std::find(covered_.begin(), covered_.end(), focused_) == covered_.end())
    covered_.push_back(focused_);
  if (canHold(wanted_)) {
    focused_ = std::exchange(wanted_, nullptr);
  } else if (!canHold(focused_)) {
    auto back = std::find_if(covered_.rbegin(), covered_.rend(), canHold);
    auto first = std::find_if(buttons.begin(), buttons.end(), [](const UiButton* b) { return b->focusFirst; });
    if (back != covered_.rend()) focused_ = *back;
    else focused_ = first != buttons.end() ? *first : buttons.empty() ? nullptr : buttons.front();
  }
  std::erase_if(covered_, canHold);
  return focused_;
}

void Input::setFocus(UiButton& button) { wanted_ = &button; }

// To the nearest button that way, a button straight ahead counting as nearer than one aside.
void Input::moveFocus(Vec2 direction) {
  const UiButton* from = focusedButton();
  if (!from) return;
  const Vec2 start = canvasRect(from->gameObject()).centre();
  float best = std::numeric_limits<float>::infinity();
  for (UiButton* button : focusableButtons(engine_)) {
    const Vec2 v = canvasRect(button->gameObject()).centre() - start;
    const float ahead = v.x * direction.x + v.y * direction.y;
    const float aside = std::fabs(v.x * direction.y - v.y * direction.x);
    if (ahead < 1.0f || ahead + 2.0f * aside >= best) continue;
    best = ahead + 2.0f * aside;
    focused_ = button;
  }
}

void Input::stepFocus(int step) {
  const UiButton* from = focusedButton();
  const std::vector<UiButton*> buttons = focusableButtons(engine_);
  const auto at = std::find(buttons.begin(), buttons.end(), from);
  if (at == buttons.end()) return;
  const auto count = static_cast<std::ptrdiff_t>(buttons.size());
  focused_ = buttons[static_cast<std::size_t>(((at - buttons.begin()) + step + count) % count)];
}

void Input::hover(Vec2 canvas) {
  if (UiButton* button = buttonAt(engine_, canvas); button && canHoldFocus(engine_, *button)) focused_ = button;
}

void Input::buttonHidden(UiButton& button) {
  if (wanted_ == &button) wanted_ = nullptr;
  std::erase(covered_, &button);
  std::erase_if(holds_, [&](const Hold& h) {
    if (h.button != &button) return false;
    hiddenReleases_.push_back(&button);
    return true;
  });
  button.holders_ = 0;
}

void Input::buttonDestroyed(UiButton& button) {
  if (wanted_ == &button) wanted_ = nullptr;
  if (focused_ == &button) focused_ = nullptr;
  std::erase(covered_, &button);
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
