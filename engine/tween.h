#pragma once
// Tweens: move, scale or fade something to a target over a time with an easing.
//
//   eng::tweenMove(panel, target.position(), 1.0f, eng::Ease::Spring).ignoreTimeScale();
//   eng::tweenScale(button, {1.2f, 1.2f}, 0.5f).delay(0.4f).onComplete([&] { ... });
//
// A tween lives in the Tweener behaviour of the object it moves (or of the owner of a value
// tween), so it ends with that object and pauses while the object is hidden. Tweeners run
// in the frame's update phase; a tween starts advancing on the frame after the one that
// asked for it, whatever the order of the behaviours. Tweens of one object run in the order
// they were asked for, so a later one overrides an earlier one on the same property.
#include "engine/math.h"
#include "engine/object.h"

#include <functional>
#include <memory>
#include <vector>

namespace eng {

// Penner's curves (as tweeny has them) and the game's own spring.
enum class Ease {
  Linear,
  QuadIn,
  QuadOut,
  QuadInOut,
  CubicIn,
  CubicOut,
  CubicInOut,
  ExpoIn,
  ExpoOut,
  ExpoInOut,
  BackIn,
  BackOut,
  BackInOut,
  ElasticIn,
  ElasticOut,
  ElasticInOut,
  BounceIn,
  BounceOut,
  BounceInOut,
  // Overshoots the target and settles on it.
  Spring,
};

// The fraction of the way covered after the fraction t of the time (t clamped to 0..1);
// exactly 0 at the start and exactly 1 at the end, whatever the curve does between.
float ease(Ease curve, float t);

struct Tween;

// Refers to a tween that may have ended; on an ended tween everything does nothing.
class TweenHandle {
 public:
  TweenHandle() = default;

  // Waits this long (on the tween's own clock) before starting; the start value is taken then.
  TweenHandle& delay(float seconds);
  // Runs on real time, so it also moves while the game is paused.
  TweenHandle& ignoreTimeScale();
  // Runs once, right after the tween has put its target in place.
  TweenHandle& onComplete(std::function<void()> done);
  // Stops it where it is; its completion does not run.
  void cancel();
  bool running() const;

 private:
  friend class Tweener;
  explicit TweenHandle(std::weak_ptr<Tween> tween) : tween_(std::move(tween)) {}
  std::weak_ptr<Tween> tween_;
};

// The default curve is exponential ease-out.
TweenHandle tweenMove(GameObject& object, Vec2 worldTarget, float seconds, Ease curve = Ease::ExpoOut);
TweenHandle tweenMoveLocal(GameObject& object, Vec2 localTarget, float seconds, Ease curve = Ease::ExpoOut);
// In 3D, for objects that no dynamic body moves.
TweenHandle tweenMove3D(GameObject& object, glm::vec3 worldTarget, float seconds, Ease curve = Ease::ExpoOut);
TweenHandle tweenScale(GameObject& object, Vec2 target, float seconds, Ease curve = Ease::ExpoOut);
// Calls onUpdate with the value every frame it runs, the last time with exactly `to`.
TweenHandle tweenValue(GameObject& owner, float from, float to, float seconds, Ease curve,
                       std::function<void(float)> onUpdate);

// Runs the tweens of its object; added by the tween functions the first time they need it.
class Tweener : public Behaviour {
 public:
  ENG_BEHAVIOUR(Tweener)

  static Tweener& of(GameObject& object);
  std::size_t runningCount() const { return tweens_.size(); }

  void update() override;

 private:
  // Called when the tween starts, after its delay: takes the start value and returns what
  // to do with each eased fraction of the way.
  using Begin = std::function<std::function<void(float)>()>;

  TweenHandle add(float seconds, Ease curve, Begin begin);
  void advance(Tween& tween);

  friend TweenHandle tweenMove(GameObject&, Vec2, float, Ease);
  friend TweenHandle tweenMoveLocal(GameObject&, Vec2, float, Ease);
  friend TweenHandle tweenMove3D(GameObject&, glm::vec3, float, Ease);
  friend TweenHandle tweenScale(GameObject&, Vec2, float, Ease);
  friend TweenHandle tweenValue(GameObject&, float, float, float, Ease, std::function<void(float)>);

  std::vector<std::shared_ptr<Tween>> tweens_;
};

}  // namespace eng
