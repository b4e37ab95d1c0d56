// The state dump shows 3D bodies where they are and hinges at their angle.
#include "app/state_dump.h"
#include "engine/engine.h"
#include "engine/physics3d.h"

#include <gtest/gtest.h>
#include <glm/gtc/quaternion.hpp>

namespace {

const nlohmann::ordered_json* entryNamed(const nlohmann::ordered_json& list, const std::string& name) {
  for (const auto& entry : list)
    if (entry["name"] == name) return &entry;
  return nullptr;
}

TEST(StateDump3D, BodiesGiveTheir3DPoseAndHingesTheirAngle) {
  eng::Engine e;
  e.physics3d().setGravity(glm::vec3(0.0f));
  auto& base = e.createObject("Base");
  base.add<eng::Rigidbody3D>().setBodyType(eng::BodyType3D::Static);
  base.add<eng::BoxCollider3D>();
  auto& arm = e.createObject("Arm");
  arm.setPosition3D({1.5f, 2.0f, -3.0f});
  arm.transform().localOrientation = glm::angleAxis(glm::radians(30.0f), glm::vec3{0.0f, 1.0f, 0.0f});
  arm.add<eng::Rigidbody3D>();
  arm.add<eng::BoxCollider3D>();
  auto& hinge = arm.add<eng::HingeJoint3D>();
  hinge.connectedBody = base.get<eng::Rigidbody3D>();
  e.createObject("Label");
  e.frame(0.02);

  const nlohmann::ordered_json dump = app::stateDump(e);
  const auto* armEntry = entryNamed(dump["objects"], "Arm");
  ASSERT_TRUE(armEntry);
  EXPECT_EQ((*armEntry)["position3D"], (nlohmann::ordered_json{1.5, 2.0, -3.0}));
  EXPECT_NEAR((*armEntry)["rotation3D"][1].get<double>(), 30.0, 1e-3);
  EXPECT_NEAR((*armEntry)["hingeAngle"].get<double>(), 0.0, 1e-3);
  EXPECT_FALSE(entryNamed(dump["objects"], "Base")->contains("hingeAngle"));
  EXPECT_FALSE(entryNamed(dump["objects"], "Label")->contains("position3D"));
}

}  // namespace
