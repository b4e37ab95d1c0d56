#include "engine/input.h"

#include "engine/engine.h"
#include "engine/ui.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace eng {

namespace {

// The focus moves at once, then again after a pause, then steadily while the way is held.
constexpr double kFirstRepeat = 0.4;
constexpr double kRepeatEvery = 0.12;
// The stick points a way past about half travel and lets go below about a third (no chatter).
constexpr int kStickOn = 16000;
constexpr int kStickOff = 10000;
constexpr int kTriggerOn = 16384;

// Pad holds sit beside key holds, far above every key code.
std::int64_t padHolder(SDL_JoystickID pad, PadButton button) {
  return (std::int64_t(1) << 40) + std::int64_t(pad) * 64 + button;
}

int stickWay(int value, int was) {
  const int magnitude = value < 0 ? -value : value;
  const int way = value < 0 ? -1 : 1;
  if (was != 0 && was == way && magnitude > kStickOff) return was;
  return magnitude > kStickOn ? way : 0;
}

}  // namespace

void Input::pointerDown(int id, Vec2 canvas) { queue_.push_back({EventKind::PointerDown, id, canvas}); }

void Input::pointerMove(int id, Vec2 canvas) { queue_.push_back({EventKind::PointerMove, id, canvas}); }

void Input::pointerUp(int id, Vec2 canvas) { queue_.push_back({EventKind::PointerUp, id, canvas}); }

void Input::keyDown(SDL_Keycode key) { queue_.push_back({EventKind::KeyDown, 0, {}, key}); }

void Input::keyUp(SDL_Keycode key) { queue_.push_back({EventKind::KeyUp, 0, {}, key}); }

void Input::windowFocusLost() { queue_.push_back({EventKind::FocusLost, 0, {}, SDLK_UNKNOWN}); }

void Input::padAdded(SDL_JoystickID pad, std::string name) {
  queue_.push_back({.kind = EventKind::PadAdded, .pointer = pad, .name = std::move(name)});
}

void Input::padRemoved(SDL_JoystickID pad) { queue_.push_back({.kind = EventKind::PadRemoved, .pointer = pad}); }

void Input::padButtonDown(SDL_JoystickID pad, PadButton button) {
  queue_.push_back({.kind = EventKind::PadDown, .pointer = pad, .padInput = button});
}

void Input::padButtonUp(SDL_JoystickID pad, PadButton button) {
  queue_.push_back({.kind = EventKind::PadUp, .pointer = pad, .padInput = button});
}

void Input::padAxis(SDL_JoystickID pad, SDL_GameControllerAxis axis, int value) {
  queue_.push_back({.kind = EventKind::PadAxis, .pointer = pad, .padInput = axis, .axisValue = value});
}

void Input::dispatch() {
  pressed_.clear();
  released_.clear();
  plugged_.clear();
  unplugged_.clear();
  focusLost_ = false;
  pausePressed_ = false;
  deliverHiddenReleases();
  // Events raised by the listeners themselves wait for the next frame.
  std::vector<Event> events;
  events.swap(queue_);
  for (const Event& event : events) handle(event);
  repeatFocusMoves();
}

bool Input::padConnected(int player) const {
  return std::any_of(pads_.begin(), pads_.end(), [&](const PadInfo& p) { return p.player == player; });
}

Input::Pad* Input::findPad(SDL_JoystickID id) {
  auto it = std::find_if(padState_.begin(), padState_.end(), [&](const Pad& p) { return p.info.id == id; });
  return it == padState_.end() ? nullptr : &*it;
}

void Input::handlePad(const Event& event) {
  if (event.kind == EventKind::PadAdded) {
    if (findPad(event.pointer)) return;
    int player = 0;
    while (padConnected(player)) ++player;
    padState_.push_back({.info = {event.pointer, player, event.name}});
    pads_.push_back(padState_.back().info);
    plugged_.push_back(player);
    return;
  }
  Pad* pad = findPad(event.pointer);
  if (!pad) return;
  switch (event.kind) {
    case EventKind::PadDown: padPressed(*pad, event.padInput); break;
    case EventKind::PadUp: padReleased(*pad, event.padInput); break;
    case EventKind::PadAxis: padAxisMoved(*pad, event.padInput, event.axisValue); break;
    case EventKind::PadRemoved: {
      // Whatever it held lets go, as if every button came up.
      for (PadButton button : std::set<PadButton>(pad->down)) padReleased(*pad, button);
      const int player = pad->info.player;
      std::erase_if(pads_, [&](const PadInfo& p) { return p.id == event.pointer; });
      std::erase_if(padState_, [&](const Pad& p) { return p.info.id == event.pointer; });
      unplugged_.push_back(player);
      break;
    }
    default: break;
  }
}

void Input::padPressed(Pad& pad, PadButton button) {
  if (!pad.down.insert(button).second) return;
  if (!keyGrab_ && pressPadBindings(pad, button)) return;
  switch (button) {
    case SDL_CONTROLLER_BUTTON_DPAD_UP:
    case SDL_CONTROLLER_BUTTON_DPAD_DOWN:
    case SDL_CONTROLLER_BUTTON_DPAD_LEFT:
    case SDL_CONTROLLER_BUTTON_DPAD_RIGHT: steer(pad); break;
    case SDL_CONTROLLER_BUTTON_A:
      if (UiButton* focused = focusedButton()) hold(true, padHolder(pad.info.id, button), *focused);
      break;
    case SDL_CONTROLLER_BUTTON_START:
      if (!keyGrab_) pausePressed_ = true;
      break;
    // The back key, by the one way Escape takes.
    case SDL_CONTROLLER_BUTTON_B: keyPressedDown(SDLK_ESCAPE); break;
    default:
      if (keyGrab_) {
        const auto grab = keyGrab_;  // the handler may end the grab
        grab(SDLK_UNKNOWN);
      }
      break;
  }
}

void Input::padReleased(Pad& pad, PadButton button) {
  if (!pad.down.erase(button)) return;
  releaseHolds(padHolder(pad.info.id, button));
  if (button == SDL_CONTROLLER_BUTTON_B) handle({.kind = EventKind::KeyUp, .key = SDLK_ESCAPE});
  if (button >= SDL_CONTROLLER_BUTTON_DPAD_UP && button <= SDL_CONTROLLER_BUTTON_DPAD_RIGHT) steer(pad);
}

void Input::padAxisMoved(Pad& pad, int axis, int value) {
  switch (axis) {
    case SDL_CONTROLLER_AXIS_LEFTX:
    case SDL_CONTROLLER_AXIS_LEFTY: {
      int& way = axis == SDL_CONTROLLER_AXIS_LEFTX ? pad.stickX : pad.stickY;
      const int was = way;
      way = stickWay(value, way);
      if (way != was) steer(pad);
      break;
    }
    case SDL_CONTROLLER_AXIS_TRIGGERLEFT:
    case SDL_CONTROLLER_AXIS_TRIGGERRIGHT: {
      const PadButton trigger = axis == SDL_CONTROLLER_AXIS_TRIGGERLEFT ? kPadTriggerLeft : kPadTriggerRight;
      if (value >= kTriggerOn)
        padPressed(pad, trigger);
      else
        padReleased(pad, trigger);
      break;
    }
    default: break;
  }
}

// The way the d-pad (before the stick) points now; a new way moves the focus at once.
void Input::steer(Pad& pad) {
  const auto held = [&](int b) { return pad.down.contains(b) ? 1.0f : 0.0f; };
  Vec2 way{held(SDL_CONTROLLER_BUTTON_DPAD_RIGHT) - held(SDL_CONTROLLER_BUTTON_DPAD_LEFT),
           held(SDL_CONTROLLER_BUTTON_DPAD_DOWN) - held(SDL_CONTROLLER_BUTTON_DPAD_UP)};
  if (way.x == 0.0f && way.y == 0.0f) way = {float(pad.stickX), float(pad.stickY)};
  // One way at a time: across beats along when both are held.
  if (way.x != 0.0f && way.y != 0.0f) way.y = 0.0f;
  if (way.x == pad.heading.x && way.y == pad.heading.y) return;
  pad.heading = way;
  if (way.x == 0.0f && way.y == 0.0f) return;
  moveFocus(way);
  pad.nextMove = engine_.time().realTime() + kFirstRepeat;
}

void Input::repeatFocusMoves() {
  const double now = engine_.time().realTime();
  for (Pad& pad : padState_) {
    if ((pad.heading.x == 0.0f && pad.heading.y == 0.0f) || now < pad.nextMove) continue;
    moveFocus(pad.heading);
    pad.nextMove = now + kRepeatEvery;
  }
}

bool Input::pressPadBindings(const Pad& pad, PadButton button) {
  const bool frozen = engine_.time().timeScale() == 0.0f;
  auto targetsFor = [&](int player) {
    std::vector<UiButton*> targets;
    for (PadBinding* binding : engine_.all<PadBinding>())
      if (binding->isActiveAndEnabled() && binding->binds(button) &&
          (binding->player() == player || binding->player() == kAnyPad) && !(binding->onlyWhileTimeRuns() && frozen))
        if (UiButton* b = binding->gameObject().get<UiButton>(); b && isInFront(engine_, *b)) targets.push_back(b);
    return targets;
  };
  std::vector<UiButton*> targets = targetsFor(pad.info.player);
  if (targets.empty() && pad.info.player != 0) targets = targetsFor(0);
  const std::int64_t holder = padHolder(pad.info.id, button);
  for (UiButton* target : targets)
    if (isInFront(engine_, *target)) hold(true, holder, *target);
  return !targets.empty();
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
      releaseHolds(event.key);
      break;
    case EventKind::FocusLost: focusLost_ = true; break;
    default: handlePad(event); break;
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
  auto it =
      std::find_if(holds_.begin(), holds_.end(), [&](const Hold& h) { return !h.byKey && h.id == event.pointer; });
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

void Input::releaseHolds(std::int64_t holder) {
  std::vector<UiButton*> released;
  std::erase_if(holds_, [&](const Hold& h) {
    if (!h.byKey || h.id != holder) return false;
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
    if (back != covered_.rend())
      focused_ = *back;
    else
      focused_ = first != buttons.end() ? *first : buttons.empty() ? nullptr : buttons.front();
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

bool PadBinding::binds(PadButton button) const {
  return std::find(buttons_.begin(), buttons_.end(), button) != buttons_.end();
}

bool KeyBinding::binds(SDL_Keycode key) const { return std::find(keys_.begin(), keys_.end(), key) != keys_.end(); }

}  // namespace eng
