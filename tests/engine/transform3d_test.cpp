// The 3D form of the transform: world poses through turned and scaled parents, the 2D turn as
// a spin about the object's own z, and 3D moves by tween.
#include "engine/engine.h"
#include "engine/tween.h"

#include <glm/gtc/quaternion.hpp>
#include <gtest/gtest.h>

namespace {

constexpr float kTolerance = 1e-5f;

void expectNear(glm::vec3 actual, glm::vec3 expected) {
  EXPECT_NEAR(actual.x, expected.x, kTolerance);
  EXPECT_NEAR(actual.y, expected.y, kTolerance);
  EXPECT_NEAR(actual.z, expected.z, kTolerance);
}

TEST(Transform3D, ChildPosesComposeThroughTurnedAndScaledParents) {
  eng::Engine e;
  eng::GameObject& parent = e.createObject("Parent");
  parent.transform().localPosition = {1.0f, 2.0f, 3.0f};
  parent.transform().localOrientation = glm::angleAxis(glm::radians(90.0f), glm::vec3{0.0f, 1.0f, 0.0f});
  parent.transform().setLocalScale3D({2.0f, 2.0f, 2.0f});
  eng::GameObject& child = parent.addChild("Child");
  child.transform().localPosition = {1.0f, 0.0f, 0.0f};  // a quarter turn about y sends +x to -z

  expectNear(child.position3D(), {1.0f, 2.0f, 1.0f});
  expectNear(child.lossyScale3D(), glm::vec3(2.0f));
  expectNear(child.rotation3D() * glm::vec3{1.0f, 0.0f, 0.0f}, {0.0f, 0.0f, -1.0f});

  // Setting world poses goes back through the parent.
  child.setPosition3D({5.0f, 2.0f, 3.0f});
  EXPECT_NEAR(child.transform().localPosition.z, 2.0f, kTolerance);
  const glm::quat upright = glm::angleAxis(glm::radians(30.0f), glm::vec3{1.0f, 0.0f, 0.0f});
  child.setRotation3D(upright);
  expectNear(child.rotation3D() * glm::vec3{0.0f, 1.0f, 0.0f}, upright * glm::vec3{0.0f, 1.0f, 0.0f});
}

TEST(Transform3D, TheTwoDimensionalTurnSpinsAboutTheOwnZAndIsKeptBySetRotation) {
  eng::Engine e;
  eng::GameObject& o = e.createObject("Fan");
  o.transform().localOrientation = glm::angleAxis(glm::radians(90.0f), glm::vec3{1.0f, 0.0f, 0.0f});
  o.transform().localRotation = 90.0f;
  // The own z is world -y after the first turn; spinning about it sends +x to +z.
  expectNear(o.rotation3D() * glm::vec3{1.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 1.0f});
  // The 2D reads do not see the 3D turn.
  EXPECT_FLOAT_EQ(o.rotation(), 90.0f);

  const glm::quat target = glm::angleAxis(glm::radians(45.0f), glm::vec3{0.0f, 1.0f, 0.0f});
  o.setRotation3D(target);
  EXPECT_FLOAT_EQ(o.transform().localRotation, 90.0f);
  expectNear(o.rotation3D() * glm::vec3{1.0f, 0.0f, 0.0f}, target * glm::vec3{1.0f, 0.0f, 0.0f});
}

TEST(Transform3D, ATweenMovesA3DPositionToItsWorldTarget) {
  eng::Engine e;
  eng::GameObject& parent = e.createObject("Rig");
  parent.transform().localPosition = {0.0f, 0.0f, 10.0f};
  eng::GameObject& camera = parent.addChild("Camera");
  eng::tweenMove3D(camera, {4.0f, 6.0f, 8.0f}, 0.5f, eng::Ease::Linear);
  for (int i = 0; i < 15; ++i) e.frame(1.0 / 60);
  expectNear(camera.position3D(), {2.0f, 3.0f, 9.0f});
  for (int i = 0; i < 30; ++i) e.frame(1.0 / 60);
  expectNear(camera.position3D(), {4.0f, 6.0f, 8.0f});
  expectNear(
      {camera.transform().localPosition.x, camera.transform().localPosition.y, camera.transform().localPosition.z},
      {4.0f, 6.0f, -2.0f});
}

struct EulerCase {
  glm::vec3 degrees;  // x, y, z as made: z first, then x, then y
  glm::vec3 read;
};

class Euler : public ::testing::TestWithParam<EulerCase> {};

TEST_P(Euler, AnglesComeBackInZeroTo360) {
  const glm::vec3 d = GetParam().degrees;
  const glm::quat q = glm::angleAxis(glm::radians(d.y), glm::vec3{0, 1, 0}) *
                      glm::angleAxis(glm::radians(d.x), glm::vec3{1, 0, 0}) *
                      glm::angleAxis(glm::radians(d.z), glm::vec3{0, 0, 1});
  const glm::vec3 read = eng::eulerDegrees(q);
  EXPECT_NEAR(read.x, GetParam().read.x, 1e-2f);
  EXPECT_NEAR(read.y, GetParam().read.y, 1e-2f);
  EXPECT_NEAR(read.z, GetParam().read.z, 1e-2f);
}

INSTANTIATE_TEST_SUITE_P(Turns, Euler,
                         ::testing::Values(EulerCase{{0, 0, 30}, {0, 0, 30}}, EulerCase{{20, 40, 30}, {20, 40, 30}},
                                           EulerCase{{0, 0, -10}, {0, 0, 350}}, EulerCase{{0, 0, 190}, {0, 0, 190}},
                                           EulerCase{{-30, 0, 0}, {330, 0, 0}}));

}  // namespace
