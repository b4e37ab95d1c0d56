#pragma once
// Small builders for the screens' canvas objects: panels, labels and buttons in canvas pixels.
#include "engine/engine.h"
#include "engine/math.h"

#include <cstdint>
#include <string>

namespace eng {
class Behaviour;
class GameObject;
class UiButton;
class UiText;
}  // namespace eng

namespace ui_kit {

// The game's colours, one home for them so titles, prices and each side's words look the same
// on every screen.
inline const eng::Color kGold = eng::Color::rgb(0xffd23f);  // titles, prices, balances
inline const eng::Color kBlueText = eng::Color::rgb(0x8fc3ff);
inline const eng::Color kOrangeText = eng::Color::rgb(0xffc27a);
inline constexpr std::uint32_t kNightBlue = 0x0b1830;  // the screens' dark backing, each at its own alpha

// An empty object at that place: where something slides to or rests.
eng::GameObject& placement(eng::GameObject& parent, const std::string& name, eng::Vec2 at);
// A full-screen layer of one colour that takes every press, for a panel on top of a screen.
eng::GameObject& shade(eng::GameObject& canvas, const std::string& name,
                       eng::Color tint = eng::Color::rgb(0x000000, 150));

// A picture centred at `centre` (relative to the parent's centre, or to the canvas top-left for
// the canvas's own children).
eng::GameObject& image(eng::GameObject& parent, const std::string& name, eng::Vec2 centre, eng::Vec2 size,
                       const std::string& texture, eng::Color tint = {});
eng::UiText& label(eng::GameObject& parent, const std::string& name, const std::string& text, eng::Vec2 centre,
                   eng::Vec2 size, int fontSize, eng::Color color = {});
// A button named after what it does, with its caption, calling `operation` on a click.
eng::UiButton& button(eng::GameObject& parent, const std::string& name, const std::string& caption, eng::Vec2 centre,
                      eng::Behaviour& target, const std::string& operation, eng::Vec2 size = {300.0f, 84.0f});
// A star of a score row, placed after the row's stars still there, with a pop animation.
eng::Prefab starPrefab(const std::string& name, const std::string& texture);
// A dark full-screen backdrop that takes every press, with a panel on it, `panelOffset` from the
// canvas centre.
eng::GameObject& modal(eng::GameObject& canvas, const std::string& name, eng::Vec2 panelSize,
                       eng::Vec2 panelOffset = {});

// A question on a panel at the canvas centre, over the dark backdrop of `modal`; it keeps the
// keyboard focus to itself, also over a panel that keeps it. Hidden until shown.
eng::GameObject& question(eng::GameObject& canvas, const std::string& name, const std::string& question,
                          const std::string& detail);
// Where a question's left (side -1) or right (+1) answer goes.
eng::Vec2 answerAt(float side);
// "LEAVE THE MATCH?" as "goHome": LEAVE calls `leave` on the target; STAY, the safe first choice,
// closes the question.
eng::GameObject& leaveMatchQuestion(eng::GameObject& canvas, eng::Behaviour& target, const std::string& leave);

}  // namespace ui_kit
