#pragma once
// Tiny physics scenes for the 2D physics tests, stepped headless one physics step per frame.
#include "engine/engine.h"
#include "engine/physics2d.h"
#include "engine/time.h"

#include <box2d/box2d.h>

#include <string>
#include <vector>

namespace test::physics2d {

constexpr float kStep = static_cast<float>(eng::Time::kFixedStep);

inline void runSteps(eng::Engine& e, int steps) {
  for (int i = 0; i < steps; ++i) e.frame(eng::Time::kFixedStep);
}

// An object at a world position with a body of the given type and one box.
inline eng::GameObject& boxBody(eng::Engine& e, const std::string& name, eng::Vec2 position,
                                eng::Vec2 size = {1.0f, 1.0f}, eng::BodyType2D type = eng::BodyType2D::Dynamic) {
  auto& object = e.createObject(name);
  object.setPosition(position);
  object.add<eng::Rigidbody2D>().setBodyType(type);
  object.add<eng::BoxCollider2D>(size);
  return object;
}

// Every trigger message its object receives, as "enter Other" / "exit Other".
class TriggerLog : public eng::Behaviour {
 public:
  ENG_BEHAVIOUR(TriggerLog)
  void onTriggerEnter2D(eng::Collider2D& other) override { events.push_back("enter " + other.gameObject().name()); }
  void onTriggerExit2D(eng::Collider2D& other) override { events.push_back("exit " + other.gameObject().name()); }
  std::vector<std::string> events;
};

}  // namespace test::physics2d
