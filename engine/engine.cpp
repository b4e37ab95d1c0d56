/*
 * Drives the object tree through each frame: fixed steps, input, updates, scheduled work, drawing,
 * then removal and scene changes. Building an object queues its components in pendingWake_;
 * wakePending wakes them, runStarts starts behaviours, and forEachBehaviour makes the per-frame
 * calls. destroy and loadScene just leave marks that endFrame acts on, so pointers held during a
 * pass outlive the call that marked them. Two counters tie this together: structureVersion_ dates
 * lists of what exists, activationVersion_ dates the choice of who takes part. Code that alters
 * the tree must go through hierarchyChanged, or cached lists keep pointing at the old one.
 */
#include "engine/engine.h"

#include "engine/input.h"
#include "engine/log.h"
#include "engine/physics2d.h"
#include "engine/physics3d.h"
#include "engine/scene.h"
#include "engine/settings_store.h"

#include <algorithm>
#include <cassert>

namespace eng {

namespace {
Engine* currentEngine = nullptr;
}

Engine::Engine(std::uint64_t seed)
    : random_(seed),
      scheduler_(time_),
      physics2d_(std::make_unique<Physics2D>(*this)),
      physics3d_(std::make_unique<Physics3D>(*this)),
      input_(std::make_unique<Input>(*this)),
      settings_(std::make_unique<SettingsStore>()) {
  // Set after the members are built, so the constructors of physics and input must use the engine
  // they are handed rather than current().
  currentEngine = this;
  hierarchyChanged();
}

// Both lists are torn down before either is cleared, so an onDisable or onDestroy can still reach
// objects under other roots. Settings are flushed after those callbacks to include what they
// stored.
Engine::~Engine() {
  for (auto* list : {&sceneRoots_, &keptRoots_})
    for (auto& root : *list) tearDown(*root);
  sceneRoots_.clear();
  keptRoots_.clear();
  hierarchyChanged();
  settings_->flush();
  // A newer engine may have taken the slot already; then it stays.
  if (currentEngine == this) currentEngine = nullptr;
}

Engine& Engine::current() {
  assert(currentEngine && "no engine in this process");
  return *currentEngine;
}

// For changes to the tree itself: besides dating the lists, it makes forEachBehaviour collect the
// behaviours again.
void Engine::hierarchyChanged() {
  behavioursChanged_ = true;
  newStructureVersion();
}

void Engine::newStructureVersion() {
  // One count for the process, so a list kept for an engine that ended never matches its successor.
  static std::uint64_t lastVersion = 0;
  structureVersion_ = ++lastVersion;
  ++activationVersion_;
}

GameObject& Engine::createObject(std::string name, GameObject* parent) {
  hierarchyChanged();
  auto object = std::make_unique<GameObject>(*this, std::move(name), parent);
  GameObject& ref = *object;
  (parent ? parent->children_ : sceneRoots_).push_back(std::move(object));
  return ref;
}

// While building_ is above zero, activationChanged holds back its callbacks, so showing or hiding
// a part inside the prefab does not wake a half-built copy. A counter rather than a flag lets a
// prefab be instantiated within another or within a scene build.
GameObject& Engine::instantiate(const Prefab& prefab, GameObject* parent) {
  ++building_;
  GameObject& copy = prefab(parent);
  --building_;
  wakePending();
  return copy;
}

void Engine::destroy(GameObject& object) {
  // The mark keeps an object from entering the pending list twice, which would have
  // removeDestroyed use it after it was freed.
  if (object.destroyed_) return;
  object.destroyed_ = true;
  pendingDestroy_.push_back(&object);
  newStructureVersion();  // the behaviours run on until the end of the frame
}

void Engine::destroy(Component& component) {
  if (component.destroyed_) return;
  component.destroyed_ = true;
  pendingComponentDestroy_.push_back(&component);
  newStructureVersion();
}

void Engine::keepAcrossLoads(GameObject& object) {
  // Only whole root objects can stay, as their children go with them.
  GameObject* root = &object;
  while (root->parent_) root = root->parent_;
  if (root->keptAcrossLoads_) return;
  root->keptAcrossLoads_ = true;
  auto it = std::find_if(sceneRoots_.begin(), sceneRoots_.end(), [&](auto& r) { return r.get() == root; });
  if (it != sceneRoots_.end()) {
    // Moving the owner leaves the object at its address, so outside references hold; the emptied
    // entry must be erased at once because walks over sceneRoots_ dereference each one.
    keptRoots_.push_back(std::move(*it));
    sceneRoots_.erase(it);
  }
  hierarchyChanged();
}

void Engine::loadScene(const std::string& name) {
  if (!SceneRegistry::instance().find(name)) {
    log::error("no scene named \"{}\"", name);
    return;
  }
  pendingScene_ = name;
}

void Engine::loadSceneNow(const std::string& name) {
  const SceneEntry* entry = SceneRegistry::instance().find(name);
  if (!entry) {
    log::error("no scene named \"{}\"", name);
    return;
  }
  // All callbacks run before the first object is freed, and the flush follows them so that
  // settings saved in onDestroy reach the store.
  for (auto& root : sceneRoots_) tearDown(*root);
  sceneRoots_.clear();
  hierarchyChanged();
  settings_->flush();
  activeScene_ = entry->name;
  activeSceneIndex_ = entry->buildIndex;
  ++building_;
  entry->build(*this);
  --building_;
  wakePending();
}

// Goes root by root, so a match deep under the first root wins over a second root bearing the name
// itself. A destroyed root hides its whole subtree.
GameObject* Engine::find(std::string_view name) const {
  for (GameObject* root : roots()) {
    if (root->destroyed_) continue;
    if (root->name_ == name) return root;
    if (GameObject* found = root->findChild(name)) return found;
  }
  return nullptr;
}

GameObject* Engine::findByPath(std::string_view path) const {
  for (GameObject* root : roots())
    if (!root->destroyed_ && root->path() == path) return root;
  // Resolves the parent first, then looks among its direct children: "A/B/C" asks for "A/B", which
  // asks for "A", a root. Where siblings share a name, the first one not destroyed is followed.
  std::size_t slash = path.rfind('/');
  if (slash == std::string_view::npos) return nullptr;
  GameObject* parent = findByPath(path.substr(0, slash));
  if (!parent) return nullptr;
  for (auto& c : parent->children_)
    if (!c->destroyed_ && c->name_ == path.substr(slash + 1)) return c.get();
  return nullptr;
}

std::vector<GameObject*> Engine::roots() const {
  std::vector<GameObject*> out;
  for (auto* list : {&sceneRoots_, &keptRoots_})
    for (auto& r : *list) out.push_back(r.get());
  return out;
}

void Engine::componentAttached(Component& component) {
  pendingWake_.push_back(&component);
  hierarchyChanged();
}

void Engine::activationChanged(GameObject& object) {
  startsPending_ = true;
  ++activationVersion_;
  if (!isBuilding()) refreshActivation(object);
}

// wasActive_ holds what the component was last told, so onEnable and onDisable alternate and an
// unchanged state calls neither. Components that were hidden when wakePending passed them over get
// their awake() here, once shown.
void Engine::refreshActivation(GameObject& object) {
  bool shown = object.activeInHierarchy();
  // Index loops: a callback may add components or children.
  for (std::size_t i = 0; i < object.components_.size(); ++i) {
    Component& c = *object.components_[i];
    if (c.destroyed_) continue;
    if (shown && !c.awoken_) {
      c.awoken_ = true;
      c.awake();
    }
    bool active = c.awoken_ && c.isActiveAndEnabled();
    if (active != c.wasActive_) {
      c.wasActive_ = active;
      active ? c.onEnable() : c.onDisable();
    }
  }
  for (std::size_t i = 0; i < object.children_.size(); ++i) refreshActivation(*object.children_[i]);
}

void Engine::wakePending() {
  while (!pendingWake_.empty()) {
    std::vector<Component*> batch;
    // Components attached by an awake() land in the emptied queue and are handled in the next
    // round, without disturbing this loop.
    batch.swap(pendingWake_);
    for (Component* c : batch) {
      if (c->destroyed_ || c->awoken_ || !c->object_->activeInHierarchy()) continue;
      c->awoken_ = true;
      ++activationVersion_;
      c->awake();
      // awake() may have switched its own object and so had onEnable called through
      // refreshActivation; wasActive_ prevents a second call.
      if (c->isActiveAndEnabled() && !c->wasActive_) {
        c->wasActive_ = true;
        c->onEnable();
      }
    }
  }
}

// Parents come before their children. Hidden behaviours are listed too, since forEachBehaviour
// filters them by index.
void Engine::collectBehaviours(const GameObject& object) {
  for (auto& c : object.components_)
    if (c->behaviour_ && !c->destroyed_) behaviours_.push_back(c->behaviour_);
  for (auto& child : object.children_) collectBehaviours(*child);
}

template <class Fn>
void Engine::forEachBehaviour(Fn&& fn) {
  if (behavioursChanged_) {
    behavioursChanged_ = false;
    behaviours_.clear();
    for (auto* list : {&sceneRoots_, &keptRoots_})
      for (auto& root : *list) collectBehaviours(*root);
  }
  // Which of them take part, worked out again only after something is shown, hidden, enabled,
  // disabled, woken, added or destroyed: most frames change none of that.
  if (awakeVersion_ != activationVersion_) {
    awakeVersion_ = activationVersion_;
    awake_.clear();
    for (std::size_t i = 0; i < behaviours_.size(); ++i)
      if (behaviours_[i]->awoken_ && behaviours_[i]->isActiveAndEnabled()) awake_.push_back(i);
  }
  // A behaviour may add, destroy, show or hide others while we go: walk copies, and once anything
  // changed, ask each of the rest afresh.
  visiting_ = behaviours_;
  visitingAwake_ = awake_;
  // If awake_ is {0, 2, 5} and behaviour 2 shows number 3, the version differs and 3, 4, 5 and
  // onward are each checked, so 3 still gets its call. One shown at position 1 has been passed and
  // waits for the next pass.
  const std::uint64_t version = activationVersion_;
  for (std::size_t at : visitingAwake_) {
    fn(*visiting_[at]);
    if (activationVersion_ == version) continue;
    for (std::size_t i = at + 1; i < visiting_.size(); ++i)
      if (visiting_[i]->awoken_ && visiting_[i]->isActiveAndEnabled()) fn(*visiting_[i]);
    return;
  }
}

void Engine::runStarts() {
  wakePending();
  // Only a new, newly shown or newly enabled behaviour can be waiting for its start.
  if (!startsPending_ && !behavioursChanged_) return;
  // Cleared before the pass, so a start() that shows or hides something requests another pass.
  startsPending_ = false;
  forEachBehaviour([](Behaviour& b) {
    if (b.started_) return;
    b.started_ = true;
    b.start();
  });
}

void Engine::fixedStep() {
  time_.beginFixedStep();
  runStarts();
  forEachBehaviour([](Behaviour& b) { b.fixedUpdate(); });
  physics2d_->step(static_cast<float>(Time::kFixedStep));
  physics3d_->step(static_cast<float>(Time::kFixedStep));
  time_.endFixedStep();
}

// With three steps due, fixedUpdate and physics run three times before the single update; with
// none due they are skipped.
void Engine::frame(double realDelta) {
  int steps = time_.beginFrame(realDelta);
  runStarts();
  for (int i = 0; i < steps; ++i) fixedStep();
  wakePending();
  input_->dispatch();
  runStarts();
  forEachBehaviour([](Behaviour& b) { b.update(); });
  scheduler_.runDue();
  wakePending();
  forEachBehaviour([](Behaviour& b) { b.lateUpdate(); });
  if (draw_) draw_();
  // Whatever the draw hook left is reported as failed. The list was handed over whole, so a
  // capture requested from done waits for the next frame.
  for (Capture& capture : takeCaptures())
    if (capture.done) capture.done("nothing drew this frame");
  scheduler_.runEndOfFrame();
  endFrame();
}

void Engine::requestCapture(std::filesystem::path file, CaptureDone done) {
  captures_.push_back({std::move(file), std::move(done)});
}

// Children go before their parent's components. onDisable is owed just to active components and
// onDestroy to woken ones.
void Engine::tearDown(GameObject& object) {
  for (auto& child : object.children_) tearDown(*child);
  for (auto& c : object.components_) {
    if (c->wasActive_) {
      c->wasActive_ = false;
      c->onDisable();
    }
    if (c->awoken_) c->onDestroy();
    if (c->behaviour_) scheduler_.forget(*c->behaviour_);
  }
  // Components still waiting to wake are about to be freed, so the queue must drop them.
  std::erase_if(pendingWake_, [&](Component* c) { return c->object_ == &object; });
}

std::vector<std::unique_ptr<GameObject>>& Engine::siblingsOf(GameObject& object) {
  if (object.parent_) return object.parent_->children_;
  return object.keptAcrossLoads_ ? keptRoots_ : sceneRoots_;
}

void Engine::removeDestroyed() {
  // Leaving early keeps the version, and with it the cached lists, on frames that destroy nothing.
  if (pendingComponentDestroy_.empty() && pendingDestroy_.empty()) return;
  hierarchyChanged();
  std::vector<Component*> components;
  // Components go first, while their owners still exist. An object destroyed by these callbacks is
  // still removed below; a component destroyed by them waits for the next call.
  components.swap(pendingComponentDestroy_);
  for (Component* c : components) {
    GameObject& owner = *c->object_;
    if (c->wasActive_) c->onDisable();
    if (c->awoken_) c->onDestroy();
    if (c->behaviour_) scheduler_.forget(*c->behaviour_);
    std::erase(pendingWake_, c);
    std::erase_if(owner.components_, [&](auto& p) { return p.get() == c; });
  }

  std::vector<GameObject*> objects;
  objects.swap(pendingDestroy_);
  // A parent destroyed with its child takes the child along: only tear down the topmost.
  const std::vector<GameObject*> marked = objects;
  // With A and its descendant B both marked, B is dropped here, as tearing down and freeing A
  // covers it. The check reads the copy because erase_if shifts the entries of objects as it
  // works.
  std::erase_if(objects, [&](GameObject* o) {
    for (GameObject* p = o->parent_; p; p = p->parent_)
      if (std::find(marked.begin(), marked.end(), p) != marked.end()) return true;
    return false;
  });
  for (GameObject* o : objects) {
    tearDown(*o);
    std::erase_if(siblingsOf(*o), [&](auto& p) { return p.get() == o; });
  }
  hierarchyChanged();  // again: a callback above may have listed what is gone now
}

void Engine::endFrame() {
  removeDestroyed();
  if (!pendingScene_.empty()) {
    std::string name;
    // Emptied before loading, so a loadScene made while the new scene builds is kept for the end
    // of the next frame.
    name.swap(pendingScene_);
    loadSceneNow(name);
  }
}

}  // namespace eng
