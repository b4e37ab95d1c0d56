#include "services/decorative_behaviours.h"

#include "engine/engine.h"
#include "engine/log.h"

#include <glm/gtc/quaternion.hpp>

#include <algorithm>

namespace {

float frameTime(const eng::Behaviour& b) { return b.engine().time().deltaTime(); }

const glm::vec3 kZ{0.0f, 0.0f, 1.0f};

}  // namespace

void RotateFan::update() {
  const float dt = frameTime(*this);
  // Euler turns about the own axes: z first, then x, then y.
  const glm::quat turn = glm::angleAxis(glm::radians(ySpeed * dt), glm::vec3{0.0f, 1.0f, 0.0f}) *
                         glm::angleAxis(glm::radians(xSpeed * dt), glm::vec3{1.0f, 0.0f, 0.0f}) *
                         glm::angleAxis(glm::radians(zSpeed * dt), kZ);
  eng::Transform& t = gameObject().transform();
  // The 2D turn stays as it is; the 3D orientation takes the change.
  t.localOrientation = glm::normalize(t.localRotation3D() * turn * glm::angleAxis(-glm::radians(t.localRotation), kZ));
}

void RotateIcon::update() { gameObject().transform().localRotation += 2.0f; }

void ScaleObject::start() {
  if (minSize > maxSize) {
    eng::log::error("ScaleObject on \"{}\": smallest size {} above the largest {}; using them in order",
                    gameObject().name(), minSize, maxSize);
    std::swap(minSize, maxSize);
  }
  eng::Transform& t = gameObject().transform();
  baseScale = t.localScale3D();
  t.setLocalScale3D(baseScale * startSize);
  currScale = startSize;
  targetScale = baseScale * startSize;
}

void ScaleObject::update() {
  eng::Transform& t = gameObject().transform();
  const float blend = std::min(speed * frameTime(*this), 1.0f);
  t.setLocalScale3D(t.localScale3D() + (targetScale - t.localScale3D()) * blend);
  ChangeSize(increasingSize);
}

void ScaleObject::ChangeSize(bool bigger) {
  const float change = stepSize * frameTime(*this);
  currScale += bigger ? change : -change;
  // Ordered at start, but the scene may change them since.
  const float lo = std::min(minSize, maxSize), hi = std::max(minSize, maxSize);
  currScale = std::clamp(currScale, lo, hi);
  if (currScale == hi)
    increasingSize = false;
  else if (currScale == lo)
    increasingSize = true;
  targetScale = baseScale * currScale;
}
