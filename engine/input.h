#pragma once
// Pointers (the mouse as id -1, every finger by its own id) and keys. Events are queued as
// they arrive and handed out in dispatch(), once per frame, in arrival order. A pointer that
// lands on a button holds it until it lifts; every pointer is tracked on its own.
//
// The keyboard focus rests on one of the buttons that can hold it (see canHoldFocus), so every
// screen answers to keys without code of its own: the arrows move it to the nearest button that
// way, Tab (Shift+Tab) through them in drawing order, Enter or Space press it as a finger would,
// and the mouse moves it to the button it is over. A key bound to a button in front (KeyBinding)
// goes to that button instead, and such a button is left to its keys. When the focused button
// goes or a panel covers it, the focus moves to the front: to a button marked focusFirst, else
// to the first one; when the panel goes, the focus comes back to the button it covered.
#include "engine/object.h"

#include <SDL_keycode.h>

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <map>
#include <set>
#include <vector>

namespace eng {

class Engine;
class UiButton;

inline constexpr int kMousePointer = -1;

class Input {
 public:
  explicit Input(Engine& engine) : engine_(engine) {}
  Input(const Input&) = delete;
  Input& operator=(const Input&) = delete;

  // Positions are canvas pixels (1280 x 720, y down).
  void pointerDown(int id, Vec2 canvas);
  void pointerMove(int id, Vec2 canvas);
  void pointerUp(int id, Vec2 canvas);
  void keyDown(SDL_Keycode key);
  void keyUp(SDL_Keycode key);
  // The window lost the keyboard: another window came to the front, or the app went to the
  // background.
  void windowFocusLost();

  // Called by the engine once per frame, before the behaviours' update.
  void dispatch();

  // Key state of the current frame.
  bool keyHeld(SDL_Keycode key) const { return held_.contains(key); }
  bool keyPressed(SDL_Keycode key) const { return pressed_.contains(key); }
  bool keyReleased(SDL_Keycode key) const { return released_.contains(key); }
  // The phone's back key; Escape on the desktop.
  bool backPressed() const { return keyPressed(SDLK_ESCAPE); }
  // True in the frame after the window lost the keyboard.
  bool focusLost() const { return focusLost_; }

  // The button holding the keyboard focus, brought up to date with what is on screen; null
  // when no button can hold it.
  UiButton* focusedButton();
  // The focus goes to this button as soon as it can hold it.
  void setFocus(UiButton& button);

  // While keys are grabbed (a full-screen overlay that owns the screen), key presses reach
  // neither the key state above nor bound buttons: focus keys still move and press the focus,
  // every other key goes to `onKeyDown`. Keys already down when the grab began still come up.
  void grabKeys(std::function<void(SDL_Keycode)> onKeyDown) { keyGrab_ = std::move(onKeyDown); }
  void releaseKeys() { keyGrab_ = nullptr; }

  bool pointerHeld(int id) const { return pointers_.contains(id); }
  // The button this pointer holds down, if any.
  UiButton* heldButton(int id) const;

  // Called by buttons: a hidden button lets go (its release comes with the next dispatch,
  // so no game code runs from inside a hide or a scene unload); a destroyed one is forgotten.
  void buttonHidden(UiButton& button);
  void buttonDestroyed(UiButton& button);

 private:
  enum class EventKind { PointerDown, PointerMove, PointerUp, KeyDown, KeyUp, FocusLost };
  struct Event {
    EventKind kind;
    int pointer = 0;
    Vec2 position;
    SDL_Keycode key = SDLK_UNKNOWN;
  };
  // Who holds a button down: a pointer, or a key through the button's KeyBinding.
  struct Hold {
    bool byKey;
    std::int64_t id;
    UiButton* button;
  };

  void handle(const Event& event);
  void press(const Event& event);
  void release(const Event& event);
  void keyPressedDown(SDL_Keycode key);
  // False when no shown button binds the key.
  bool pressBoundButtons(SDL_Keycode key);
  void releaseKeyHolds(SDL_Keycode key);
  // False when the key is no focus key or there is nothing to press.
  bool useFocusKey(SDL_Keycode key);
  void moveFocus(Vec2 direction);
  void stepFocus(int step);
  void hover(Vec2 canvas);
  void hold(bool byKey, std::int64_t id, UiButton& button);
  void deliverHiddenReleases();

  Engine& engine_;
  std::vector<Event> queue_;
  std::vector<Hold> holds_;
  std::vector<UiButton*> hiddenReleases_;
  std::map<int, Vec2> pointers_;  // pointers currently down, at their last position
  std::set<SDL_Keycode> down_;  // every key down, grabbed ones included
  std::set<SDL_Keycode> held_;
  std::set<SDL_Keycode> pressed_;
  std::set<SDL_Keycode> released_;
  bool focusLost_ = false;
  UiButton* focused_ = nullptr;
  UiButton* wanted_ = nullptr;  // asked for, not yet able to hold the focus
  std::vector<UiButton*> covered_;  // held the focus until a panel came over them, latest last
  std::function<void(SDL_Keycode)> keyGrab_;
};

// On a button object: the keys press and release the button as a finger would, while the
// button is shown, takes presses and no panel covers it.
class KeyBinding : public Behaviour {
 public:
  ENG_BEHAVIOUR(KeyBinding)
  explicit KeyBinding(SDL_Keycode key) : keys_{key} {}
  KeyBinding(std::initializer_list<SDL_Keycode> keys) : keys_(keys) {}

  const std::vector<SDL_Keycode>& keys() const { return keys_; }
  bool binds(SDL_Keycode key) const;

 private:
  std::vector<SDL_Keycode> keys_;
};

}  // namespace eng
