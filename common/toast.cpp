#include "common/toast.h"

#include "engine/input.h"
#include "engine/tween.h"

#include <algorithm>
#include <iterator>
#include <vector>

namespace {

constexpr eng::Vec2 kCentre{640.0f, 240.0f};  // canvas pixels: the top third, centred
// Where a message may go, best first; every screen keeps at least one of them free.
constexpr float kPlacesY[] = {kCentre.y, 76.0f, 420.0f, 560.0f, 660.0f};
constexpr eng::Vec2 kSize{640.0f, 116.0f};
constexpr int kFontSize = 34;
constexpr float kTextPadding = 36.0f;  // the pill picture's rounded frame, kept clear of the words
constexpr float kLookSeconds = 0.25f;
constexpr float kPopFrom = 0.8f;

void dressAsPill(eng::GameObject& object) {
  object.add<eng::UiRect>(kSize);
  // A message never keeps a press from the button under it.
  object.add<eng::UiImage>("ui/panel.png").raycastTarget = false;
  eng::UiText& label = object.add<eng::UiText>("", kFontSize);
  label.bold = true;
  label.padding = kTextPadding;  // a long message shrinks inside the frame, never over it
}

int sortingOrderAround(const eng::GameObject& object) {
  for (const eng::GameObject* o = &object; o; o = o->parent())
    if (const auto* canvas = o->get<eng::UiCanvas>()) return canvas->sortingOrder;
  return 0;
}

// The timed panel is a canvas of its own, placed in absolute canvas pixels by its top-left
// corner: keep it centred on the toast while it scales.
void placeTimedPanel(eng::GameObject& toast, float scale) {
  eng::GameObject& panel = *toast.child(0);
  const eng::Vec2 centre = eng::canvasRect(toast).centre();
  const eng::Vec2 size = panel.get<eng::UiRect>()->size * scale;
  panel.transform().localPosition = {centre.x - size.x / 2.0f, centre.y - size.y / 2.0f, 0.0f};
  panel.transform().localScale = {scale, scale};
}

// The look steps on real time, so a message also comes up over a paused game. Once faded
// out, or popped in whole, it has nothing left to move: the toast re-places its panel itself
// when it moves.
void stepTimedLook(eng::GameObject& toast, eng::UiGroup& group, bool shown) {
  eng::GameObject& panel = group.gameObject();
  if (shown ? group.alpha >= 1.0f && panel.transform().localScale.x == 1.0f : group.alpha <= 0.0f) return;
  const float step = toast.engine().time().unscaledDeltaTime() / kLookSeconds;
  group.alpha = std::clamp(group.alpha + (shown ? step : -step), 0.0f, 1.0f);
  const float pop = kPopFrom + (1.0f - kPopFrom) * eng::ease(eng::Ease::BackOut, group.alpha);
  placeTimedPanel(toast, shown ? pop : panel.transform().localScale.x);
}

// `group` fades the timed pill; it goes with the toast.
eng::AnimatorState lookState(std::string name, bool shown, eng::UiGroup& group) {
  eng::AnimatorState state;
  state.name = std::move(name);
  state.when = [shown](const eng::Animator& animator) { return animator.getBool("On") == shown; };
  state.clip.length = kLookSeconds;
  state.clip.pose = [shown, &group](eng::GameObject& toast, float /*t*/) { stepTimedLook(toast, group, shown); };
  return state;
}

bool overlaps(const eng::Rect& a, const eng::Rect& b) {
  return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}

}  // namespace

Toast::Toast() {
  expose("Hide", [this] { Hide(); });
}

Toast* Toast::findInScene(eng::Engine& engine) { return engine.findComponent<Toast>(); }

// A toast that goes with its scene must not be shown through `current` afterwards.
void Toast::onDestroy() {
  if (current == this) current = nullptr;
}

void Toast::awake() {
  current = this;
  const auto groups = gameObject().getInChildren<eng::UiGroup>();
  _canvasGroup = groups.empty() ? nullptr : groups.front();
  const auto texts = gameObject().getInChildren<eng::UiText>();
  toast_Text = texts.empty() ? nullptr : texts.front();
  if (_canvasGroup) _canvasGroup->alpha = 0.0f;
  animator_ = gameObject().get<eng::Animator>();
  const eng::GameObject* timed = gameObject().child(0);
  timedGroup_ = timed ? timed->get<eng::UiGroup>() : nullptr;
}

void Toast::Show(const std::string& message, float hideDelay) {
  if (toast_Text) toast_Text->setText(message);
  if (_canvasGroup) _canvasGroup->alpha = 1.0f;
  cancelInvoke("Hide");
  invoke("Hide", hideDelay);
}

void Toast::Show(const std::string& text, int time) {
  eng::GameObject* first = gameObject().child(0);
  if (eng::UiText* label = first ? first->get<eng::UiText>() : nullptr) label->setText(text);
  if (animator_) animator_->setBool("On", true);
  startRoutine(wait(time));
}

bool Toast::messageUp() const {
  return (_canvasGroup && _canvasGroup->alpha > 0.0f) || (animator_ && animator_->getBool("On")) ||
         (timedGroup_ && timedGroup_->alpha > 0.0f);
}

void Toast::lateUpdate() {
  if (messageUp()) placeClear();
}

// The first place clear of every button, else the first clear of what must stay readable.
void Toast::placeClear() {
  std::vector<eng::Rect> mustClear, buttons;
  if (eng::UiButton* focused = engine().input().focusedButton())
    mustClear.push_back(eng::canvasRect(focused->gameObject()));
  eng::forEachShownUi(engine(), [&](eng::GameObject& object) {
    if (object.get<ToastKeepsClear>()) mustClear.push_back(eng::canvasRect(object));
  });
  for (eng::UiButton* button : eng::focusableButtons(engine()))
    buttons.push_back(eng::canvasRect(button->gameObject()));
  const eng::Rect now = eng::canvasRect(gameObject());
  auto clearOf = [&](const std::vector<eng::Rect>& rects, float y) {
    const eng::Rect spot{now.x, y - now.h / 2.0f, now.w, now.h};
    return std::none_of(rects.begin(), rects.end(), [&](const eng::Rect& r) { return overlaps(spot, r); });
  };
  const float* place = std::find_if(std::begin(kPlacesY), std::end(kPlacesY),
                                    [&](float y) { return clearOf(mustClear, y) && clearOf(buttons, y); });
  if (place == std::end(kPlacesY))
    place = std::find_if(std::begin(kPlacesY), std::end(kPlacesY), [&](float y) { return clearOf(mustClear, y); });
  const float y = place != std::end(kPlacesY) ? *place : kCentre.y;
  const float shift = y - now.centre().y;
  if (shift == 0.0f) return;
  gameObject().transform().localPosition.y += shift;
  if (eng::GameObject* timed = gameObject().child(0)) placeTimedPanel(gameObject(), timed->transform().localScale.x);
}

void Toast::Hide() {
  if (_canvasGroup) _canvasGroup->alpha = 0.0f;
}

eng::Routine Toast::wait(int time) {
  co_await eng::wait(time);
  if (animator_) animator_->setBool("On", false);
}

// Toast          the fading show's pill: its group and text are the first ones found
//   ToastTimed   child 0, the timed show's pill, faded and popped in by the animator
// A group fades everything below it, and the toast's own group sits at 0 between fading shows;
// a canvas starts a fresh fade, so the timed pill is a canvas of its own (drawn after the
// canvas it is on) and a timed show appears whatever the fading group says.
Toast& buildToast(eng::GameObject& canvas) {
  eng::GameObject& object = canvas.addChild("Toast");
  object.transform().localPosition = {kCentre.x, kCentre.y, 0.0f};
  dressAsPill(object);
  object.add<eng::UiGroup>();

  eng::GameObject& timed = object.addChild("ToastTimed");
  timed.add<eng::UiCanvas>().sortingOrder = sortingOrderAround(canvas);
  dressAsPill(timed);
  eng::UiGroup& timedGroup = timed.add<eng::UiGroup>();
  timedGroup.alpha = 0.0f;
  placeTimedPanel(object, kPopFrom);

  auto& animator = object.add<eng::Animator>();
  animator.addState(lookState("Shown", true, timedGroup));
  animator.addState(lookState("Hidden", false, timedGroup));
  return object.add<Toast>();
}
