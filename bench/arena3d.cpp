#include "arena3d.h"

#include "engine/render3d.h"

#include <glm/gtc/quaternion.hpp>

#include <string>

namespace bench3d {

namespace {

// The hall and the marks on its floor never move: the view keeps them drawn.
constexpr int kHall = -3;
constexpr int kMarks = -2;

eng::BoxRenderer3D& box(eng::GameObject& parent, const std::string& name, glm::vec3 at, glm::vec3 size,
                        const std::string& texture, eng::BoxMapping mapping = eng::BoxMapping::Faces3x2) {
  eng::GameObject& o = parent.addChild(name);
  o.transform().localPosition = {at.x, at.y, at.z};
  auto& r = o.add<eng::BoxRenderer3D>(size, texture);
  r.mapping = mapping;
  return r;
}

void character(eng::Engine& engine, const std::string& name, float z, int look) {
  eng::GameObject& root = engine.createObject(name);
  root.setPosition3D({0.0f, 0.0f, z});
  const float facing = z < 0 ? 0.0f : 180.0f;
  root.transform().localOrientation = glm::angleAxis(glm::radians(facing), glm::vec3{0, 1, 0});
  const std::string kit = "3d/character_" + std::to_string(look) + ".png";
  box(root, "Torso", {0.0f, 1.55f, 0.0f}, {0.8f, 1.0f, 0.5f}, kit);
  box(root, "Head", {0.0f, 2.35f, 0.0f}, {0.55f, 0.55f, 0.55f}, "3d/character_" + std::to_string(look) + "_head.png");
  for (float side : {-1.0f, 1.0f}) {
    box(root, "Thigh", {0.22f * side, 0.95f, 0.25f}, {0.3f, 0.3f, 0.7f}, kit);
    box(root, "Shin", {0.22f * side, 0.55f, 0.6f}, {0.26f, 0.7f, 0.26f}, kit);
    box(root, "Foot", {0.22f * side, 0.12f, 0.72f}, {0.3f, 0.2f, 0.45f}, kit);
    box(root, "Arm", {0.52f * side, 1.6f, 0.35f}, {0.22f, 0.22f, 0.8f}, kit);
  }
  box(root, "Seat", {0.0f, 0.5f, -0.2f}, {0.9f, 0.1f, 0.8f}, "3d/arena_0_wall.png", eng::BoxMapping::Whole);
  auto& shadow = root.add<eng::BlobShadow3D>();
  shadow.radius = 0.8f;
}

}  // namespace

void buildArena(eng::Engine& engine) {
  eng::GameObject& hall = engine.createObject("Hall");
  auto& floor =
      box(hall, "Plane.001", {0.0f, -0.5f, 0.0f}, {16.0f, 1.0f, 24.0f}, "3d/arena_0_floor.png", eng::BoxMapping::Whole);
  floor.subdivisions = 12;
  floor.repeat = true;
  floor.layer = kHall;
  floor.still = true;
  auto& back =
      box(hall, "Cube.035", {-6.0f, 2.0f, 0.0f}, {1.0f, 5.0f, 24.0f}, "3d/arena_0_wall.png", eng::BoxMapping::Whole);
  back.subdivisions = 4;
  back.layer = kHall;
  back.still = true;
  for (float z : {-12.5f, 12.5f}) {
    auto& end = box(hall, "End", {0.0f, 2.0f, z}, {16.0f, 5.0f, 1.0f}, "3d/arena_0_wall.png", eng::BoxMapping::Whole);
    end.subdivisions = 4;
    end.layer = kHall;
    end.still = true;
  }
  for (float z : {-5.0f, 5.0f}) {
    auto& zone = box(hall, "Zone", {0.0f, 0.005f, z}, {6.0f, 0.01f, 1.0f}, "");
    zone.color = z < 0 ? eng::Color{47, 125, 225, 255} : eng::Color{242, 138, 30, 255};
    zone.layer = kMarks;  // over the floor, under the shadows
    zone.still = true;
  }
  auto& table =
      box(hall, "Table", {0.0f, 1.1f, 0.0f}, {1.6f, 0.15f, 2.4f}, "3d/arena_0_wall.png", eng::BoxMapping::Whole);
  table.color = {200, 160, 110, 255};
  for (float x : {-0.7f, 0.7f})
    for (float z : {-1.1f, 1.1f})
      box(hall, "TableLeg", {x, 0.5f, z}, {0.12f, 1.0f, 0.12f}, "").color = {90, 60, 40, 255};
  character(engine, "Player1", -2.2f, 2);
  character(engine, "Player2", 2.2f, 5);

  auto& camera = engine.createObject("Main Camera").add<eng::Camera3D>();
  camera.background = eng::Color{190, 220, 242, 255};
  camera.frameFromSide({0.0f, 1.0f, 0.0f}, 6.0f, 30.0f);  // both zones in view
}

}  // namespace bench3d
