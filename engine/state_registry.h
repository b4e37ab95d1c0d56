#pragma once
// Class-wide game state, listed by "Class.field" for the state dump. Nothing else reads it.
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
  static StateRegistry& instance();
  void add(std::string name, Reader read) { readers_[std::move(name)] = std::move(read); }
  nlohmann::json snapshot() const;

 private:
  std::map<std::string, Reader> readers_;
};

// One static object per class lists its class-wide fields:
//   static const eng::StateFields kState{{"testButton.isButtonPressedBlue", &testButton::isButtonPressedBlue}};
struct StateField {
  std::string name;
  std::variant<const bool*, const int*, const float*, const std::string*> field;
};

struct StateFields {
  StateFields(std::initializer_list<StateField> fields);
};

}  // namespace eng
