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

// Every object that could catch a press, in drawing order, each with its canvas: shown or not,
// so the list changes only with the scene's objects and components (and the canvases' order).
// Its components are looked up once, as is every UiGroup and every object from it up to its
// canvas, so a hit test reads only transforms and flags.
struct HitTarget {
  GameObject* object;
  const UiCanvas* canvas;
  const UiButton* button;
  const UiImage* image;
  const UiRect* size;
  std::vector<const UiGroup*> groups;
  std::vector<const GameObject*> upToCanvas;  // the object first, its canvas (or top) last
  std::vector<UiButton*> buttonsUp;           // each object's button along upToCanvas, nearest first
  bool isCanvas = false;

  // canvasRect(*object), worked out as it does, without looking up components.
  Rect rect() const {
    Placement placement{};
    for (auto o = upToCanvas.rbegin(); o != upToCanvas.rend(); ++o) {
      const Transform& t = (*o)->transform();
      const Vec2 local{t.localPosition.x, t.localPosition.y};
      placement = o == upToCanvas.rbegin()
                      ? Placement{local, t.localScale}
                      : Placement{placement.centre + Vec2{local.x * placement.scale.x, local.y * placement.scale.y},
                                  {t.localScale.x * placement.scale.x, t.localScale.y * placement.scale.y}};
    }
    const float w = size->size.x * std::fabs(placement.scale.x), h = size->size.y * std::fabs(placement.scale.y);
    if (isCanvas) return {placement.centre.x, placement.centre.y, w, h};
    return {placement.centre.x - w / 2.0f, placement.centre.y - h / 2.0f, w, h};
  }

  // button->acceptsPresses(), from the groups listed here.
  bool buttonAcceptsPresses() const {
    return button->interactable && std::none_of(groups.begin(), groups.end(),
                                                [](const UiGroup* g) { return g->enabled() && !g->interactable; });
  }

  bool catchesPresses() const {
    const bool target = (button && button->enabled()) || (image && image->enabled() && image->raycastTarget);
    // Fully faded groups let presses through too, so an invisible panel never blocks a button.
    return target && std::none_of(groups.begin(), groups.end(), [](const UiGroup* g) {
             return g->enabled() && (!g->blocksRaycasts || g->alpha <= 0.0f);
           });
  }
};
struct HitTargets {
  std::uint64_t version = 0;
  std::vector<std::pair<const UiCanvas*, int>> canvasOrder;
  std::vector<HitTarget> targets;
};

std::vector<UiCanvas*> canvasesInOrder(const Engine& engine) {
  std::vector<UiCanvas*> canvases = engine.all<UiCanvas>();
  std::stable_sort(canvases.begin(), canvases.end(),
                   [](const UiCanvas* a, const UiCanvas* b) { return a->sortingOrder < b->sortingOrder; });
  return canvases;
}

void listTargets(GameObject& object, const UiCanvas& canvas, std::vector<HitTarget>& out) {
  const UiButton* button = object.get<UiButton>();
  const UiImage* image = object.get<UiImage>();
  if (const UiRect* size = object.get<UiRect>(); size && (button || image)) {
    HitTarget target{&object, &canvas, button, image, size, {}, {}, {}, isCanvas(object)};
    anyUpToCanvas(object, [&](const GameObject& o) {
      if (const UiGroup* group = o.get<UiGroup>()) target.groups.push_back(group);
      if (UiButton* up = o.get<UiButton>()) target.buttonsUp.push_back(up);
      target.upToCanvas.push_back(&o);
      return false;
    });
    out.push_back(std::move(target));
  }
  for (const auto& child : object.children())
    if (!isCanvas(*child)) listTargets(*child, canvas, out);
}

const std::vector<HitTarget>& hitTargets(const Engine& engine) {
  static HitTargets kept;
  // The same objects and components: only a canvas's sortingOrder may have changed.
  if (kept.version == engine.structureVersion() &&
      std::all_of(kept.canvasOrder.begin(), kept.canvasOrder.end(),
                  [](const auto& canvas) { return canvas.first->sortingOrder == canvas.second; }))
    return kept.targets;
  kept = {engine.structureVersion(), {}, {}};
  for (const UiCanvas* canvas : canvasesInOrder(engine)) kept.canvasOrder.emplace_back(canvas, canvas->sortingOrder);
  for (const auto& [canvas, sortingOrder] : kept.canvasOrder) listTargets(canvas->gameObject(), *canvas, kept.targets);
  return kept.targets;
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

void drawImage(const GameObject& object, Assets& assets) {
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
    assets.fill({rect.x, rect.y, rect.w, rect.h}, tint);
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
  const float padding = text->padding * std::fabs(scale.x);
  if (text->align == TextAlign::Left) x = rect.x + padding;
  if (text->align == TextAlign::Right) x = rect.x + rect.w - padding - w;
  const SDL_FRect where{x, rect.centre().y - h / 2.0f, w, h};
  assets.draw(image.texture, where, {255, 255, 255, alpha}, -object.rotation());
}

// A bright frame with a dark edge, so it shows on light and dark buttons alike.
void drawFocusFrame(const GameObject& object, Assets& assets) {
  const std::uint8_t alpha = scaled(255, uiAlpha(object));
  const Rect r = canvasRect(object);
  auto frame = [&](float gap, float thickness, Color c) {
    const float x = r.x - gap, y = r.y - gap, w = r.w + 2 * gap, h = r.h + 2 * gap;
    const SDL_FRect sides[] = {{x, y, w, thickness},
                               {x, y + h - thickness, w, thickness},
                               {x, y + thickness, thickness, h - 2 * thickness},
                               {x + w - thickness, y + thickness, thickness, h - 2 * thickness}};
    for (const SDL_FRect& side : sides) assets.fill(side, {c.r, c.g, c.b, scaled(c.a, alpha / 255.0f)});
  };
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
  for (UiCanvas* canvas : canvasesInOrder(engine))
    if (canvas->isActiveAndEnabled()) visitTree(canvas->gameObject(), visit);
}

namespace {

// The last drawn object at the point that catches presses; null when none does.
const HitTarget* topmostTargetAt(const Engine& engine, Vec2 canvasPoint) {
  // The topmost is the last drawn: look from the top down and stop at the first.
  const std::vector<HitTarget>& targets = hitTargets(engine);
  for (auto it = targets.rbegin(); it != targets.rend(); ++it)
    if (it->object->activeInHierarchy() && it->canvas->enabled() && it->catchesPresses() &&
        it->rect().contains(canvasPoint))
      return &*it;
  return nullptr;
}

GameObject* topmostAt(const Engine& engine, Vec2 canvasPoint) {
  const HitTarget* top = topmostTargetAt(engine, canvasPoint);
  return top ? top->object : nullptr;
}

// The button's own hit-test entry; null for a button without a rect.
const HitTarget* targetOf(const Engine& engine, const UiButton& button) {
  for (const HitTarget& target : hitTargets(engine))
    if (target.button == &button) return &target;
  return nullptr;
}

bool acceptsPresses(const Engine& engine, const UiButton& button) {
  const HitTarget* own = targetOf(engine, button);
  return own ? own->buttonAcceptsPresses() : button.acceptsPresses();
}

}  // namespace

UiButton* buttonAt(const Engine& engine, Vec2 canvasPoint) {
  const HitTarget* top = topmostTargetAt(engine, canvasPoint);
  if (!top) return nullptr;
  const auto taker = std::find_if(top->buttonsUp.begin(), top->buttonsUp.end(),
                                  [](const UiButton* button) { return button->enabled(); });
  return taker != top->buttonsUp.end() && acceptsPresses(engine, **taker) ? *taker : nullptr;
}

bool isInFront(const Engine& engine, const UiButton& button) {
  if (!button.isActiveAndEnabled()) return false;
  const HitTarget* own = targetOf(engine, button);
  if (!(own ? own->buttonAcceptsPresses() : button.acceptsPresses())) return false;
  const Rect rect = own ? own->rect() : canvasRect(button.gameObject());
  // A panel slid off the canvas keeps its buttons there, out of reach.
  const Rect canvas{0.0f, 0.0f, float(kCanvasWidth), float(kCanvasHeight)};
  return rect.w > 0.0f && rect.h > 0.0f && canvas.contains(rect.centre()) && buttonAt(engine, rect.centre()) == &button;
}

namespace {

// The last focus scope drawn whose centre is on the canvas (one slid away holds nothing), while
// that centre is not covered (an overlay over everything takes the focus as any cover does);
// null when there is none.
const GameObject* frontFocusScope(const Engine& engine) {
  const Rect canvas{0.0f, 0.0f, float(kCanvasWidth), float(kCanvasHeight)};
  const GameObject* front = nullptr;
  forEachShownUi(engine, [&](GameObject& object) {
    const UiFocusScope* scope = object.get<UiFocusScope>();
    if (scope && scope->enabled() && canvas.contains(canvasRect(object).centre())) front = &object;
  });
  if (!front) return nullptr;
  const GameObject* top = topmostAt(engine, canvasRect(*front).centre());
  const bool covered = !top || !anyUpToCanvas(*top, [front](const GameObject& o) { return &o == front; });
  return covered ? nullptr : front;
}

bool canHoldFocusIn(const Engine& engine, const UiButton& button, const GameObject* scope) {
  const KeyBinding* keys = button.gameObject().get<KeyBinding>();
  const bool inScope =
      !scope || anyUpToCanvas(button.gameObject(), [scope](const GameObject& o) { return &o == scope; });
  return inScope && !button.onClick.empty() && !(keys && keys->enabled()) && isInFront(engine, button);
}

}  // namespace

bool canHoldFocus(const Engine& engine, const UiButton& button) {
  return canHoldFocusIn(engine, button, frontFocusScope(engine));
}

std::vector<UiButton*> focusableButtons(const Engine& engine) {
  const GameObject* scope = frontFocusScope(engine);
  std::vector<UiButton*> buttons;
  forEachShownUi(engine, [&](GameObject& object) {
    if (UiButton* button = object.get<UiButton>(); button && canHoldFocusIn(engine, *button, scope))
      buttons.push_back(button);
  });
  return buttons;
}

int fittedFontSize(const GameObject& object, Assets& assets) {
  constexpr int kSmallestFont = 8;
  UiText* text = object.get<UiText>();
  if (!text) return 0;
  const UiRect* rect = object.get<UiRect>();
  const Vec2 box = rect ? Vec2{rect->size.x - 2.0f * text->padding, rect->size.y} : Vec2{};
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

void drawUi(Engine& engine, Assets& assets) {
  forEachShownUi(engine, [&](GameObject& object) {
    drawImage(object, assets);
    drawText(object, assets);
  });
  if (const UiButton* focused = engine.input().focusedButton()) drawFocusFrame(focused->gameObject(), assets);
}

}  // namespace eng
