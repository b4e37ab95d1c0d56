// Tweens: curves, clocks, delays, completion and the end of the object they move.
#include "engine/tween.h"
#include "engine/engine.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

constexpr double kFrame = 1.0 / 60.0;

void run(eng::Engine& e, double seconds, double dt = kFrame) {
  for (double t = 0.0; t < seconds - 1e-9; t += dt) e.frame(dt);
}

struct CurveCase {
  eng::Ease curve;
  const char* name;
  float halfway;  // worked out by hand from each curve's formula
};

const std::vector<CurveCase> kCurves{
    {eng::Ease::Linear, "linear", 0.5f},
    {eng::Ease::QuadOut, "quadOut", 0.75f},
    {eng::Ease::CubicInOut, "cubicInOut", 0.5f},
    {eng::Ease::BackOut, "backOut", 1.0876975f},
    {eng::Ease::ElasticOut, "elasticOut", 1.015625f},
    {eng::Ease::ExpoOut, "expoOut", 0.96875f},
    {eng::Ease::Spring, "spring", 1.0510158f},
};

TEST(TweenCurve, StartsAtZeroEndsExactlyAtOneAndIsEasedHalfway) {
  for (const CurveCase& c : kCurves) {
    EXPECT_EQ(eng::ease(c.curve, 0.0f), 0.0f) << c.name;
    EXPECT_NEAR(eng::ease(c.curve, 0.5f), c.halfway, 1e-5f) << c.name;
    EXPECT_EQ(eng::ease(c.curve, 1.0f), 1.0f) << c.name;
    EXPECT_EQ(eng::ease(c.curve, 1.5f), 1.0f) << c.name << " past the end";
    EXPECT_EQ(eng::ease(c.curve, -0.5f), 0.0f) << c.name << " before the start";
  }
}

// Penner's back-out (overshoot 1.70158) and exponential out, and the spring worked out from its
// formula, a little after the start and a little before the end.
TEST(TweenCurve, MatchesPublishedValuesNearBothEnds) {
  struct Point {
    eng::Ease curve;
    float t;
    float value;
  };
  for (const Point& p : {Point{eng::Ease::Linear, 0.1f, 0.1f}, Point{eng::Ease::Linear, 0.9f, 0.9f},
                         Point{eng::Ease::BackOut, 0.1f, 0.408828f}, Point{eng::Ease::BackOut, 0.25f, 0.8174097f},
                         Point{eng::Ease::BackOut, 0.75f, 1.0641366f}, Point{eng::Ease::BackOut, 0.9f, 1.0143142f},
                         Point{eng::Ease::ExpoOut, 0.1f, 0.5f}, Point{eng::Ease::ExpoOut, 0.25f, 0.8232233f},
                         Point{eng::Ease::ExpoOut, 0.75f, 0.9944757f}, Point{eng::Ease::ExpoOut, 0.9f, 0.9980469f},
                         Point{eng::Ease::Spring, 0.1f, 0.3128766f}, Point{eng::Ease::Spring, 0.25f, 0.6633367f},
                         Point{eng::Ease::Spring, 0.75f, 0.9863451f}, Point{eng::Ease::Spring, 0.9f, 1.0042181f}})
    EXPECT_NEAR(eng::ease(p.curve, p.t), p.value, 2e-5f) << static_cast<int>(p.curve) << " at " << p.t;
}

TEST(TweenCurve, SpringOvershootsThenSettlesOnOne) {
  float highest = 0.0f;
  for (int i = 0; i <= 100; ++i) highest = std::max(highest, eng::ease(eng::Ease::Spring, i / 100.0f));
  EXPECT_GT(highest, 1.05f);
  EXPECT_NEAR(eng::ease(eng::Ease::Spring, 0.99f), 1.0f, 0.01f);
  EXPECT_EQ(eng::ease(eng::Ease::Spring, 1.0f), 1.0f);
}

TEST(TweenMove, IsEasedHalfwayAndLandsExactlyOnTheTarget) {
  for (const CurveCase& c : kCurves) {
    eng::Engine e;
    eng::GameObject& box = e.createObject("box");
    box.setPosition({10.0f, 20.0f});
    eng::tweenMove(box, {110.0f, -30.0f}, 1.0f, c.curve);
    run(e, 0.5, 0.25);
    EXPECT_NEAR(box.position().x, 10.0f + 100.0f * c.halfway, 1e-3f) << c.name;
    EXPECT_NEAR(box.position().y, 20.0f - 50.0f * c.halfway, 1e-3f) << c.name;
    run(e, 0.5, 0.25);
    EXPECT_EQ(box.position(), (eng::Vec2{110.0f, -30.0f})) << c.name;
  }
}

TEST(TweenMove, WorldTargetUnderAMovedParentAndLocalTargetKeepingDepth) {
  eng::Engine e;
  eng::GameObject& parent = e.createObject("parent");
  parent.transform().localPosition = {100.0f, 50.0f, 0.0f};
  parent.transform().localScale = {2.0f, 2.0f};
  eng::GameObject& world = parent.addChild("world");
  eng::GameObject& local = parent.addChild("local");
  local.transform().localPosition.z = 3.0f;
  eng::tweenMove(world, {300.0f, 250.0f}, 0.5f, eng::Ease::Spring);
  eng::tweenMoveLocal(local, {10.0f, -10.0f}, 0.5f, eng::Ease::Spring);
  run(e, 1.0);
  EXPECT_NEAR(world.position().x, 300.0f, 1e-3f);
  EXPECT_NEAR(world.position().y, 250.0f, 1e-3f);
  EXPECT_EQ(world.transform().localPosition, (eng::Vec3{100.0f, 100.0f, 0.0f}));
  EXPECT_EQ(local.transform().localPosition, (eng::Vec3{10.0f, -10.0f, 3.0f}));
}

TEST(TweenClock, GameTimeStandsStillAtScaleZeroRealTimeDoesNot) {
  eng::Engine e;
  eng::GameObject& game = e.createObject("game");
  eng::GameObject& real = e.createObject("real");
  eng::tweenMove(game, {100.0f, 0.0f}, 1.0f, eng::Ease::Linear);
  eng::tweenMove(real, {100.0f, 0.0f}, 1.0f, eng::Ease::Linear).ignoreTimeScale();
  e.time().setTimeScale(0.0f);
  run(e, 0.5);
  EXPECT_EQ(game.position().x, 0.0f);
  EXPECT_NEAR(real.position().x, 50.0f, 0.1f);
  run(e, 0.5);
  EXPECT_EQ(real.position().x, 100.0f);

  e.time().setTimeScale(2.0f);
  run(e, 0.25);
  EXPECT_NEAR(game.position().x, 50.0f, 0.1f);
}

TEST(TweenClock, HiddenObjectWaitsUntilShownAgain) {
  eng::Engine e;
  eng::GameObject& box = e.createObject("box");
  eng::tweenMove(box, {100.0f, 0.0f}, 1.0f, eng::Ease::Linear);
  run(e, 0.25);
  box.setActive(false);
  run(e, 2.0);
  EXPECT_NEAR(box.position().x, 25.0f, 0.1f);
  box.setActive(true);
  run(e, 0.75);
  EXPECT_EQ(box.position().x, 100.0f);
}

TEST(TweenDelay, WaitsThenStartsFromWhereTheObjectIsThen) {
  eng::Engine e;
  eng::GameObject& box = e.createObject("box");
  int completions = 0;
  eng::tweenMove(box, {100.0f, 0.0f}, 0.5f, eng::Ease::Linear).delay(0.5f).onComplete([&] { ++completions; });
  run(e, 0.25, 0.125);
  EXPECT_EQ(box.position().x, 0.0f);
  box.setPosition({50.0f, 0.0f});  // moved by something else while the tween waits
  run(e, 0.25, 0.125);
  EXPECT_EQ(box.position().x, 50.0f);
  run(e, 0.25, 0.125);
  EXPECT_FLOAT_EQ(box.position().x, 75.0f);
  EXPECT_EQ(completions, 0);
  run(e, 0.25, 0.125);
  EXPECT_EQ(box.position().x, 100.0f);
  EXPECT_EQ(completions, 1);
}

TEST(TweenCompletion, RunsOnceAndMayStartTheNextTween) {
  eng::Engine e;
  eng::GameObject& button = e.createObject("button");
  int completions = 0;
  eng::tweenScale(button, {1.2f, 1.2f}, 0.5f).onComplete([&] {
    ++completions;
    EXPECT_EQ(button.transform().localScale, (eng::Vec2{1.2f, 1.2f}));
    eng::tweenScale(button, {1.0f, 1.0f}, 0.5f);
  });
  run(e, 0.75);
  EXPECT_EQ(completions, 1);
  EXPECT_LT(button.transform().localScale.x, 1.2f);
  run(e, 2.0);
  EXPECT_EQ(completions, 1);
  EXPECT_EQ(button.transform().localScale, (eng::Vec2{1.0f, 1.0f}));
  EXPECT_EQ(eng::Tweener::of(button).runningCount(), 0u);
}

TEST(TweenCompletion, CancelledTweenStopsWhereItIsWithoutCompleting) {
  eng::Engine e;
  eng::GameObject& box = e.createObject("box");
  bool completed = false;
  eng::TweenHandle move = eng::tweenMove(box, {100.0f, 0.0f}, 1.0f, eng::Ease::Linear);
  move.onComplete([&] { completed = true; });
  run(e, 0.5);
  EXPECT_TRUE(move.running());
  move.cancel();
  const float stopped = box.position().x;
  run(e, 1.0);
  EXPECT_EQ(box.position().x, stopped);
  EXPECT_FALSE(completed);
  EXPECT_FALSE(move.running());
}

TEST(TweenValue, ReportsEveryStepAndEndsOnTheTarget) {
  eng::Engine e;
  eng::GameObject& owner = e.createObject("owner");
  std::vector<float> seen;
  eng::tweenValue(owner, 1.0f, 0.0f, 0.5f, eng::Ease::QuadOut, [&](float v) { seen.push_back(v); });
  run(e, 1.0);
  ASSERT_GE(seen.size(), 29u);
  EXPECT_LE(seen.size(), 31u);
  EXPECT_TRUE(std::is_sorted(seen.rbegin(), seen.rend()));
  EXPECT_EQ(seen.back(), 0.0f);
}

TEST(TweenLifetime, TweensOfADestroyedObjectAreDropped) {
  eng::Engine e;
  eng::GameObject& panel = e.createObject("panel");
  eng::GameObject& title = panel.addChild("title");
  bool completed = false;
  int updates = 0;
  eng::TweenHandle move = eng::tweenMove(title, {100.0f, 0.0f}, 1.0f).onComplete([&] { completed = true; });
  eng::tweenValue(panel, 0.0f, 1.0f, 1.0f, eng::Ease::Linear, [&](float) { ++updates; });
  run(e, 0.25);
  e.destroy(panel);
  e.frame(kFrame);
  const int updatesBeforeGone = updates;
  run(e, 2.0);
  EXPECT_FALSE(completed);
  EXPECT_EQ(updates, updatesBeforeGone);
  EXPECT_FALSE(move.running());
  move.cancel();
  move.delay(1.0f).ignoreTimeScale().onComplete([] {});
}

}  // namespace
