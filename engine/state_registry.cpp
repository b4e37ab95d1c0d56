#include "engine/state_registry.h"

namespace eng {

StateRegistry& StateRegistry::instance() {
  static StateRegistry registry;
  return registry;
}

nlohmann::json StateRegistry::snapshot() const {
  nlohmann::json out = nlohmann::json::object();
  for (auto& [name, read] : readers_) out[name] = read();
  return out;
}

StateFields::StateFields(std::initializer_list<StateField> fields) {
  for (const StateField& f : fields)
    std::visit([&](auto* ptr) { StateRegistry::instance().add(f.name, [ptr] { return nlohmann::json(*ptr); }); },
               f.field);
}

}  // namespace eng
