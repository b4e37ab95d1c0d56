#include "engine/object.h"

#include "engine/engine.h"
#include "engine/log.h"

#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>

namespace eng {

Engine& Component::engine() const { return object_->engine(); }

void Component::setEnabled(bool enabled) {
  if (enabled_ == enabled) return;
  enabled_ = enabled;
  object_->engine().activationChanged(*object_);
}

bool Component::isActiveAndEnabled() const { return enabled_ && !destroyed_ && object_->activeInHierarchy(); }

bool Behaviour::call(std::string_view operation) {
  auto it = operations_.find(operation);
  if (it == operations_.end()) {
    log::error("{} on \"{}\" has no operation named \"{}\"", className(), gameObject().name(), operation);
    return false;
  }
  // Copy: the operation may register others while it runs.
  auto op = it->second;
  op();
  return true;
}

bool Behaviour::hasOperation(std::string_view operation) const { return operations_.contains(operation); }

void Behaviour::expose(std::string name, std::function<void()> operation) {
  operations_[std::move(name)] = std::move(operation);
}

void Behaviour::invoke(const std::string& operation, double delay) {
  engine().scheduler().invoke(*this, operation, delay);
}

void Behaviour::invokeRepeating(const std::string& operation, double delay, double rate) {
  engine().scheduler().invoke(*this, operation, delay, rate);
}

void Behaviour::cancelInvoke(const std::string& operation) { engine().scheduler().cancelInvoke(*this, operation); }

bool Behaviour::isInvoking(const std::string& operation) const {
  return engine().scheduler().isInvoking(*this, operation);
}

void Behaviour::startRoutine(Routine routine) { engine().scheduler().start(*this, std::move(routine)); }

GameObject::GameObject(Engine& engine, std::string name, GameObject* parent)
    : engine_(engine), name_(std::move(name)), parent_(parent) {}

GameObject::~GameObject() = default;

std::string GameObject::path() const { return parent_ ? parent_->path() + "/" + name_ : name_; }

bool GameObject::activeInHierarchy() const {
  for (const GameObject* o = this; o; o = o->parent_)
    if (!o->active_) return false;
  return true;
}

void GameObject::setActive(bool active) {
  if (active_ == active) return;
  active_ = active;
  engine_.activationChanged(*this);
}

GameObject* GameObject::child(std::size_t index) const {
  return index < children_.size() ? children_[index].get() : nullptr;
}

GameObject* GameObject::findChild(std::string_view name) const {
  for (auto& c : children_) {
    if (c->name_ == name && !c->destroyed_) return c.get();
    if (GameObject* found = c->findChild(name)) return found;
  }
  return nullptr;
}

GameObject& GameObject::addChild(std::string name) { return engine_.createObject(std::move(name), this); }

void GameObject::setSiblingIndex(std::size_t index) {
  if (!parent_) return;
  auto& siblings = parent_->children_;
  auto it = std::find_if(siblings.begin(), siblings.end(), [&](auto& c) { return c.get() == this; });
  std::unique_ptr<GameObject> self = std::move(*it);
  siblings.erase(it);
  index = std::min(index, siblings.size());
  siblings.insert(siblings.begin() + static_cast<std::ptrdiff_t>(index), std::move(self));
  engine_.hierarchyChanged();
}

Vec2 GameObject::localToWorld(Vec2 local) const {
  Vec2 p{local.x * transform_.localScale.x, local.y * transform_.localScale.y};
  p = p.rotated(transform_.localRotation) + Vec2{transform_.localPosition.x, transform_.localPosition.y};
  return parent_ ? parent_->localToWorld(p) : p;
}

Vec2 GameObject::worldToLocal(Vec2 world) const {
  Vec2 p = parent_ ? parent_->worldToLocal(world) : world;
  p = (p - Vec2{transform_.localPosition.x, transform_.localPosition.y}).rotated(-transform_.localRotation);
  auto safe = [](float s) { return s == 0.0f ? 1.0f : s; };
  return {p.x / safe(transform_.localScale.x), p.y / safe(transform_.localScale.y)};
}

Vec2 GameObject::position() const {
  Vec2 local{transform_.localPosition.x, transform_.localPosition.y};
  return parent_ ? parent_->localToWorld(local) : local;
}

float GameObject::rotation() const { return transform_.localRotation + (parent_ ? parent_->rotation() : 0.0f); }

Vec2 GameObject::lossyScale() const {
  Vec2 s = transform_.localScale;
  if (parent_) {
    Vec2 p = parent_->lossyScale();
    s = {s.x * p.x, s.y * p.y};
  }
  return s;
}

void GameObject::setPosition(Vec2 world) {
  Vec2 local = parent_ ? parent_->worldToLocal(world) : world;
  transform_.localPosition.x = local.x;
  transform_.localPosition.y = local.y;
}

void GameObject::setRotation(float worldDegrees) {
  transform_.localRotation = worldDegrees - (parent_ ? parent_->rotation() : 0.0f);
}

glm::vec3 eulerDegrees(glm::quat rotation) {
  const glm::mat3 m = glm::mat3_cast(glm::normalize(rotation));  // m[column][row]
  const float x = std::asin(std::clamp(-m[2][1], -1.0f, 1.0f));
  const float y = std::atan2(m[2][0], m[2][2]);
  const float z = std::atan2(m[0][1], m[1][1]);
  auto positive = [](float radians) {
    float d = std::fmod(radians * kRadToDeg, 360.0f);
    if (d < 0.0f) d += 360.0f;
    return d >= 360.0f ? 0.0f : d;
  };
  return {positive(x), positive(y), positive(z)};
}

glm::quat Transform::localRotation3D() const {
  return localOrientation * glm::angleAxis(localRotation * kDegToRad, glm::vec3{0.0f, 0.0f, 1.0f});
}

void Transform::setLocalScale3D(glm::vec3 scale) {
  localScale = {scale.x, scale.y};
  localScaleZ = scale.z;
}

glm::mat4 GameObject::localToWorld3D() const {
  const glm::vec3 local{transform_.localPosition.x, transform_.localPosition.y, transform_.localPosition.z};
  glm::mat4 m = glm::translate(glm::mat4(1.0f), local) * glm::mat4_cast(transform_.localRotation3D());
  m = glm::scale(m, transform_.localScale3D());
  return parent_ ? parent_->localToWorld3D() * m : m;
}

glm::vec3 GameObject::position3D() const {
  const glm::vec3 local{transform_.localPosition.x, transform_.localPosition.y, transform_.localPosition.z};
  return parent_ ? glm::vec3(parent_->localToWorld3D() * glm::vec4(local, 1.0f)) : local;
}

void GameObject::setPosition3D(glm::vec3 world) {
  const glm::vec3 local = parent_ ? glm::vec3(parent_->inverseFrame3D().position * glm::vec4(world, 1.0f)) : world;
  transform_.localPosition = {local.x, local.y, local.z};
}

glm::quat GameObject::rotation3D() const {
  const glm::quat local = transform_.localRotation3D();
  return parent_ ? parent_->rotation3D() * local : local;
}

void GameObject::setRotation3D(glm::quat world) {
  setLocalOrientation(parent_ ? glm::inverse(parent_->rotation3D()) * world : world);
}

void GameObject::setLocalOrientation(glm::quat local) {
  // Keep the 2D turn as it is: the 3D orientation takes the rest.
  local = local * glm::angleAxis(-transform_.localRotation * kDegToRad, glm::vec3{0.0f, 0.0f, 1.0f});
  transform_.localOrientation = glm::normalize(local);
}

GameObject::InverseFrame3D GameObject::inverseFrame3D() const {
  return {glm::inverse(localToWorld3D()), glm::inverse(rotation3D())};
}

void GameObject::setWorldPose3D(glm::vec3 position, glm::quat rotation, const InverseFrame3D& parentFrame) {
  const glm::vec3 local = glm::vec3(parentFrame.position * glm::vec4(position, 1.0f));
  transform_.localPosition = {local.x, local.y, local.z};
  setLocalOrientation(parentFrame.rotation * rotation);
}

glm::vec3 GameObject::lossyScale3D() const {
  const glm::vec3 s = transform_.localScale3D();
  return parent_ ? s * parent_->lossyScale3D() : s;
}

void GameObject::setLayer(int layer) {
  if (layer < 0 || layer > 31) {
    log::error("\"{}\": no layer {} (0 to 31)", name_, layer);
    return;
  }
  layer_ = layer;
}

void GameObject::attach(std::unique_ptr<Component> component) {
  component->object_ = this;
  component->behaviour_ = dynamic_cast<Behaviour*>(component.get());
  Component& ref = *component;
  components_.push_back(std::move(component));
  engine_.componentAttached(ref);
}

}  // namespace eng
