#include "scenes/ui_kit.h"

#include "engine/animator.h"
#include "engine/render2d.h"
#include "engine/tween.h"
#include "engine/ui.h"

namespace ui_kit {

namespace {
constexpr float kStarSpacing = 62.0f;
constexpr float kStarSize = 56.0f;
constexpr float kStarPop = 0.5f;
}  // namespace

eng::GameObject& image(eng::GameObject& parent, const std::string& name, eng::Vec2 centre, eng::Vec2 size,
                       const std::string& texture, eng::Color tint) {
  eng::GameObject& o = parent.addChild(name);
  o.transform().localPosition = {centre.x, centre.y, 0.0f};
  o.add<eng::UiRect>(size);
  o.add<eng::UiImage>(texture, tint);
  return o;
}

eng::UiText& label(eng::GameObject& parent, const std::string& name, const std::string& text, eng::Vec2 centre,
                   eng::Vec2 size, int fontSize, eng::Color color) {
  eng::GameObject& o = parent.addChild(name);
  o.transform().localPosition = {centre.x, centre.y, 0.0f};
  o.add<eng::UiRect>(size);
  auto& t = o.add<eng::UiText>(text, fontSize);
  t.bold = true;
  t.color = color;
  t.outlineThickness = 2;
  t.outlineColor = eng::Color::rgb(0x000000, 170);
  return t;
}

eng::UiButton& button(eng::GameObject& parent, const std::string& name, const std::string& caption, eng::Vec2 centre,
                      eng::Behaviour& target, const std::string& operation, eng::Vec2 size) {
  eng::GameObject& o = image(parent, name, centre, size, "ui/button_wide.png");
  auto& b = o.add<eng::UiButton>();
  b.bind(target, operation, eng::ButtonEvent::Click);
  label(o, "Caption", caption, {0.0f, 0.0f}, size, static_cast<int>(size.y * 0.38f));
  return b;
}

eng::GameObject& placement(eng::GameObject& parent, const std::string& name, eng::Vec2 at) {
  eng::GameObject& o = parent.addChild(name);
  o.transform().localPosition = {at.x, at.y, 0.0f};
  return o;
}

eng::GameObject& shade(eng::GameObject& canvas, const std::string& name, eng::Color tint) {
  return image(canvas, name, {eng::kCanvasWidth * 0.5f, eng::kCanvasHeight * 0.5f},
               {static_cast<float>(eng::kCanvasWidth), static_cast<float>(eng::kCanvasHeight)}, "", tint);
}

eng::GameObject& modal(eng::GameObject& canvas, const std::string& name, eng::Vec2 panelSize, eng::Vec2 panelOffset) {
  eng::GameObject& backdrop = shade(canvas, name);
  image(backdrop, name + ".panel", panelOffset, panelSize, "ui/panel.png");
  return backdrop;
}

eng::GameObject& question(eng::GameObject& canvas, const std::string& name, const std::string& question,
                          const std::string& detail) {
  eng::GameObject& panel = modal(canvas, name, {720.0f, 400.0f});
  panel.add<eng::UiFocusScope>();
  label(panel, name + "Title", question, {0.0f, -120.0f}, {660.0f, 70.0f}, 48, kGold);
  label(panel, name + "Detail", detail, {0.0f, -40.0f}, {660.0f, 50.0f}, 26);
  panel.setActive(false);
  return panel;
}

eng::Vec2 answerAt(float side) { return {side * 170.0f, 90.0f}; }

eng::GameObject& leaveMatchQuestion(eng::GameObject& canvas, eng::Behaviour& target, const std::string& leave) {
  eng::GameObject& panel = question(canvas, "goHome", "LEAVE THE MATCH?", "The score of this match will be lost.");
  button(panel, leave, "LEAVE", answerAt(-1.0f), target, leave);
  eng::GameObject& stay = image(panel, "goHomeNo", answerAt(1.0f), {300.0f, 84.0f}, "ui/button_wide.png");
  auto& stayButton = stay.add<eng::UiButton>();
  stayButton.onClick.push_back([&panel] { panel.setActive(false); });
  stayButton.focusFirst = true;
  label(stay, "Caption", "STAY", {0.0f, 0.0f}, {300.0f, 84.0f}, 32);
  return panel;
}

eng::Prefab starPrefab(const std::string& name, const std::string& texture) {
  return [name, texture](eng::GameObject* row) -> eng::GameObject& {
    int slot = 0;
    for (auto& sibling : row->children()) slot += sibling->isDestroyed() ? 0 : 1;
    eng::GameObject& star =
        image(*row, name, {(static_cast<float>(slot) - 2.0f) * kStarSpacing, 0.0f}, {kStarSize, kStarSize}, texture);
    eng::AnimationClip pop;
    pop.length = kStarPop;
    pop.pose = [](eng::GameObject& o, float t) {
      const float s = eng::ease(eng::Ease::BackOut, t / kStarPop);
      o.transform().localScale = {s, s};
    };
    star.add<eng::Animator>().addState({"Pop", {}, pop});
    return star;
  };
}

}  // namespace ui_kit
