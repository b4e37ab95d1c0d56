#pragma once
// UI on the 1280 x 720 canvas: pixel units, y down, origin top-left.
//
// A root object with UiCanvas holds the UI. An object's local position is its centre
// relative to its parent's centre; the canvas root's own position is the canvas top-left,
// so its direct children are placed at absolute canvas coordinates. Later in the
// hierarchy is drawn on top, children after their parent.
#include "engine/assets.h"
#include "engine/input.h"  // KeyBinding goes with buttons
#include "engine/object.h"

#include <functional>
#include <string>
#include <vector>

namespace eng {

class Behaviour;
class Engine;

struct Rect {
  float x = 0.0f;  // top-left
  float y = 0.0f;
  float w = 0.0f;
  float h = 0.0f;
  bool contains(Vec2 p) const { return p.x >= x && p.x < x + w && p.y >= y && p.y < y + h; }
  Vec2 centre() const { return {x + w / 2.0f, y + h / 2.0f}; }
  bool operator==(const Rect&) const = default;
};

// Marks the root of a UI tree. Canvases draw by sortingOrder, ties in hierarchy order.
class UiCanvas : public Component {
 public:
  int sortingOrder = 0;
};

class UiRect : public Component {
 public:
  explicit UiRect(Vec2 size = {}) : size(size) {}
  Vec2 size;  // canvas pixels, before scale
};

// Fades and locks a whole subtree at once.
class UiGroup : public Component {
 public:
  float alpha = 1.0f;
  bool interactable = true;    // buttons below take no presses when false
  bool blocksRaycasts = true;  // pictures below let presses through when false
};

// A panel that keeps the keyboard focus to itself while it is shown on the canvas: only buttons
// under the front-most such panel may hold the focus, though a pointer still reaches the rest.
class UiFocusScope : public Component {};

// A picture filling its rect. Without a texture it is a plain rectangle of the tint.
// Pictures catch presses: one drawn over a button keeps the button from being pressed.
class UiImage : public Component {
 public:
  explicit UiImage(std::string texture = {}, Color tint = {}) : tint(tint), texture_(std::move(texture)) {}

  Color tint;
  bool preserveAspect = false;  // fit the picture inside the rect instead of stretching it
  bool raycastTarget = true;

  const std::string& texture() const { return texture_; }
  void setTexture(std::string path) { texture_ = std::move(path); }

 private:
  std::string texture_;
};

// DejaVu Sans text, vertically centred in its rect; `align` places it horizontally
// (centred, against the left or the right edge, less the padding) and aligns the lines of a "\n" text.
// A text too large for its rect is drawn at a smaller font size that fits it.
class UiText : public Component {
 public:
  explicit UiText(std::string text = {}, int fontSize = 32) : fontSize(fontSize), text_(std::move(text)) {}

  int fontSize;
  bool bold = false;
  Color color;
  TextAlign align = TextAlign::Centre;
  int outlineThickness = 0;  // pixels; 0 = no outline
  Color outlineColor{0, 0, 0, 255};
  // Canvas pixels kept clear inside the rect on the left and the right, as on a framed picture.
  float padding = 0.0f;

  const std::string& text() const { return text_; }
  void setText(std::string text) { text_ = std::move(text); }

 private:
  friend int fittedFontSize(const GameObject& object, Assets& assets);
  // The last fitting, kept while text, size and box stay the same (texts are drawn every frame).
  struct Fit {
    std::string text;
    int fontSize = 0;
    Vec2 box;
    int fitted = 0;
  };
  std::string text_;
  Fit fit_;
};

enum class ButtonEvent { Press, Release, Click };

// A rect that takes presses from pointers and bound keys. Press when a pointer lands on it,
// release when that pointer lifts (or the button is hidden meanwhile), click when it lifts
// still inside. Its UiImage is drawn darker while it is held. A button with a click can also
// hold the keyboard focus (see Input).
class UiButton : public Component {
 public:
  using Listener = std::function<void()>;
  std::vector<Listener> onPress;
  std::vector<Listener> onRelease;
  std::vector<Listener> onClick;
  bool interactable = true;
  Color pressedTint{200, 200, 200, 255};
  // A screen's or a panel's first choice: the keyboard focus goes here whenever it comes into view.
  bool focusFirst = false;

  // Calls behaviour.call(operation) on the event. An operation the behaviour does not have is
  // logged at once, naming the button, the behaviour and the operation, so a broken binding shows
  // when the scene is built rather than when a player presses; the press then only logs again.
  void bind(Behaviour& behaviour, std::string operation, ButtonEvent event);
  struct Binding {
    const Behaviour* target;
    std::string operation;
    ButtonEvent event;
  };
  // Every bind so far, for checks that walk a scene just built (a target may go later).
  const std::vector<Binding>& bindings() const { return bindings_; }
  bool isPressed() const { return holders_ > 0; }
  // Interactable itself and not locked by a UiGroup above it.
  bool acceptsPresses() const;

  void onEnable() override;
  void onDisable() override;
  void onDestroy() override;

 private:
  friend class Input;
  static void fire(const std::vector<Listener>& listeners);
  int holders_ = 0;  // pointers and keys holding it down
  std::vector<Binding> bindings_;
};

// Canvas placement of an object: its rect (size times the composed scale) centred on the
// composed position. Objects without a UiRect have an empty rect at their centre.
Rect canvasRect(const GameObject& object);
// The product of the UiGroup alphas from the object up to its canvas.
float uiAlpha(const GameObject& object);

// Every shown object under every enabled canvas, in drawing order.
void forEachShownUi(const Engine& engine, const std::function<void(GameObject&)>& visit);
// The button a press at this canvas point goes to: the topmost picture or button under the
// point decides, and the press goes to the nearest button at or above it in the hierarchy
// (an icon on a button presses the button). Null when nothing takes it or a picture blocks.
UiButton* buttonAt(const Engine& engine, Vec2 canvasPoint);
// Shown, taking presses, on the canvas and not covered: a press at its centre reaches it.
bool isInFront(const Engine& engine, const UiButton& button);
// Whether the keyboard focus may rest on the button: in front and inside the front-most
// UiFocusScope, so a panel keeps the focus to itself, and with a click; a button with keys of its
// own (KeyBinding) is left to them.
bool canHoldFocus(const Engine& engine, const UiButton& button);
// Every button that can hold the focus, in drawing order (the Tab order).
std::vector<UiButton*> focusableButtons(const Engine& engine);

// The font size the object's UiText is drawn at: its own, or the largest smaller one at which
// the text fits the object's rect (before scale, so a popping panel keeps its text steady).
int fittedFontSize(const GameObject& object, Assets& assets);

// Every canvas, then a frame around the button holding the keyboard focus.
void drawUi(Engine& engine, Assets& assets);

}  // namespace eng
