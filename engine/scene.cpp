#include "engine/scene.h"

#include "engine/log.h"

namespace eng {

SceneRegistry& SceneRegistry::instance() {
  static SceneRegistry registry;
  return registry;
}

void SceneRegistry::add(std::string name, int buildIndex, SceneBuilder build) {
  if (atIndex(buildIndex)) log::error("scene \"{}\" takes build index {} that is already used", name, buildIndex);
  std::string key = name;
  scenes_[key] = SceneEntry{std::move(name), buildIndex, std::move(build)};
}

const SceneEntry* SceneRegistry::find(const std::string& name) const {
  auto it = scenes_.find(name);
  return it == scenes_.end() ? nullptr : &it->second;
}

const SceneEntry* SceneRegistry::atIndex(int buildIndex) const {
  for (auto& [name, entry] : scenes_)
    if (entry.buildIndex == buildIndex) return &entry;
  return nullptr;
}

}  // namespace eng
