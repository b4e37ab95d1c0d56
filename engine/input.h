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
//
// Game controllers (pads) take part the same way: each connected pad gets the lowest free player
// number (0 = the first player); its d-pad and left stick move the focus (again and again while
// held), south presses the focus as Enter does, east is the back key (Escape), Start asks for a
// pause (pausePressed). A pad button bound to a button in front (PadBinding) goes to that button
// instead.
#include "engine/object.h"

#include <SDL_gamecontroller.h>
#include <SDL_keycode.h>

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace eng {

class Engine;
class UiButton;

inline constexpr int kMousePointer = -1;

// Pad buttons are SDL's controller buttons; a trigger past half travel counts as a button too.
using PadButton = int;
inline constexpr PadButton kPadTriggerLeft = SDL_CONTROLLER_BUTTON_MAX;
inline constexpr PadButton kPadTriggerRight = SDL_CONTROLLER_BUTTON_MAX + 1;
// A PadBinding for whichever pad presses it.
inline constexpr int kAnyPad = -1;

struct PadInfo {
  SDL_JoystickID id;
  int player;  // 0 for the first player
  std::string name;
};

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
  // Pads, by SDL's joystick instance id.
  void padAdded(SDL_JoystickID pad, std::string name);
  void padRemoved(SDL_JoystickID pad);
  void padButtonDown(SDL_JoystickID pad, PadButton button);
  void padButtonUp(SDL_JoystickID pad, PadButton button);
  void padAxis(SDL_JoystickID pad, SDL_GameControllerAxis axis, int value);

  // Called by the engine once per frame, before the behaviours' update.
  void dispatch();

  // Key state of the current frame.
  bool keyHeld(SDL_Keycode key) const { return held_.contains(key); }
  bool keyPressed(SDL_Keycode key) const { return pressed_.contains(key); }
  bool keyReleased(SDL_Keycode key) const { return released_.contains(key); }
  // The phone's back key; Escape on the desktop.
  bool backPressed() const { return keyPressed(SDLK_ESCAPE); }
  // A pad's Start went down (and no bound button took it): pause, or resume.
  bool pausePressed() const { return pausePressed_; }
  // True in the frame after the window lost the keyboard.
  bool focusLost() const { return focusLost_; }

  // Connected pads, in the order they came; the players whose pad came or went this frame.
  const std::vector<PadInfo>& pads() const { return pads_; }
  bool padConnected(int player) const;
  const std::vector<int>& playersPlugged() const { return plugged_; }
  const std::vector<int>& playersUnplugged() const { return unplugged_; }

  // The button holding the keyboard focus, brought up to date with what is on screen; null
  // when no button can hold it.
  UiButton* focusedButton();
  // The focus goes to this button as soon as it can hold it.
  void setFocus(UiButton& button);

  // While keys are grabbed (a full-screen overlay that owns the screen), key presses reach
  // neither the key state above nor bound buttons: focus keys still move and press the focus,
  // every other key goes to `onKeyDown`, and a pad button that neither moves nor presses the
  // focus nor goes back comes as SDLK_UNKNOWN. Keys already down when the grab began still come up.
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
  enum class EventKind {
    PointerDown,
    PointerMove,
    PointerUp,
    KeyDown,
    KeyUp,
    FocusLost,
    PadAdded,
    PadRemoved,
    PadDown,
    PadUp,
    PadAxis
  };
  struct Event {
    EventKind kind;
    int pointer = 0;  // the pad's instance id for pad events
    Vec2 position{};
    SDL_Keycode key = SDLK_UNKNOWN;
    int padInput = 0;  // button, or axis with its value in `axisValue`
    int axisValue = 0;
    std::string name{};
  };
  // A pad's own state: what it holds, and where its stick and d-pad point the focus.
  struct Pad {
    PadInfo info;
    std::set<PadButton> down{};
    int stickX = 0, stickY = 0;  // -1, 0, 1 once past the dead zone
    Vec2 heading{};              // the direction the focus moves in while held; zero when none
    double nextMove = 0.0;       // real time of the next repeat
  };
  // Who holds a button down: a pointer, or a key (or a pad button) through a binding or the focus.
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
  // False when the key is no focus key or there is nothing to press.
  bool useFocusKey(SDL_Keycode key);
  void moveFocus(Vec2 direction);
  void stepFocus(int step);
  void hover(Vec2 canvas);
  void hold(bool byKey, std::int64_t id, UiButton& button);
  void deliverHiddenReleases();
  // Lets go of every button this key or pad button holds.
  void releaseHolds(std::int64_t holder);
  void handlePad(const Event& event);
  void padPressed(Pad& pad, PadButton button);
  void padReleased(Pad& pad, PadButton button);
  void padAxisMoved(Pad& pad, int axis, int value);
  // False when no shown button binds the pad button for this pad's player.
  bool pressPadBindings(const Pad& pad, PadButton button);
  void steer(Pad& pad);
  void repeatFocusMoves();
  Pad* findPad(SDL_JoystickID id);

  Engine& engine_;
  std::vector<Event> queue_;
  std::vector<Hold> holds_;
  std::vector<UiButton*> hiddenReleases_;
  std::map<int, Vec2> pointers_;  // pointers currently down, at their last position
  std::set<SDL_Keycode> down_;    // every key down, grabbed ones included
  std::set<SDL_Keycode> held_;
  std::set<SDL_Keycode> pressed_;
  std::set<SDL_Keycode> released_;
  bool focusLost_ = false;
  bool pausePressed_ = false;
  UiButton* focused_ = nullptr;
  UiButton* wanted_ = nullptr;      // asked for, not yet able to hold the focus
  std::vector<UiButton*> covered_;  // held the focus until a panel came over them, latest last
  std::function<void(SDL_Keycode)> keyGrab_;
  std::vector<Pad> padState_;
  std::vector<PadInfo> pads_;
  std::vector<int> plugged_;
  std::vector<int> unplugged_;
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

// On a button object: these buttons of the pad of `player` (or of any pad, kAnyPad) press and
// release the button as a finger would, while it is in front. A pad whose player has no bound
// button in front plays the first player's: one person alone may pick up any pad.
class PadBinding : public Behaviour {
 public:
  ENG_BEHAVIOUR(PadBinding)
  enum class When { Always, TimeRuns };
  // TimeRuns: a button for play, deaf while game time stands still (a pause, a panel over a
  // frozen game), so that the pad's buttons work that panel.
  PadBinding(int player, std::vector<PadButton> buttons, When when = When::Always)
      : player_(player), buttons_(std::move(buttons)), when_(when) {}

  int player() const { return player_; }
  bool binds(PadButton button) const;
  bool onlyWhileTimeRuns() const { return when_ == When::TimeRuns; }

 private:
  int player_;
  std::vector<PadButton> buttons_;
  When when_;
};

}  // namespace eng
