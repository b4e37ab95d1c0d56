#include "engine/tween.h"

#include "engine/engine.h"

#include <tweeny/tweeny.h>

#include <algorithm>
#include <cmath>

namespace eng {

struct Tween {
  float seconds = 0.0f;
  Ease curve = Ease::Linear;
  std::function<std::function<void(float)>()> begin;
  std::function<void(float)> apply;  // set once the tween has started
  std::function<void()> complete;
  double delay = 0.0;
  double elapsed = 0.0;  // delay included
  bool realTime = false;
  long askedInFrame = 0;
  bool ended = false;
};

namespace {

// Frame times are floats: sixty frames of 1/60 s may fall a hair short of a second.
constexpr double kTimeSlack = 1e-6;

float spring(float t) {
  const float rest = 1.0f - t;
  return (std::sin(t * kPi * (0.2f + 2.5f * t * t * t)) * std::pow(rest, 2.2f) + t) * (1.0f + 1.2f * rest);
}

template <class Curve>
float penner(Curve curve, float t) {
  return curve.run(t, 0.0f, 1.0f);
}

float curveAt(Ease curve, float t) {
  using E = tweeny::easing;
  switch (curve) {
    case Ease::Linear: return penner(E::linear, t);
    case Ease::QuadIn: return penner(E::quadraticIn, t);
    case Ease::QuadOut: return penner(E::quadraticOut, t);
    case Ease::QuadInOut: return penner(E::quadraticInOut, t);
    case Ease::CubicIn: return penner(E::cubicIn, t);
    case Ease::CubicOut: return penner(E::cubicOut, t);
    case Ease::CubicInOut: return penner(E::cubicInOut, t);
    case Ease::ExpoIn: return penner(E::exponentialIn, t);
    case Ease::ExpoOut: return penner(E::exponentialOut, t);
    case Ease::ExpoInOut: return penner(E::exponentialInOut, t);
    case Ease::BackIn: return penner(E::backIn, t);
    case Ease::BackOut: return penner(E::backOut, t);
    case Ease::BackInOut: return penner(E::backInOut, t);
    case Ease::ElasticIn: return penner(E::elasticIn, t);
    case Ease::ElasticOut: return penner(E::elasticOut, t);
    case Ease::ElasticInOut: return penner(E::elasticInOut, t);
    case Ease::BounceIn: return penner(E::bounceIn, t);
    case Ease::BounceOut: return penner(E::bounceOut, t);
    case Ease::BounceInOut: return penner(E::bounceInOut, t);
    case Ease::Spring: return spring(t);
  }
  return t;
}

// Exact at both ends, so a finished tween lands on its target to the bit.
float lerp(float a, float b, float f) { return a * (1.0f - f) + b * f; }
Vec2 lerp(Vec2 a, Vec2 b, float f) { return {lerp(a.x, b.x, f), lerp(a.y, b.y, f)}; }

}  // namespace

float ease(Ease curve, float t) {
  // Some of Penner's curves only come close to their ends (easeOutExpo stops at 0.999).
  if (!(t > 0.0f)) return 0.0f;
  if (t >= 1.0f) return 1.0f;
  return curveAt(curve, t);
}

TweenHandle& TweenHandle::delay(float seconds) {
  if (auto tween = tween_.lock()) tween->delay = std::max(0.0f, seconds);
  return *this;
}

TweenHandle& TweenHandle::ignoreTimeScale() {
  if (auto tween = tween_.lock()) tween->realTime = true;
  return *this;
}

TweenHandle& TweenHandle::onComplete(std::function<void()> done) {
  if (auto tween = tween_.lock()) tween->complete = std::move(done);
  return *this;
}

void TweenHandle::cancel() {
  if (auto tween = tween_.lock()) tween->ended = true;
}

bool TweenHandle::running() const {
  auto tween = tween_.lock();
  return tween && !tween->ended;
}

Tweener& Tweener::of(GameObject& object) {
  if (Tweener* existing = object.get<Tweener>()) return *existing;
  return object.add<Tweener>();
}

TweenHandle Tweener::add(float seconds, Ease curve, Begin begin) {
  auto tween = std::make_shared<Tween>();
  tween->seconds = std::max(0.0f, seconds);
  tween->curve = curve;
  tween->begin = std::move(begin);
  tween->askedInFrame = engine().time().frame();
  tweens_.push_back(tween);
  return TweenHandle(tween);
}

void Tweener::update() {
  // A copy: a completion may start or cancel tweens of this object.
  const auto tweens = tweens_;
  for (const auto& tween : tweens)
    if (!tween->ended && tween->askedInFrame != engine().time().frame()) advance(*tween);
  std::erase_if(tweens_, [](const auto& tween) { return tween->ended; });
}

void Tweener::advance(Tween& tween) {
  const Time& time = engine().time();
  tween.elapsed += tween.realTime ? time.unscaledDeltaTime() : time.deltaTime();
  const double running = tween.elapsed - tween.delay;
  if (running < -kTimeSlack) return;
  if (!tween.apply) tween.apply = tween.begin();
  const bool finished = running >= tween.seconds - kTimeSlack;
  tween.apply(finished ? 1.0f : ease(tween.curve, static_cast<float>(running / tween.seconds)));
  // The update may have cancelled it.
  if (!finished || tween.ended) return;
  tween.ended = true;
  if (tween.complete) tween.complete();
}

TweenHandle tweenMove(GameObject& object, Vec2 worldTarget, float seconds, Ease curve) {
  // The tweener lives on the object, so the object outlives every call below.
  return Tweener::of(object).add(seconds, curve, [&object, worldTarget] {
    const Vec2 from = object.position();
    return [&object, from, worldTarget](float f) { object.setPosition(lerp(from, worldTarget, f)); };
  });
}

TweenHandle tweenMove3D(GameObject& object, glm::vec3 worldTarget, float seconds, Ease curve) {
  return Tweener::of(object).add(seconds, curve, [&object, worldTarget] {
    const glm::vec3 from = object.position3D();
    return [&object, from, worldTarget](float f) { object.setPosition3D(from + (worldTarget - from) * f); };
  });
}

TweenHandle tweenMoveLocal(GameObject& object, Vec2 localTarget, float seconds, Ease curve) {
  return Tweener::of(object).add(seconds, curve, [&object, localTarget] {
    Vec3& position = object.transform().localPosition;
    const Vec2 from{position.x, position.y};
    return [&position, from, localTarget](float f) {
      const Vec2 now = lerp(from, localTarget, f);
      position.x = now.x;
      position.y = now.y;
    };
  });
}

TweenHandle tweenScale(GameObject& object, Vec2 target, float seconds, Ease curve) {
  return Tweener::of(object).add(seconds, curve, [&object, target] {
    Vec2& scale = object.transform().localScale;
    const Vec2 from = scale;
    return [&scale, from, target](float f) { scale = lerp(from, target, f); };
  });
}

TweenHandle tweenValue(GameObject& owner, float from, float to, float seconds, Ease curve,
                       std::function<void(float)> onUpdate) {
  return Tweener::of(owner).add(seconds, curve, [from, to, onUpdate = std::move(onUpdate)] {
    return [from, to, onUpdate](float f) { onUpdate(lerp(from, to, f)); };
  });
}

}  // namespace eng
