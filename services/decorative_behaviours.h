#pragma once
// Behaviours that change how objects look and nothing else: spinners and a pulsing scale.
#include "engine/object.h"

// Turns about its own axes at so many degrees per second.
class RotateFan : public eng::Behaviour {
 public:
  ENG_BEHAVIOUR(RotateFan)
  float xSpeed = 0.0f;
  float ySpeed = 0.0f;
  float zSpeed = 0.0f;
  void update() override;
};

// Turns 2 degrees about its own z every frame, whatever the frame's length.
class RotateIcon : public eng::Behaviour {
 public:
  ENG_BEHAVIOUR(RotateIcon)
  void update() override;
};

// Swings its factor between minSize and maxSize at stepSize per second, the shown scale
// easing after it.
class ScaleObject : public eng::Behaviour {
 public:
  ENG_BEHAVIOUR(ScaleObject)
  float startSize = 1.2f;
  float minSize = 0.8f;
  float maxSize = 1.5f;
  float stepSize = 1.2f;
  float speed = 2.0f;
  bool increasingSize = false;
  glm::vec3 targetScale{1.0f};
  glm::vec3 baseScale{1.0f};
  float currScale = 1.0f;

  void ChangeSize(bool bigger);
  void start() override;
  void update() override;
};
