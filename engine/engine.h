#pragma once
// The engine layer's centre: owns the objects of the loaded scene and the kept ones,
// the clocks, the scheduler, the random source, physics and input, and runs one frame.
#include "engine/object.h"
#include "engine/random.h"
#include "engine/scheduler.h"
#include "engine/time.h"

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <utility>
#include <vector>

namespace eng {

class Physics2D;
class Physics3D;
class Input;
class SettingsStore;

// A template object: a function that builds a fresh copy under the given parent.
using Prefab = std::function<GameObject&(GameObject* parent)>;

class Engine {
 public:
  explicit Engine(std::uint64_t seed = 1);
  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  // The engine of this process; behaviours reach it through their component instead.
  static Engine& current();

  Time& time() { return time_; }
  Random& random() { return random_; }
  Scheduler& scheduler() { return scheduler_; }
  Physics2D& physics2d() { return *physics2d_; }
  Physics3D& physics3d() { return *physics3d_; }
  Input& input() { return *input_; }
  // The profile's store; flushed at every scene load and when the engine ends.
  SettingsStore& settings() { return *settings_; }

  GameObject& createObject(std::string name, GameObject* parent = nullptr);
  GameObject& instantiate(const Prefab& prefab, GameObject* parent = nullptr);
  // Destroying takes effect at the end of the frame.
  void destroy(GameObject& object);
  void destroy(Component& component);
  void keepAcrossLoads(GameObject& object);

  // Loads at the end of the frame; the kept objects stay.
  void loadScene(const std::string& name);
  void loadSceneNow(const std::string& name);
  void reloadScene() { loadScene(activeScene_); }
  const std::string& activeSceneName() const { return activeScene_; }
  int activeSceneIndex() const { return activeSceneIndex_; }

  GameObject* find(std::string_view name) const;
  GameObject* findByPath(std::string_view path) const;
  template <class T>
  T* findComponent() const {
    for (auto* list : {&sceneRoots_, &keptRoots_})
      for (auto& root : *list)
        if (!root->destroyed_)
          if (auto found = root->template getInChildren<T>(); !found.empty()) return found.front();
    return nullptr;
  }
  // Scene roots first, then the kept objects.
  std::vector<GameObject*> roots() const;
  // Every component of the type under roots(), in hierarchy order, destroyed ones left out.
  // Worked out again only after objects or components come, go or move, so frames and input
  // that look for cameras, sprites, canvases or key bindings do not walk the whole scene; the
  // list stays valid until then.
  template <class T>
  const std::vector<T*>& all() const {
    Listed& listed = listed_[std::type_index(typeid(T))];
    if (!listed.list || listed.version != structureVersion_) {
      auto list = std::make_shared<std::vector<T*>>();
      for (GameObject* root : roots())
        for (T* t : root->template getInChildren<T>()) list->push_back(t);
      listed = {structureVersion_, std::move(list)};
    }
    return *static_cast<const std::vector<T*>*>(listed.list.get());
  }
  // Changes whenever objects or components come, go or move; never the same in two engines.
  std::uint64_t structureVersion() const { return structureVersion_; }

  // Asks the program to end after this frame.
  void quit() { quitRequested_ = true; }
  bool quitRequested() const { return quitRequested_; }

  // One whole frame of the given real duration.
  void frame(double realDelta);
  // Drawing: runs after the behaviours' last call of the frame, before end-of-frame routines.
  void setDrawHook(std::function<void()> draw) { draw_ = std::move(draw); }

  // A picture of the canvas: the frame it is asked in is drawn, then written as PNG to `file`,
  // and `done` hears nothing when it was written, otherwise why not (before the frame's
  // end-of-frame routines).
  using CaptureDone = std::function<void(const std::optional<std::string>& failure)>;
  struct Capture {
    std::filesystem::path file;
    CaptureDone done;
  };
  void requestCapture(std::filesystem::path file, CaptureDone done = {});
  bool captureDue() const { return !captures_.empty(); }
  // For the draw hook: the captures asked for so far, handed over once.
  std::vector<Capture> takeCaptures() { return std::exchange(captures_, {}); }

  // Internal: called by objects and components.
  void componentAttached(Component& component);
  void activationChanged(GameObject& object);
  void hierarchyChanged();
  bool isBuilding() const { return building_ > 0; }

 private:
  template <class Fn>
  void forEachBehaviour(Fn&& fn);
  void collectBehaviours(const GameObject& object);
  void wakePending();
  void refreshActivation(GameObject& object);
  void runStarts();
  void fixedStep();
  void endFrame();
  void tearDown(GameObject& object);
  void removeDestroyed();
  void newStructureVersion();
  std::vector<std::unique_ptr<GameObject>>& siblingsOf(GameObject& object);

  Time time_;
  Random random_;
  Scheduler scheduler_;
  std::unique_ptr<Physics2D> physics2d_;
  std::unique_ptr<Physics3D> physics3d_;
  std::unique_ptr<Input> input_;
  std::unique_ptr<SettingsStore> settings_;
  std::vector<std::unique_ptr<GameObject>> sceneRoots_;
  std::vector<std::unique_ptr<GameObject>> keptRoots_;
  // Every behaviour in hierarchy order, rebuilt when objects or components come or go.
  std::vector<Behaviour*> behaviours_;
  std::vector<Behaviour*> visiting_;
  // Where in behaviours_ the awake, shown and enabled ones are, as of awakeVersion_.
  std::vector<std::size_t> awake_;
  std::vector<std::size_t> visitingAwake_;
  std::uint64_t activationVersion_ = 0;
  std::uint64_t awakeVersion_ = ~std::uint64_t(0);
  bool behavioursChanged_ = true;
  std::uint64_t structureVersion_ = 0;
  struct Listed {
    std::uint64_t version = 0;
    std::shared_ptr<void> list;
  };
  mutable std::unordered_map<std::type_index, Listed> listed_;
  bool startsPending_ = true;
  std::vector<Component*> pendingWake_;
  std::vector<GameObject*> pendingDestroy_;
  std::vector<Component*> pendingComponentDestroy_;
  std::string pendingScene_;
  std::string activeScene_;
  int activeSceneIndex_ = -1;
  int building_ = 0;
  bool quitRequested_ = false;
  std::function<void()> draw_;
  std::vector<Capture> captures_;
};

}  // namespace eng
