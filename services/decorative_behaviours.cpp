#include "services/decorative_behaviours.h"

#include "common/selections.h"
#include "engine/engine.h"
#include "engine/log.h"
#include "engine/render3d.h"

#include <glm/gtc/quaternion.hpp>

#include <algorithm>
#include <string_view>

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
  t.localOrientation =
      glm::normalize(t.localRotation3D() * turn * glm::angleAxis(-glm::radians(t.localRotation), kZ));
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

void SwapTextures::start() {
  const std::string& name = gameObject().name();
  const bool one = PlayerOneFlowScript::playerOne, two = PlayerOneFlowScript::PlayerTwo;
  if (name == "Player1") {
    if (one) setBodyTexture(engine().random().intBetween(0, 7));
    // A trace line, word for word at debug level (see eng::log::debug).
    if (two) eng::log::debug("Player 1 Saga");
  } else if (name == "Player2") {
    if (one) setBodyTexture(SelectCharacterState::playerNumber);
    if (two) eng::log::debug("Player 2 Saga");
  }
}

void SwapTextures::update() {
  const std::string& name = gameObject().name();
  const bool one = PlayerOneFlowScript::playerOne, two = PlayerOneFlowScript::PlayerTwo;
  if (name == "Player1") {
    if (two) setBodyTexture(SelectCharacterState::playerNumber);
  } else if (name == "Player2") {
    if (one)
      setBodyTexture(SelectCharacterState::playerNumber);
    else if (two)
      setBodyTexture(SelectCharacterState::playerTemp);
  } else if (name == "Plane.001" || name == "Cube.035") {
    setSurfaceTexture(SelectArenaState::arenaNumber);
  }
}

const std::string* SwapTextures::texture(int index) {
  if (index >= 0 && index < static_cast<int>(textures.size())) return &textures[index];
  if (!warned_)
    eng::log::error("SwapTextures on \"{}\" has no texture {} ({} listed)", gameObject().name(), index, textures.size());
  warned_ = true;
  return nullptr;
}

void SwapTextures::wear(eng::BoxRenderer3D* renderer, const std::string& picture, const eng::GameObject& where) {
  if (renderer) {
    if (renderer->texture() != picture) renderer->setTexture(picture);
    return;
  }
  if (!warned_) eng::log::error("SwapTextures on \"{}\": \"{}\" has no renderer to dress", gameObject().name(), where.name());
  warned_ = true;
}

void SwapTextures::setBodyTexture(int index) {
  const std::string* picture = texture(index);
  if (!picture) return;
  for (const auto& part : gameObject().children()) {
    eng::GameObject* skin = part->child(0);
    if (!skin) {
      if (!warned_) eng::log::error("SwapTextures on \"{}\": \"{}\" has no child to dress", gameObject().name(), part->name());
      warned_ = true;
      continue;
    }
    wear(skin->get<eng::BoxRenderer3D>(), *picture, *skin);
  }
}

void SwapTextures::setSurfaceTexture(int index) {
  if (const std::string* picture = texture(index)) wear(gameObject().get<eng::BoxRenderer3D>(), *picture, gameObject());
}

void KitHead::follow() {
  if (!kit || kit->texture() == worn_) return;
  worn_ = kit->texture();
  constexpr std::string_view kPng = ".png";
  if (!worn_.ends_with(kPng)) return;
  if (auto* look = gameObject().get<eng::BoxRenderer3D>())
    look->setTexture(worn_.substr(0, worn_.size() - kPng.size()) + "_head.png");
}
