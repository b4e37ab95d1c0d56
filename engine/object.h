#pragma once
// Scene objects, their components and behaviours.
#include "engine/math.h"
#include "engine/routine.h"

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

class Engine;
class GameObject;
class Collider2D;
class Collider3D;
struct Collision3D;
class Behaviour;

// Local placement relative to the parent; world placement is composed on demand.
struct Transform {
  Vec3 localPosition;
  float localRotation = 0.0f;  // degrees, counter-clockwise
  Vec2 localScale{1.0f, 1.0f};
  // The 3D form: the object turns by localOrientation and then by localRotation about its own
  // z axis, so a 2D turn still spins a 3D object about its z; the z scale completes the scale.
  glm::quat localOrientation{1.0f, 0.0f, 0.0f, 0.0f};
  float localScaleZ = 1.0f;

  glm::quat localRotation3D() const;
  glm::vec3 localScale3D() const { return {localScale.x, localScale.y, localScaleZ}; }
  void setLocalScale3D(glm::vec3 scale);
};

// Euler angles of a turn in degrees, each in [0, 360): the turn is z first, then x, then y
// (R = Ry · Rx · Rz), so z is the roll about the object's own forward axis and x its pitch.
glm::vec3 eulerDegrees(glm::quat rotation);

class Component {
 public:
  virtual ~Component() = default;
  Component(const Component&) = delete;
  Component& operator=(const Component&) = delete;

  GameObject& gameObject() const { return *object_; }
  Engine& engine() const;

  bool enabled() const { return enabled_; }
  void setEnabled(bool enabled);
  // Enabled and on an object that is shown, parents included.
  bool isActiveAndEnabled() const;
  // This component as a behaviour, if it is one (found once, when it was added).
  Behaviour* asBehaviour() const { return behaviour_; }

  // Called once, when the object is first shown in the world.
  virtual void awake() {}
  virtual void onEnable() {}
  virtual void onDisable() {}
  virtual void onDestroy() {}

 protected:
  Component() = default;

 private:
  friend class GameObject;
  friend class Engine;
  GameObject* object_ = nullptr;
  Behaviour* behaviour_ = nullptr;  // this component as a behaviour, if it is one
  bool enabled_ = true;
  bool awoken_ = false;
  bool wasActive_ = false;  // last enable state reported by onEnable/onDisable
  bool destroyed_ = false;
};

// A behaviour takes part in the frame: start, physics steps, contacts, frames, end of frame.
// Operations it registers by name can be called later or repeatedly, and bound to buttons.
class Behaviour : public Component {
 public:
  virtual void start() {}
  virtual void fixedUpdate() {}
  virtual void onTriggerEnter2D(Collider2D& /*other*/) {}
  virtual void onTriggerExit2D(Collider2D& /*other*/) {}
  // 3D contacts, to the behaviours of the collider's object and of its rigid body's object.
  virtual void onCollisionEnter3D(const Collision3D& /*collision*/) {}
  virtual void onCollisionExit3D(const Collision3D& /*collision*/) {}
  virtual void onTriggerEnter3D(Collider3D& /*other*/) {}
  virtual void onTriggerExit3D(Collider3D& /*other*/) {}
  virtual void update() {}
  virtual void lateUpdate() {}

  // Runs the operation registered under this name; a name nobody registered is logged.
  bool call(std::string_view operation);
  bool hasOperation(std::string_view operation) const;
  virtual std::string_view className() const = 0;

  void invoke(const std::string& operation, double delay);
  void invokeRepeating(const std::string& operation, double delay, double rate);
  void cancelInvoke(const std::string& operation);
  bool isInvoking(const std::string& operation) const;
  // Runs the routine up to its first wait, now; it ends with this behaviour's object.
  void startRoutine(Routine routine);

 protected:
  void expose(std::string name, std::function<void()> operation);

 private:
  friend class Engine;
  bool started_ = false;
  std::map<std::string, std::function<void()>, std::less<>> operations_;
};

class GameObject {
 public:
  GameObject(Engine& engine, std::string name, GameObject* parent);
  ~GameObject();
  GameObject(const GameObject&) = delete;
  GameObject& operator=(const GameObject&) = delete;

  const std::string& name() const { return name_; }
  void setName(std::string name) { name_ = std::move(name); }
  std::string path() const;
  Engine& engine() const { return engine_; }

  // Marked by Engine::destroy, itself or a parent; it goes at the end of the frame.
  bool isDestroyed() const { return destroyed_ || (parent_ && parent_->isDestroyed()); }
  bool activeSelf() const { return active_; }
  bool activeInHierarchy() const;
  void setActive(bool active);

  GameObject* parent() const { return parent_; }
  std::size_t childCount() const { return children_.size(); }
  GameObject* child(std::size_t index) const;
  const std::vector<std::unique_ptr<GameObject>>& children() const { return children_; }
  GameObject* findChild(std::string_view name) const;  // depth first, self excluded
  GameObject& addChild(std::string name);
  // Moves this object to that place among its parent's children.
  void setSiblingIndex(std::size_t index);

  Transform& transform() { return transform_; }
  const Transform& transform() const { return transform_; }
  Vec2 position() const;   // world
  float rotation() const;  // world, degrees
  Vec2 lossyScale() const;
  void setPosition(Vec2 world);
  void setRotation(float worldDegrees);
  Vec2 localToWorld(Vec2 local) const;
  Vec2 worldToLocal(Vec2 world) const;

  // 3D placement (the 2D reads above leave out the 3D turn and the z scale).
  glm::mat4 localToWorld3D() const;
  glm::vec3 position3D() const;
  void setPosition3D(glm::vec3 world);
  glm::quat rotation3D() const;
  void setRotation3D(glm::quat world);
  glm::vec3 lossyScale3D() const;
  // This object's world pose inverted: what its children's world poses are measured against.
  // Worked out once, it places many children at world poses (the physics copying its bodies).
  struct InverseFrame3D {
    glm::mat4 position{1.0f};
    glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
  };
  InverseFrame3D inverseFrame3D() const;
  // Both world readings at once, against the parent's inverse frame (the identity without one).
  void setWorldPose3D(glm::vec3 position, glm::quat rotation, const InverseFrame3D& parentFrame);

  // "Player" and the like; what the game's contact checks compare.
  const std::string& tag() const { return tag_; }
  void setTag(std::string tag) { tag_ = std::move(tag); }
  // 0 to 31: which 3D layer its colliders are on (collisions between layers, sphere queries).
  int layer() const { return layer_; }
  void setLayer(int layer);

  template <class T, class... Args>
  T& add(Args&&... args) {
    auto component = std::make_unique<T>(std::forward<Args>(args)...);
    T& ref = *component;
    attach(std::move(component));
    return ref;
  }
  template <class T>
  T* get() const {
    for (auto& c : components_)
      if (auto* t = dynamic_cast<T*>(c.get()); t && !c->destroyed_) return t;
    return nullptr;
  }
  template <class T>
  std::vector<T*> getAll() const {
    std::vector<T*> out;
    for (auto& c : components_)
      if (auto* t = dynamic_cast<T*>(c.get()); t && !c->destroyed_) out.push_back(t);
    return out;
  }
  // This object and everything below it, in depth-first order.
  template <class T>
  std::vector<T*> getInChildren() const {
    std::vector<T*> out;
    collect<T>(out);
    return out;
  }
  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

 private:
  friend class Engine;
  void attach(std::unique_ptr<Component> component);
  void setLocalOrientation(glm::quat local);
  template <class T>
  void collect(std::vector<T*>& out) const {
    for (T* t : getAll<T>()) out.push_back(t);
    for (auto& c : children_) c->collect<T>(out);
  }

  Engine& engine_;
  std::string name_;
  GameObject* parent_;
  bool active_ = true;
  bool destroyed_ = false;
  bool keptAcrossLoads_ = false;
  std::string tag_;
  int layer_ = 0;
  Transform transform_;
  std::vector<std::unique_ptr<Component>> components_;
  std::vector<std::unique_ptr<GameObject>> children_;
};

// One line per behaviour class: the name used in log lines about it.
#define ENG_BEHAVIOUR(Class) \
  std::string_view className() const override { return #Class; }

}  // namespace eng
