#include "engine/state_registry.h"

namespace eng {

StateRegistry& StateRegistry::instance() {
  static StateRegistry registry;
  return registry;
}

void StateRegistry::add(std::string name, Reader read, Resetter reset) {
  fields_[std::move(name)] = {std::move(read), std::move(reset)};
}

nlohmann::json StateRegistry::snapshot() const {
  nlohmann::json out = nlohmann::json::object();
  for (auto& [name, field] : fields_) out[name] = field.read();
  return out;
}

void StateRegistry::resetAll() const {
  for (auto& [name, field] : fields_) field.reset();
}

// Registered from static initialisers, after the fields' own: the values read here are the launch values.
StateFields::StateFields(std::initializer_list<StateField> fields) {
  for (const StateField& f : fields)
    std::visit(
        [&](auto* ptr) {
          StateRegistry::instance().add(
              f.name, [ptr] { return nlohmann::json(*ptr); }, [ptr, launch = *ptr] { *ptr = launch; });
        },
        f.field);
}

}  // namespace eng
