#pragma once
// Class-wide game state, listed by "Class.field" for the state dump, and put back to its launch
// values for a fresh engine in the same process (benchmarks, tests). The game itself never reads
// it: behaviours use their fields directly.
#include <nlohmann/json.hpp>

#include <functional>
#include <initializer_list>
#include <map>
#include <string>
#include <variant>

namespace eng {

class StateRegistry {
 public:
  using Reader = std::function<nlohmann::json()>;
  using Resetter = std::function<void()>;
  static StateRegistry& instance();
  void add(std::string name, Reader read, Resetter reset);
  nlohmann::json snapshot() const;
  // Every field back to the value it had when the program started.
  void resetAll() const;

 private:
  struct Field {
    Reader read;
    Resetter reset;
  };
  std::map<std::string, Field> fields_;
};

// One static object per class lists its class-wide fields:
//   static const eng::StateFields kState{{"testButton.isButtonPressedBlue", &testButton::isButtonPressedBlue}};
struct StateField {
  std::string name;
  std::variant<bool*, int*, float*, std::string*> field;
};

struct StateFields {
  StateFields(std::initializer_list<StateField> fields);
};

}  // namespace eng
