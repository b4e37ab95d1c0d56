#pragma once
// 2D physics on Box2D (being written).
namespace eng {
class Engine;
class Collider2D;
class Physics2D {
 public:
  explicit Physics2D(Engine& engine) : engine_(engine) {}
  void step(float dt) { (void)dt; (void)engine_; }
 private:
  Engine& engine_;
};
}  // namespace eng
