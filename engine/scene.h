#pragma once
// Scenes are registered by name with a builder and a place in the build order.
#include <functional>
#include <map>
#include <string>

namespace eng {

class Engine;
using SceneBuilder = std::function<void(Engine&)>;

struct SceneEntry {
  std::string name;
  int buildIndex;
  SceneBuilder build;
};

class SceneRegistry {
 public:
  static SceneRegistry& instance();
  void add(std::string name, int buildIndex, SceneBuilder build);
  const SceneEntry* find(const std::string& name) const;
  const SceneEntry* atIndex(int buildIndex) const;
  const std::map<std::string, SceneEntry>& all() const { return scenes_; }

 private:
  std::map<std::string, SceneEntry> scenes_;
};

// A scene file registers itself with one static object of this type.
struct SceneRegistration {
  SceneRegistration(std::string name, int buildIndex, SceneBuilder build) {
    SceneRegistry::instance().add(std::move(name), buildIndex, std::move(build));
  }
};

}  // namespace eng
