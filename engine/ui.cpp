#include "engine/ui.h"

#include "engine/engine.h"
#include "engine/input.h"
#include "engine/log.h"
#include "engine/render2d.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

namespace eng {

namespace {

bool isCanvas(const GameObject& object) { return object.get<UiCanvas>() != nullptr; }

// Composed centre and scale; the canvas root's position is its top-left corner.
struct Placement {
  Vec2 centre;
  Vec2 scale;
};

Placement placementOf(const GameObject& object) {
  const Transform& t = object.transform();
  const Vec2 local{t.localPosition.x, t.localPosition.y};
  if (!object.parent() || isCanvas(object)) return {local, t.localScale};
  const Placement parent = placementOf(*object.parent());
  return {parent.centre + Vec2{local.x * parent.scale.x, local.y * parent.scale.y},
          {t.localScale.x * parent.scale.x, t.localScale.y * parent.scale.y}};
}

// The object and its parents up to its canvas, nearest first.
template <class Fn>
bool anyUpToCanvas(const GameObject& object, Fn&& test) {
  for (const GameObject* o = &object; o; o = o->parent()) {
    if (test(*o)) return true;
    if (isCanvas(*o)) break;
  }
  return false;
}

const UiGroup* enabledGroup(const GameObject& object) {
  const UiGroup* group = object.get<UiGroup>();
  return group && group->enabled() ? group : nullptr;
}

// Fully faded groups let presses through too, so an invisible panel never blocks a button.
bool letsPressesThrough(const GameObject& object) {
  return anyUpToCanvas(object, [](const GameObject& o) {
    const UiGroup* group = enabledGroup(o);
    return group && (!group->blocksRaycasts || group->alpha <= 0.0f);
  });
}

bool catchesPresses(const GameObject& object) {
  if (!object.get<UiRect>()) return false;
  const UiButton* button = object.get<UiButton>();
  const UiImage* image = object.get<UiImage>();
  const bool target = (button && button->enabled()) || (image && image->enabled() && image->raycastTarget);
  return target && !letsPressesThrough(object);
}

void visitTree(GameObject& object, const std::function<void(GameObject&)>& visit) {
  visit(object);
  for (const auto& child : object.children())
    if (child->activeSelf() && !isCanvas(*child)) visitTree(*child, visit);
}

std::uint8_t scaled(std::uint8_t value, float factor) {
  return std::uint8_t(std::clamp(std::lround(value * factor), 0L, 255L));
}

Color multiplied(Color a, Color b) {
  return {std::uint8_t(a.r * b.r / 255), std::uint8_t(a.g * b.g / 255), std::uint8_t(a.b * b.b / 255),
          std::uint8_t(a.a * b.a / 255)};
}

SDL_FRect fitted(SDL_Texture* texture, const Rect& rect) {
  int tw = 0, th = 0;
  SDL_QueryTexture(texture, nullptr, nullptr, &tw, &th);
  if (tw <= 0 || th <= 0) return {rect.x, rect.y, rect.w, rect.h};
  const float s = std::min(rect.w / float(tw), rect.h / float(th));
  const float w = tw * s, h = th * s;
  return {rect.x + (rect.w - w) / 2.0f, rect.y + (rect.h - h) / 2.0f, w, h};
}

void drawImage(const GameObject& object, SDL_Renderer& renderer, Assets& assets) {
  const UiImage* image = object.get<UiImage>();
  if (!image || !image->enabled()) return;
  const Rect rect = canvasRect(object);
  if (rect.w <= 0.0f || rect.h <= 0.0f) return;
  Color tint = image->tint;
  if (const UiButton* button = object.get<UiButton>(); button && button->enabled() && button->isPressed())
    tint = multiplied(tint, button->pressedTint);
  tint.a = scaled(tint.a, uiAlpha(object));
  if (tint.a == 0) return;

  if (image->texture().empty()) {
    // An opaque fill is a plain fill: software blending goes pixel by pixel.
    SDL_SetRenderDrawBlendMode(&renderer, tint.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(&renderer, tint.r, tint.g, tint.b, tint.a);
    const SDL_FRect where{rect.x, rect.y, rect.w, rect.h};
    SDL_RenderFillRectF(&renderer, &where);
    return;
  }
  SDL_Texture* texture = assets.texture(image->texture());
  const SDL_FRect where = image->preserveAspect && !assets.isPlaceholder(texture)
                              ? fitted(texture, rect)
                              : SDL_FRect{rect.x, rect.y, rect.w, rect.h};
  assets.draw(texture, where, tint, -object.rotation());
}

TextStyle styleOf(const UiText& text, int fontSize) {
  return {fontSize, text.bold, text.color, text.align, text.outlineThickness, text.outlineColor};
}

void drawText(const GameObject& object, Assets& assets) {
  const UiText* text = object.get<UiText>();
  if (!text || !text->enabled() || text->text().empty()) return;
  const std::uint8_t alpha = scaled(text->color.a, uiAlpha(object));
  if (alpha == 0) return;
  const TextImage image = assets.text(text->text(), styleOf(*text, fittedFontSize(object, assets)));
  if (!image.texture) return;

  const Rect rect = canvasRect(object);
  const Vec2 scale = placementOf(object).scale;
  const float w = image.width * std::fabs(scale.x), h = image.height * std::fabs(scale.y);
  float x = rect.centre().x - w / 2.0f;
  if (text->align == TextAlign::Left) x = rect.x;
  if (text->align == TextAlign::Right) x = rect.x + rect.w - w;
  const SDL_FRect where{x, rect.centre().y - h / 2.0f, w, h};
  assets.draw(image.texture, where, {255, 255, 255, alpha}, -object.rotation());
}

// A bright frame with a dark edge, so it shows on light and dark buttons alike.
void drawFocusFrame(const GameObject& object, SDL_Renderer& renderer) {
  const std::uint8_t alpha = scaled(255, uiAlpha(object));
  const Rect r = canvasRect(object);
  auto frame = [&](float gap, float thickness, Color c) {
    const float x = r.x - gap, y = r.y - gap, w = r.w + 2 * gap, h = r.h + 2 * gap;
    const SDL_FRect sides[] = {{x, y, w, thickness},
                               {x, y + h - thickness, w, thickness},
                               {x, y + thickness, thickness, h - 2 * thickness},
                               {x + w - thickness, y + thickness, thickness, h - 2 * thickness}};
    SDL_SetRenderDrawColor(&renderer, c.r, c.g, c.b, scaled(c.a, alpha / 255.0f));
    SDL_RenderFillRectsF(&renderer, sides, 4);
  };
  SDL_SetRenderDrawBlendMode(&renderer, SDL_BLENDMODE_BLEND);
  frame(9.0f, 2.0f, {20, 20, 20, 200});
  frame(7.0f, 5.0f, {255, 222, 40, 255});
}

}  // namespace

void UiButton::bind(Behaviour& behaviour, std::string operation, ButtonEvent event) {
  if (!behaviour.hasOperation(operation))
    log::error("button \"{}\" is bound to \"{}\" on {} \"{}\", which has no such operation", gameObject().name(),
               operation, behaviour.className(), behaviour.gameObject().name());
  bindings_.push_back({&behaviour, operation, event});
  Listener call = [target = &behaviour, operation = std::move(operation)] { target->call(operation); };
  switch (event) {
    case ButtonEvent::Press: onPress.push_back(std::move(call)); break;
    case ButtonEvent::Release: onRelease.push_back(std::move(call)); break;
    case ButtonEvent::Click: onClick.push_back(std::move(call)); break;
  }
}

bool UiButton::acceptsPresses() const {
  if (!interactable) return false;
  return !anyUpToCanvas(gameObject(), [](const GameObject& o) {
    const UiGroup* group = enabledGroup(o);
    return group && !group->interactable;
  });
}

void UiButton::onEnable() {
  if (focusFirst) engine().input().setFocus(*this);
}

void UiButton::onDisable() { engine().input().buttonHidden(*this); }

void UiButton::onDestroy() { engine().input().buttonDestroyed(*this); }

void UiButton::fire(const std::vector<Listener>& listeners) {
  // A copy: a listener may add or remove listeners while the event runs.
  const std::vector<Listener> calls = listeners;
  for (const Listener& call : calls) call();
}

Rect canvasRect(const GameObject& object) {
  const Placement placement = placementOf(object);
  const UiRect* rect = object.get<UiRect>();
  const Vec2 size = rect ? rect->size : Vec2{};
  const float w = size.x * std::fabs(placement.scale.x), h = size.y * std::fabs(placement.scale.y);
  if (isCanvas(object)) return {placement.centre.x, placement.centre.y, w, h};
  return {placement.centre.x - w / 2.0f, placement.centre.y - h / 2.0f, w, h};
}

float uiAlpha(const GameObject& object) {
  float alpha = 1.0f;
  anyUpToCanvas(object, [&](const GameObject& o) {
    if (const UiGroup* group = enabledGroup(o)) alpha *= std::clamp(group->alpha, 0.0f, 1.0f);
    return false;
  });
  return alpha;
}

void forEachShownUi(const Engine& engine, const std::function<void(GameObject&)>& visit) {
  std::vector<UiCanvas*> canvases;
  for (GameObject* root : engine.roots())
    for (UiCanvas* canvas : root->getInChildren<UiCanvas>())
      if (canvas->isActiveAndEnabled()) canvases.push_back(canvas);
  std::stable_sort(canvases.begin(), canvases.end(),
                   [](const UiCanvas* a, const UiCanvas* b) { return a->sortingOrder < b->sortingOrder; });
  for (UiCanvas* canvas : canvases) visitTree(canvas->gameObject(), visit);
}

UiButton* buttonAt(const Engine& engine, Vec2 canvasPoint) {
  GameObject* topmost = nullptr;
  forEachShownUi(engine, [&](GameObject& object) {
    if (catchesPresses(object) && canvasRect(object).contains(canvasPoint)) topmost = &object;
  });
  if (!topmost) return nullptr;
  UiButton* taker = nullptr;
  anyUpToCanvas(*topmost, [&](const GameObject& o) {
    UiButton* button = o.get<UiButton>();
    if (!button || !button->enabled()) return false;
    taker = button;
    return true;
  });
  return taker && taker->acceptsPresses() ? taker : nullptr;
}

bool isInFront(const Engine& engine, const UiButton& button) {
  if (!button.isActiveAndEnabled() || !button.acceptsPresses()) return false;
  const Rect rect = canvasRect(button.gameObject());
  // A panel slid off the canvas keeps its buttons there, out of reach.
  const Rect canvas{0.0f, 0.0f, float(kCanvasWidth), float(kCanvasHeight)};
  return rect.w > 0.0f && rect.h > 0.0f && canvas.contains(rect.centre()) &&
         buttonAt(engine, rect.centre()) == &button;
}

bool canHoldFocus(const Engine& engine, const UiButton& button) {
  const KeyBinding* keys = button.gameObject().get<KeyBinding>();
  return !button.onClick.empty() && !(keys && keys->enabled()) && isInFront(engine, button);
}

std::vector<UiButton*> focusableButtons(const Engine& engine) {
  std::vector<UiButton*> buttons;
  forEachShownUi(engine, [&](GameObject& object) {
    if (UiButton* button = object.get<UiButton>(); button && canHoldFocus(engine, *button)) buttons.push_back(button);
  });
  return buttons;
}

int fittedFontSize(const GameObject& object, Assets& assets) {
  constexpr int kSmallestFont = 8;
  UiText* text = object.get<UiText>();
  if (!text) return 0;
  const UiRect* rect = object.get<UiRect>();
  const Vec2 box = rect ? rect->size : Vec2{};
  if (box.x <= 0.0f || box.y <= 0.0f || text->text().empty()) return text->fontSize;
  UiText::Fit& fit = text->fit_;
  if (fit.fontSize == text->fontSize && fit.box == box && fit.text == text->text()) return fit.fitted;

  auto tooLarge = [&](int size) {
    const TextImage image = assets.text(text->text(), styleOf(*text, size));
    return image.texture && (float(image.width) > box.x || float(image.height) > box.y);
  };
  int size = text->fontSize;
  if (size > kSmallestFont && tooLarge(size)) {
    // Text grows about in proportion to its font size: one guess, then the last steps down.
    const TextImage full = assets.text(text->text(), styleOf(*text, size));
    const float ratio = std::min(box.x / float(full.width), box.y / float(full.height));
    size = std::clamp(int(float(size) * ratio), kSmallestFont, size - 1);
    while (size > kSmallestFont && tooLarge(size)) --size;
  }
  fit = {text->text(), text->fontSize, box, size};
  return size;
}

void drawUi(Engine& engine, SDL_Renderer& renderer, Assets& assets) {
  forEachShownUi(engine, [&](GameObject& object) {
    drawImage(object, renderer, assets);
    drawText(object, assets);
  });
  if (const UiButton* focused = engine.input().focusedButton()) drawFocusFrame(focused->gameObject(), renderer);
}

}  // namespace eng
