#pragma once
// Small behaviours that dress the match: a shadow under the blue character, the crowd, and a
// camera that follows the play.
#include "engine/math.h"
#include "engine/object.h"

namespace eng {
class Animator;
}

class GameShadow : public eng::Behaviour {
 public:
  ENG_BEHAVIOUR(GameShadow)
  eng::GameObject* playerBlue = nullptr;
  eng::GameObject* blueShadow = nullptr;
  eng::Transform* tempTranform = nullptr;
  float x1 = 0.0f;

  void start() override;
  void update() override;
};

class Audience : public eng::Behaviour {
 public:
  ENG_BEHAVIOUR(Audience)
  eng::Animator* anim = nullptr;

  Audience();
  void start() override;
  void SetAnim();
};

class CameraFollow : public eng::Behaviour {
 public:
  ENG_BEHAVIOUR(CameraFollow)
  float dampTime = 0.15f;
  eng::Vec3 velocity;
  eng::GameObject* target = nullptr;
  float maxTravel = 6.0f;  // how far from where it started the camera may go, so the hall stays in view

  void start() override;
  void update() override;

 private:
  float startX_ = 0.0f;
};
