#pragma once
// Tiny 3D physics scenes for the tests, stepped headless one physics step per frame.
#include "engine/engine.h"
#include "engine/physics3d.h"
#include "engine/time.h"

#include <string>
#include <vector>

namespace test::physics3d {

constexpr float kStep = static_cast<float>(eng::Time::kFixedStep);

inline void runSteps(eng::Engine& e, int steps) {
  for (int i = 0; i < steps; ++i) e.frame(eng::Time::kFixedStep);
}

inline eng::GameObject& boxBody(eng::Engine& e, const std::string& name, glm::vec3 position,
                                glm::vec3 size = glm::vec3(1.0f), eng::BodyType3D type = eng::BodyType3D::Dynamic) {
  auto& object = e.createObject(name);
  object.setPosition3D(position);
  object.add<eng::Rigidbody3D>().setBodyType(type);
  object.add<eng::BoxCollider3D>(size);
  return object;
}

// Every 3D contact its object hears, as "enter Other" / "exit Other" (collisions) and
// "trigger Other" / "untrigger Other", with the collisions kept.
class ContactLog : public eng::Behaviour {
 public:
  ENG_BEHAVIOUR(ContactLog)
  void onCollisionEnter3D(const eng::Collision3D& c) override {
    events.push_back("enter " + c.other->gameObject().name());
    collisions.push_back(c);
  }
  void onCollisionExit3D(const eng::Collision3D& c) override {
    events.push_back("exit " + c.other->gameObject().name());
  }
  void onTriggerEnter3D(eng::Collider3D& other) override { events.push_back("trigger " + other.gameObject().name()); }
  void onTriggerExit3D(eng::Collider3D& other) override { events.push_back("untrigger " + other.gameObject().name()); }
  std::vector<std::string> events;
  std::vector<eng::Collision3D> collisions;
};

}  // namespace test::physics3d
