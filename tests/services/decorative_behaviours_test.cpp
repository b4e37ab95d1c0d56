// Spinners against the frame rate and the pulsing scale at its limits.
#include "services/decorative_behaviours.h"
#include "engine/engine.h"
#include "engine/time.h"
#include "support/log_capture.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

void runFor(eng::Engine& e, double seconds, double fps) {
  const int frames = int(std::lround(seconds * fps));
  for (int i = 0; i < frames; ++i) e.frame(1.0 / fps);
}

float turnAboutZ(const eng::GameObject& o) {
  const glm::vec3 x = o.rotation3D() * glm::vec3{1.0f, 0.0f, 0.0f};
  return std::atan2(x.y, x.x) * eng::kRadToDeg;
}

TEST(Spinners, TheIconTurnsPerFrameTheFanPerSecond) {
  for (double fps : {30.0, 60.0}) {
    SCOPED_TRACE(fps);
    eng::Engine e;
    auto& icon = e.createObject("Icon");
    icon.add<RotateIcon>();
    auto& fan = e.createObject("Fan");
    fan.add<RotateFan>().zSpeed = 45.0f;
    runFor(e, 1.0, fps);
    EXPECT_NEAR(icon.transform().localRotation, 2.0f * float(fps), 1e-3f);
    EXPECT_NEAR(turnAboutZ(fan), 45.0f, 0.05f);
  }
}

TEST(Spinners, TheFanTurnsAboutItsOwnAxes) {
  eng::Engine e;
  auto& fan = e.createObject("Fan");
  fan.transform().localOrientation = glm::angleAxis(glm::radians(90.0f), glm::vec3{1.0f, 0.0f, 0.0f});
  fan.add<RotateFan>().ySpeed = 90.0f;
  runFor(e, 1.0, 60);
  // Its own y is world +z after the first turn: spinning about it sends its x to world +y.
  const glm::vec3 x = fan.rotation3D() * glm::vec3{1.0f, 0.0f, 0.0f};
  EXPECT_NEAR(x.y, 1.0f, 1e-4f);
}

TEST(ScaleObjectSwing, ALongFrameStopsAtTheLimitAndTurnsBackOnTheSameFrame) {
  eng::Engine e;
  auto& o = e.createObject("Badge");
  o.transform().setLocalScale3D({2.0f, 2.0f, 1.0f});
  auto& s = o.add<ScaleObject>();
  s.stepSize = 3.0f;
  s.speed = 3.0f;     // the shown scale catches up within a third of a second
  e.frame(1.0 / 60);  // starts at 1.2 times its size, then shrinks a little
  EXPECT_FLOAT_EQ(s.baseScale.x, 2.0f);
  EXPECT_FLOAT_EQ(s.currScale, 1.15f);
  EXPECT_FALSE(s.increasingSize);
  const double longest = eng::Time::kMaxFrameGameTime;
  e.frame(longest);  // would go down by 1, to 0.15
  EXPECT_FLOAT_EQ(s.currScale, 0.8f);
  EXPECT_TRUE(s.increasingSize);
  EXPECT_FLOAT_EQ(o.transform().localScale.x, 2.3f);  // the shown scale trails by a frame
  e.frame(longest);
  EXPECT_FLOAT_EQ(o.transform().localScale.x, 1.6f);
  EXPECT_FLOAT_EQ(s.currScale, 1.5f);
  EXPECT_FALSE(s.increasingSize);
}

TEST(ScaleObjectSwing, ReversedLimitsAreLoggedAndUsedInOrder) {
  test::LogCapture log;
  eng::Engine e;
  auto& s = e.createObject("Badge").add<ScaleObject>();
  s.minSize = 2.0f;
  s.maxSize = 0.5f;
  runFor(e, 3.0, 60);
  EXPECT_EQ(s.minSize, 0.5f);
  EXPECT_EQ(s.maxSize, 2.0f);
  EXPECT_GE(s.currScale, 0.5f);
  EXPECT_LE(s.currScale, 2.0f);
  EXPECT_EQ(log.count("error|ScaleObject on \"Badge\": smallest size 2 above the largest 0.5; using them in order"), 1);
}

}  // namespace
