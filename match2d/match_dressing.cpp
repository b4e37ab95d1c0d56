#include "match2d/match_dressing.h"

#include "engine/animator.h"
#include "engine/engine.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr float kShadowOffset = 76.0f;

// Critically damped approach of current to target over about smoothTime seconds.
float smoothDamp(float current, float target, float& velocity, float smoothTime, float dt) {
  smoothTime = std::max(0.0001f, smoothTime);
  const float omega = 2.0f / smoothTime;
  const float x = omega * dt;
  const float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
  const float change = current - target;
  const float temp = (velocity + omega * change) * dt;
  velocity = (velocity - omega * temp) * decay;
  return target + (change + temp) * decay;
}

}  // namespace

void GameShadow::start() {
  if (blueShadow) tempTranform = &blueShadow->transform();
}

void GameShadow::update() {
  if (!playerBlue || !tempTranform) return;
  x1 = playerBlue->transform().localPosition.x;
  tempTranform->localPosition.x = x1 + kShadowOffset;
}

Audience::Audience() {
  expose("SetAnim", [this] { SetAnim(); });
}

void Audience::start() {
  anim = gameObject().get<eng::Animator>();
  invokeRepeating("SetAnim", 2.0, 12.0);
}

void Audience::SetAnim() {
  if (anim) anim->setInteger("animNum", engine().random().intBetween(0, 5));
}

void CameraFollow::start() { startX_ = gameObject().position().x; }

// Keeps the target where the camera began with it: only the sideways drift is followed.
void CameraFollow::update() {
  if (!target) return;
  eng::GameObject& camera = gameObject();
  const float dt = engine().time().deltaTime();
  if (dt <= 0.0f) return;
  const float destination = std::clamp(target->position().x, startX_ - maxTravel, startX_ + maxTravel);
  const float x = smoothDamp(camera.position().x, destination, velocity.x, dampTime, dt);
  camera.setPosition({x, camera.position().y});
}
