#pragma once
// Input (being written).
namespace eng {
class Engine;
class Input {
 public:
  explicit Input(Engine& engine) : engine_(engine) {}
  void dispatch() { (void)engine_; }
 private:
  Engine& engine_;
};
}  // namespace eng
